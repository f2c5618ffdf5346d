#pragma once
// Marks an enumeration as a set of flags: a state of a flags enumeration matches every value
// holding all of its bits. Specialise as `template <> inline constexpr bool IsFlagsEnumeration<E> = true;`.
template <class E>
inline constexpr bool IsFlagsEnumeration = false;
