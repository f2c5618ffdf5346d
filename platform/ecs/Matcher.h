#pragma once
// Matchers: which entities a group holds, by the components they have. Three index lists
// (all-of, any-of, none-of), each absent or sorted without repeats; an absent list imposes
// nothing, a present empty any-of list matches no entity.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ecs/EcsErrors.h"
#include "platform/ecs/Entity.h"

namespace ecs {

namespace detail {
std::vector<int> SortedUnique(std::vector<int> indices);
std::vector<int> MergeIndices(const std::optional<std::vector<int>>& a, const std::optional<std::vector<int>>& b,
                              const std::optional<std::vector<int>>& c);
std::size_t HashIndices(const std::optional<std::vector<int>>& a, const std::optional<std::vector<int>>& b,
                        const std::optional<std::vector<int>>& c);
std::string MatcherText(const std::optional<std::vector<int>>& allOf, const std::optional<std::vector<int>>& anyOf,
                        const std::optional<std::vector<int>>& noneOf, const std::vector<std::string>* names);
inline bool MatchesEntity(const Entity& entity, const std::optional<std::vector<int>>& allOf,
                          const std::optional<std::vector<int>>& anyOf, const std::optional<std::vector<int>>& noneOf) {
    if (allOf)
        for (int i : *allOf)
            if (!entity.HasComponent(i)) return false;
    if (anyOf) {
        bool any = false;
        for (int i : *anyOf)
            if (entity.HasComponent(i)) {
                any = true;
                break;
            }
        if (!any) return false;
    }
    if (noneOf)
        for (int i : *noneOf)
            if (entity.HasComponent(i)) return false;
    return true;
}
}  // namespace detail

template <class TEntity>
class Matcher {
public:
    using List = std::optional<std::vector<int>>;

    Matcher() = default;

    // --- Builders (also reached as ecs::AllOf / ecs::AnyOf) ---------------------------------
    static Matcher MakeAllOf(std::vector<int> indices) {
        Matcher m;
        m.allOf_ = detail::SortedUnique(std::move(indices));
        return m;
    }
    static Matcher MakeAnyOf(std::vector<int> indices) {
        Matcher m;
        m.anyOf_ = detail::SortedUnique(std::move(indices));
        return m;
    }
    // Each given matcher must stand for exactly one component (MatcherException otherwise); the
    // result takes the name list of the first given matcher that has one.
    static Matcher MakeAllOf(const std::vector<const Matcher*>& matchers) {
        Matcher m;
        m.allOf_ = SingleIndices(matchers);
        m.names_ = FirstNames(matchers);
        return m;
    }
    static Matcher MakeAnyOf(const std::vector<const Matcher*>& matchers) {
        Matcher m;
        m.anyOf_ = SingleIndices(matchers);
        m.names_ = FirstNames(matchers);
        return m;
    }

    // --- Steps: set a list on this matcher and return it ------------------------------------
    // On an lvalue the same object is returned; on a temporary the result is moved out, so
    // `auto m = ecs::AllOf(a, b).NoneOf(c);` keeps one matcher.
    Matcher& AnyOf(const std::vector<int>& indices) & { return SetList(anyOf_, detail::SortedUnique(indices)); }
    Matcher& NoneOf(const std::vector<int>& indices) & { return SetList(noneOf_, detail::SortedUnique(indices)); }
    Matcher& AnyOf(std::initializer_list<int> indices) & { return AnyOf(std::vector<int>(indices)); }
    Matcher& NoneOf(std::initializer_list<int> indices) & { return NoneOf(std::vector<int>(indices)); }
    template <class... Ms>
    requires(sizeof...(Ms) > 0 && (std::is_same_v<Ms, Matcher> && ...)) Matcher& AnyOf(const Ms&... matchers) & {
        return SetList(anyOf_, SingleIndices({&matchers...}));
    }
    template <class... Ms>
    requires(sizeof...(Ms) > 0 && (std::is_same_v<Ms, Matcher> && ...)) Matcher& NoneOf(const Ms&... matchers) & {
        return SetList(noneOf_, SingleIndices({&matchers...}));
    }
    Matcher& AnyOf(const std::vector<const Matcher*>& matchers) & { return SetList(anyOf_, SingleIndices(matchers)); }
    Matcher& NoneOf(const std::vector<const Matcher*>& matchers) & { return SetList(noneOf_, SingleIndices(matchers)); }

    Matcher AnyOf(const std::vector<int>& indices) && { return std::move(AnyOf(indices)); }
    Matcher NoneOf(const std::vector<int>& indices) && { return std::move(NoneOf(indices)); }
    Matcher AnyOf(std::initializer_list<int> indices) && { return std::move(AnyOf(std::vector<int>(indices))); }
    Matcher NoneOf(std::initializer_list<int> indices) && { return std::move(NoneOf(std::vector<int>(indices))); }
    template <class... Ms>
    requires(sizeof...(Ms) > 0 && (std::is_same_v<Ms, Matcher> && ...)) Matcher AnyOf(const Ms&... matchers) && {
        return std::move(static_cast<Matcher&>(*this).AnyOf(matchers...));
    }
    template <class... Ms>
    requires(sizeof...(Ms) > 0 && (std::is_same_v<Ms, Matcher> && ...)) Matcher NoneOf(const Ms&... matchers) && {
        return std::move(static_cast<Matcher&>(*this).NoneOf(matchers...));
    }
    Matcher AnyOf(const std::vector<const Matcher*>& matchers) && { return std::move(AnyOf(matchers)); }
    Matcher NoneOf(const std::vector<const Matcher*>& matchers) && { return std::move(NoneOf(matchers)); }

