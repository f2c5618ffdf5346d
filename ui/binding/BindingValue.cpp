/*
 * Turns values boxed elsewhere into BindingValue objects and reads numbers back out of them.
 * FromAny finds the type description through BindingType::Of, while FromEnum is handed one by its
 * caller. Values keep a plain pointer to their description, so the static maps here hold each
 * entry until the process ends and never drop one.
 */
#include "ui/binding/BindingValue.h"

#include <map>

double BindingValue::AsNumber() const {
    if (type_ == nullptr) return 0.0;
    switch (type_->kind) {
        case BindingKind::Int:
            return *std::any_cast<int>(&value_);
        case BindingKind::Long:
            // long and long long share one kind, so the exact type is tried before the cast.
            if (const auto* l = std::any_cast<long>(&value_)) return static_cast<double>(*l);
            return static_cast<double>(*std::any_cast<long long>(&value_));
        case BindingKind::Float:
            return *std::any_cast<float>(&value_);
        case BindingKind::Double:
            return *std::any_cast<double>(&value_);
        default:
            return 0.0;
    }
}

const BindingType& BindingType::Of(const std::type_info& type) {
    const std::type_index id(type);
    for (const BindingType* known :
         {&Of<int>(), &Of<long>(), &Of<long long>(), &Of<float>(), &Of<double>(), &Of<bool>(), &Of<std::string>()})
        if (known->id == id) return *known;
    // Other types get one description each, made on first sight and kept for the process.
    static std::map<std::type_index, std::unique_ptr<BindingType>> others;
    auto& entry = others[id];
    if (!entry) entry = std::make_unique<BindingType>(BindingType{id, BindingKind::Other, false, nullptr});
    return *entry;
}

BindingValue BindingValue::FromAny(std::any value) {
    BindingValue boxed;
    if (!value.has_value()) return boxed;
    // A BindingValue inside the any is unwrapped, so nothing gets boxed twice.
    if (const auto* v = std::any_cast<BindingValue>(&value)) return *v;
    // The type is read before the move, which may leave `value` empty.
    boxed.type_ = &BindingType::Of(value.type());
    boxed.value_ = std::move(value);
    return boxed;
}

const BindingType& BindingType::OfEnum(const std::type_info& type, bool flags) {
    static std::map<std::type_index, std::unique_ptr<BindingType>> enums;
    auto& entry = enums[std::type_index(type)];
    // The flags of the first call for a type stay; later calls get the same description whatever
    // they pass.
    if (!entry)
        entry = std::make_unique<BindingType>(BindingType{std::type_index(type), BindingKind::Enum, flags, nullptr});
    return *entry;
}

BindingValue BindingValue::FromEnum(std::any value, const BindingType& type, std::int64_t enumValue) {
    BindingValue boxed;
    if (!value.has_value()) return boxed;
    boxed.type_ = &type;
    boxed.enumValue_ = enumValue;
    boxed.value_ = std::move(value);
    return boxed;
}
