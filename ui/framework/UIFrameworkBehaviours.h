#pragma once
// Registers the behaviour types of the framework that templates name ("UIManager",
// "UIControlModule", "UICameraModule", "UIEventWidget"). Start-up calls it once, in its fixed order.
void RegisterUIFrameworkBehaviours();
