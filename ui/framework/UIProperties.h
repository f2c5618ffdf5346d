#pragma once
// The properties a frame is shown with. Every properties class derives from UIPanelProperties or
// UIPopupProperties through UIPropertiesBase<Self, Base>, which gives it its shallow clone, and
// declares a static Fields() table of the fields it adds itself, in declaration order: the frame
// notifies "Properties." + each name at every show, and binders read the values through it.
//
//   class GenericPopupProperties : public UIPropertiesBase<GenericPopupProperties, UIPopupProperties> {
//   public:
//       std::string title, text, buttonText;
//       static const UIPropertyTable& Fields() {
//           static const UIPropertyTable table(&UIPopupProperties::Fields(),
//               {UIPropertyField::Of("title", &GenericPopupProperties::title),
//                UIPropertyField::Of("text", &GenericPopupProperties::text),
//                UIPropertyField::Of("buttonText", &GenericPopupProperties::buttonText)});
//           return table;
//       }
//   };
//
// Reference-typed fields (panel data, lists, callbacks) are shared by a clone, not copied.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/framework/FlagsEnumeration.h"

class IUIProperties;

// The declared type of a properties field, so that binders type an enumeration by its declaration
// (enumerations are unknown to a run-time type lookup).
struct UIPropertyFieldType {
    const std::type_info* id = nullptr;
    bool isEnum = false;
    bool flags = false;  // an enumeration marked with IsFlagsEnumeration
    // The integer value of a read value of the enumeration.
    std::int64_t (*enumValue)(const std::any&) = nullptr;
};

// One field of a properties class: its name, its declared type and how to read its value from an
// instance of it.
struct UIPropertyField {
    std::string name;
    std::function<std::any(const IUIProperties&)> read;
    UIPropertyFieldType type;

    // A field read through a data member of class C; the instance must be a C.
    template <class C, class M>
    static UIPropertyField Of(std::string name, M C::*member) {
        UIPropertyFieldType type{&typeid(M), std::is_enum_v<M>, false, nullptr};
        if constexpr (std::is_enum_v<M>) {
            type.flags = IsFlagsEnumeration<M>;
            type.enumValue = [](const std::any& value) {
                return static_cast<std::int64_t>(std::any_cast<const M&>(value));
            };
        }
        return {std::move(name),
                [member](const IUIProperties& p) -> std::any { return static_cast<const C&>(p).*member; }, type};
    }
};

// The fields a class declares itself, with the table of its base class for inherited ones.
class UIPropertyTable {
public:
    UIPropertyTable(const UIPropertyTable* base, std::vector<UIPropertyField> declared)
        : base_(base), declared_(std::move(declared)) {}

    const UIPropertyTable* base() const { return base_; }
    // Declared by this class itself, in declaration order.
    const std::vector<UIPropertyField>& declared() const { return declared_; }
    // A field of this class or an inherited one by exact name, or null.
    const UIPropertyField* Find(std::string_view name) const;

private:
    const UIPropertyTable* base_;
    std::vector<UIPropertyField> declared_;
};

// The marker of every properties class.
class IUIProperties {
public:
    virtual ~IUIProperties() = default;
    // A shallow member-wise copy of the instance, of its own class.
    virtual std::shared_ptr<IUIProperties> Clone() const = 0;
    // The field table of the instance's own class.
    virtual const UIPropertyTable& FieldTable() const = 0;
    // The root declares no field.
    static const UIPropertyTable& Fields();

protected:
    IUIProperties() = default;
    IUIProperties(const IUIProperties&) = default;
    IUIProperties& operator=(const IUIProperties&) = default;
};

// Gives Self its clone and field table; Self derives from this with its properties base as Base.
template <class Self, class Base>
class UIPropertiesBase : public Base {
public:
    std::shared_ptr<IUIProperties> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    const UIPropertyTable& FieldTable() const override { return Self::Fields(); }
};

// A function from a fresh copy of a frame's default properties to the properties to show it with.
// Empty where the callers may give none.
using UIPropertiesUpdate = std::function<std::shared_ptr<IUIProperties>(std::shared_ptr<IUIProperties>)>;

enum class UIPanelPriority {
    Default = 0,
    Top = 1
};

enum class UIPopupPriority {
    Default = 0,
    Top = 1
};

enum class PopupPanelType {
    None = 0,
    Overlay = 1,
    Override = 2
};

class UIPanelProperties : public UIPropertiesBase<UIPanelProperties, IUIProperties> {
public:
    UIPanelPriority priority = UIPanelPriority::Default;

    static const UIPropertyTable& Fields();
};

// A panel to show, and its properties, while a popup is open.
struct OverriddenPanelData {
    std::string id;
    std::shared_ptr<UIPanelProperties> properties;
};

// The panels a popup lays over (Overlay) or puts in place of (Override) those below it.
struct PopupPanelData {
    PopupPanelType type = PopupPanelType::None;
    std::vector<OverriddenPanelData> panels;
};

class UIPopupProperties : public UIPropertiesBase<UIPopupProperties, IUIProperties> {
public:
    UIPopupPriority priority = UIPopupPriority::Default;
    std::shared_ptr<PopupPanelData> panelData;  // may be absent
    bool background = true;
    bool closeOnBackgroundClicked = true;

    static const UIPropertyTable& Fields();
};
