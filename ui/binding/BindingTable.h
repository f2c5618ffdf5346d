#pragma once
// The members a view model (or a frame's properties class) offers to binders by name. Each class
// declares its table explicitly, listing its readable members with their getters; a table may
// take over the members of a base class's table. A table reads an object of its own class only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "ui/binding/BindingValue.h"

// One readable member: its name, declared type and getter (over an object of the table's class).
struct BindingMember {
    std::string name;
    const BindingType* type = nullptr;
    std::function<BindingValue(const void*)> get;
};

// A table with its class erased.
class BindingMembers {
public:
    virtual ~BindingMembers() = default;
    // The member of exactly that name (case-sensitive), or null.
    const BindingMember* Find(std::string_view name) const {
        auto it = members_.find(name);
        return it == members_.end() ? nullptr : &it->second;
    }
    std::type_index owner() const { return owner_; }
    const std::map<std::string, BindingMember, std::less<>>& members() const { return members_; }

protected:
    explicit BindingMembers(std::type_index owner) : owner_(owner) {}
    void Put(BindingMember member) {
        std::string key = member.name;
        members_.insert_or_assign(std::move(key), std::move(member));
    }

private:
    std::type_index owner_;
    std::map<std::string, BindingMember, std::less<>> members_;
};

// The table of class T. Registering a name again replaces the earlier member, so a class that
// takes over its base's table may then redefine a member of it.
template <class T>
class BindingTable : public BindingMembers {
public:
    BindingTable() : BindingMembers(typeid(T)) {}

    // A data member of T or of a base of T.
    template <class V, class C>
    BindingTable& Field(std::string name, V C::*field) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the table's class");
        return Add<V>(std::move(name), [field](const T& o) -> BindingValue { return o.*field; });
    }
    // A const member function of T or of a base of T.
    template <class V, class C>
    BindingTable& Property(std::string name, V (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>, "the getter must belong to the table's class");
        return Add<V>(std::move(name), [getter](const T& o) -> BindingValue { return (o.*getter)(); });
    }
    // Any callable over a const T& (a static member reads with one that ignores its argument).
    template <class F, class = std::enable_if_t<std::is_invocable_v<const F&, const T&>>>
    BindingTable& Property(std::string name, F getter) {
        using V = std::invoke_result_t<const F&, const T&>;
        return Add<V>(std::move(name), [getter = std::move(getter)](const T& o) -> BindingValue { return getter(o); });
    }
    // Every member of a base class's table.
    template <class B>
    BindingTable& Inherit(const BindingTable<B>& base) {
        static_assert(std::is_base_of_v<B, T>, "a table inherits only from a base of its class");
        for (const auto& [name, member] : base.members()) {
            BindingMember copy = member;
            copy.get = [get = member.get](const void* o) {
                return get(static_cast<const B*>(static_cast<const T*>(o)));
            };
            Put(std::move(copy));
        }
        return *this;
    }

private:
    template <class V, class G>
    BindingTable& Add(std::string name, G getter) {
        BindingMember member;
        member.name = std::move(name);
        member.type = &DeclaredBindingType<V>();
        member.get = [getter = std::move(getter)](const void* o) { return getter(*static_cast<const T*>(o)); };
        Put(std::move(member));
        return *this;
    }
};

// A table with the object it reads; no table means no members, and no object (a frame that has
// not been shown yet) reads every member as nothing while its types stay known.
struct BindingSource {
    const BindingMembers* members = nullptr;
    const void* object = nullptr;

    template <class T>
    static BindingSource Of(const T* object, const BindingTable<T>& table) {
        return {&table, object};
    }
};

// What a view model implements to be read by binders: the members of its run-time class and,
// for a frame, the fields of its current properties object under the declared properties class.
class IBindingSource {
public:
    virtual ~IBindingSource() = default;
    virtual BindingSource GetBindingMembers() const = 0;
    virtual BindingSource GetBindingProperties() const { return {}; }
};
