/*
 * Holds the one request list shared by the whole program and, on first use, registers a reset that
 * empties it.
 */
#include "ui/frames/UIPopupShortcut.h"

#include "platform/engine/ResetRegistry.h"

std::vector<UIFrameRequest>& UIFrameRequests::Requests() {
    static std::vector<UIFrameRequest> requests;
    static const bool registered = [] {
        engine::ResetRegistry::Register("ui.frame_requests", [] { requests.clear(); });
        return true;
    }();
    (void)registered;
    return requests;
}
