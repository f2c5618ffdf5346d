#pragma once
// Registers the behaviour types of the tutorial's user interface that templates name
// ("InputBlockerUIModule", "HighlightModule", "UIHighlighter", "ClickableArea"; see their headers).
// Start-up calls it once, in its fixed order, after RegisterUIFrameworkBehaviours.
void RegisterTutorialUIBehaviours();
