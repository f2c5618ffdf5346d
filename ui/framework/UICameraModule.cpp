/*
 * Resolves the path only while camera is null, so after a failed, logged lookup another Initialize
 * call tries again; an empty path is skipped silently.
 */
#include "ui/framework/UICameraModule.h"

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIScenePaths.h"

void UICameraModule::Initialize() {
    if (camera || cameraPath_.empty()) return;
    engine::SceneObject* o = FindUIObject(sceneObject(), cameraPath_);
    camera = o ? o->GetBehaviour<engine::Camera>() : nullptr;
    if (!camera) engine::Log::Error(fmt::format("UICameraModule: no camera at \"{}\"", cameraPath_));
}
