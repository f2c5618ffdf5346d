#pragma once
// Registers the list controller for templates:
//   {"type": "ListController", "templates": ["Prefabs/UI/Popups/RewardEntry", ...]}
// (row template 0 first); a row template that does not load is a TemplateException.
void RegisterListBehaviours();
