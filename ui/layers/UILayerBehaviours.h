#pragma once
// Registers the behaviour types of the layers that templates name ("UIPanelLayer", "UIPopupLayer",
// "UIPopupBackground", "UIDarkPopupBackground", "UIPopupQueueModule"), and the UI scene.
// Start-up calls them once, in its fixed order, after RegisterUIFrameworkBehaviours.
void RegisterUILayerBehaviours();

// The scene "UI": the UI root template "Prefabs/UI/UIRoot" (manager, modules, layers with their
// priority parents, the popup background).
inline constexpr const char* UI_SCENE_NAME = "UI";
inline constexpr const char* UI_ROOT_TEMPLATE = "Prefabs/UI/UIRoot";
void RegisterUIScene();
