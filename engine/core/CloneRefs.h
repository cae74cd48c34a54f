#pragma once
// The handles a clonable component holds into its own hierarchy, declared once per class, as a
// record lists its JSON members: a static constexpr CloneRefs() answering a tuple of member
// pointers, each to a Ref<T> or a std::vector or std::array of them. Component's list is empty; a
// derived class extends its base's with std::tuple_cat, and one that adds no handle inherits it.
// Instantiate remaps every listed handle into the copy (ClonableComponent::RemapRefs); a handle
// that points outside the copied hierarchy is kept as it is. A copy constructor that takes only
// some members copies the listed handles with CopyCloneRefs, so the one list serves both.
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace clone_refs_detail {

template <class T>
void Remap(Ref<T>& ref, const CloneMap& map) {
    ref.Remap(map);
}
template <class T>
void Remap(std::vector<Ref<T>>& refs, const CloneMap& map) {
    for (auto& ref : refs) ref.Remap(map);
}
template <class T, std::size_t N>
void Remap(std::array<Ref<T>, N>& refs, const CloneMap& map) {
    for (auto& ref : refs) ref.Remap(map);
}

template <class A, class B>
constexpr bool SameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>)
        return a == b;
    else
        return false;
}

}  // namespace clone_refs_detail

// Remaps every handle that `object`'s class lists.
template <class T>
void RemapCloneRefs(T& object, const CloneMap& map) {
    std::apply([&](auto... member) { (clone_refs_detail::Remap(object.*member, map), ...); }, T::CloneRefs());
}

// Copies every listed handle of `from` into `to`.
template <class T>
void CopyCloneRefs(T& to, const T& from) {
    std::apply([&](auto... member) { ((to.*member = from.*member), ...); }, T::CloneRefs());
}

// True when Derived's list starts with Base's: a class that declares its own list and forgets its
// base's would leave the base's handles pointing into the original.
template <class Derived, class Base>
constexpr bool ExtendsBaseCloneRefs() {
    constexpr std::size_t n = std::tuple_size_v<decltype(Base::CloneRefs())>;
    if constexpr (std::tuple_size_v<decltype(Derived::CloneRefs())> < n) {
        return false;
    } else {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return (clone_refs_detail::SameMember(std::get<I>(Base::CloneRefs()), std::get<I>(Derived::CloneRefs())) &&
                    ...);
        }(std::make_index_sequence<n>{});
    }
}

}  // namespace engine