    // --- Reading -------------------------------------------------------------------------
    const List& allOfIndices() const { return allOf_; }
    const List& anyOfIndices() const { return anyOf_; }
    const List& noneOfIndices() const { return noneOf_; }
    // The union of the three lists, sorted, without repeats (worked out once per change).
    const std::vector<int>& indices() const {
        if (!mergedValid_) {
            merged_ = detail::MergeIndices(allOf_, anyOf_, noneOf_);
            mergedValid_ = true;
        }
        return merged_;
    }
    // The name list used only for the text: the index table's own array, not a copy.
    const std::vector<std::string>* componentNames() const { return names_; }
    // Set once; setting the same list again is allowed, a different one throws
    // MatcherComponentNamesException.
    void componentNames(const std::vector<std::string>* names) {
        if (names_ != nullptr && names_ != names) throw MatcherComponentNamesException(ToString());
        names_ = names;
    }

    bool Matches(const Entity& entity) const { return detail::MatchesEntity(entity, allOf_, anyOf_, noneOf_); }

    // "AllOf(A, B).AnyOf(C).NoneOf(D)": names when the matcher has a name list, else numbers.
    std::string ToString() const { return detail::MatcherText(allOf_, anyOf_, noneOf_, names_); }

    // Equal when each of the three lists is equal (both absent, or the same indices); the name
    // list takes no part.
    bool operator==(const Matcher& other) const {
        return allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
    }
    std::size_t Hash() const {
        if (!hashValid_) {
            hash_ = detail::HashIndices(allOf_, anyOf_, noneOf_);
            hashValid_ = true;
        }
        return hash_;
    }

private:
    Matcher& SetList(List& list, std::vector<int> values) {
        list = std::move(values);
        mergedValid_ = false;
        hashValid_ = false;
        return *this;
    }
    static std::vector<int> SingleIndices(const std::vector<const Matcher*>& matchers) {
        std::vector<int> out;
        out.reserve(matchers.size());
        for (const Matcher* m : matchers) {
            const auto& merged = m->indices();
            if (merged.size() != 1) throw MatcherException(static_cast<int>(merged.size()));
            out.push_back(merged.front());
        }
        return detail::SortedUnique(std::move(out));
    }
    static const std::vector<std::string>* FirstNames(const std::vector<const Matcher*>& matchers) {
        for (const Matcher* m : matchers)
            if (m->names_ != nullptr) return m->names_;
        return nullptr;
    }

    List allOf_;
    List anyOf_;
    List noneOf_;
    const std::vector<std::string>* names_ = nullptr;
    mutable std::vector<int> merged_;
    mutable bool mergedValid_ = false;
    mutable std::size_t hash_ = 0;
    mutable bool hashValid_ = false;
};

template <class TEntity>
struct MatcherHash {
    std::size_t operator()(const Matcher<TEntity>& m) const { return m.Hash(); }
};

// --- Builders ------------------------------------------------------------------------------
// ecs::AllOf<GameEntity>({3, 5}) and ecs::AllOf(matcherA, matcherB) (entity class deduced).
template <class TEntity>
Matcher<TEntity> AllOf(const std::vector<int>& indices) {
    return Matcher<TEntity>::MakeAllOf(indices);
}
template <class TEntity>
Matcher<TEntity> AllOf(std::initializer_list<int> indices) {
    return Matcher<TEntity>::MakeAllOf(std::vector<int>(indices));
}
template <class TEntity>
Matcher<TEntity> AnyOf(const std::vector<int>& indices) {
    return Matcher<TEntity>::MakeAnyOf(indices);
}
template <class TEntity>
Matcher<TEntity> AnyOf(std::initializer_list<int> indices) {
    return Matcher<TEntity>::MakeAnyOf(std::vector<int>(indices));
}
template <class TEntity, class... Ms>
requires(std::is_same_v<Ms, Matcher<TEntity>>&&...) Matcher<TEntity> AllOf(const Matcher<TEntity>& first,
                                                                           const Ms&... rest) {
    return Matcher<TEntity>::MakeAllOf(std::vector<const Matcher<TEntity>*>{&first, &rest...});
}
template <class TEntity, class... Ms>
requires(std::is_same_v<Ms, Matcher<TEntity>>&&...) Matcher<TEntity> AnyOf(const Matcher<TEntity>& first,
                                                                           const Ms&... rest) {
    return Matcher<TEntity>::MakeAnyOf(std::vector<const Matcher<TEntity>*>{&first, &rest...});
}
template <class TEntity>
Matcher<TEntity> AllOf(const std::vector<const Matcher<TEntity>*>& matchers) {
    return Matcher<TEntity>::MakeAllOf(matchers);
}
template <class TEntity>
Matcher<TEntity> AnyOf(const std::vector<const Matcher<TEntity>*>& matchers) {
    return Matcher<TEntity>::MakeAnyOf(matchers);
}

}  // namespace ecs

template <class TEntity>
struct std::hash<ecs::Matcher<TEntity>> {
    std::size_t operator()(const ecs::Matcher<TEntity>& m) const { return m.Hash(); }
};
