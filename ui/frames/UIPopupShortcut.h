#pragma once
// The typed handle through which game code opens and closes a popup: its id, and Show with an
// edit of a fresh copy of the default properties. Until the framework's control module is built,
// Show and Hide are only recorded, in order, in UIFrameRequests::Requests().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The base of every popup's properties.
struct UIPopupProperties {
    virtual ~UIPopupProperties() = default;
};

// One Show or Hide asked of a frame: its id, and for a Show the properties it opens with.
struct UIFrameRequest {
    std::string id;
    bool show = true;
    std::shared_ptr<const UIPopupProperties> properties;
};

class UIFrameRequests {
public:
    // Every request since start-up (or the last reset), oldest first.
    static std::vector<UIFrameRequest>& Requests();
};

template <class T>
class UIPopupShortcut {
public:
    using Edit = std::function<T(T)>;

    explicit UIPopupShortcut(std::string popupId) : id(std::move(popupId)) {}

    const std::string id;
    const std::string& ID() const { return id; }
    operator const std::string&() const { return id; }  // NOLINT: the id stands for the popup

    // Opens the popup with `edit` applied to the default properties (the defaults when absent).
    void Show(const Edit& edit = {}) const {
        T properties = edit ? edit(T{}) : T{};
        UIFrameRequests::Requests().push_back({id, true, std::make_shared<const T>(std::move(properties))});
    }
    void Hide() const { UIFrameRequests::Requests().push_back({id, false, nullptr}); }
};
