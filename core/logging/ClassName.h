#pragma once
// Class names as the logs show them: the bare class name, without namespaces, enclosing classes or
// template arguments ("SaveService", "FSM").
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace logging {

// The bare name of a demangled C++ type name ("ns::Outer<int>::Inner" gives "Inner").
std::string ShortClassName(std::string_view demangled);
// The bare name of a type, for example of an object's dynamic type: ShortClassName(typeid(*p)).
std::string ShortClassName(const std::type_info& type);
std::string ShortClassName(const std::type_index& type);

// The bare name of T, computed once per type.
template <class T>
const std::string& ClassName() {
    static const std::string name = ShortClassName(typeid(T));
    return name;
}

}  // namespace logging
