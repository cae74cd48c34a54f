/*
 * Collects targets by address as they are constructed and looks them up by name.
 */
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// A function-local static, built on first use, so targets in other files can register during
// static initialisation in any order.
std::vector<const FuzzTarget*>& Registry() {
    static std::vector<const FuzzTarget*> targets;
    return targets;
}

}  // namespace

FuzzTarget::FuzzTarget(std::string name, Entry entry, std::vector<std::string> seeds)
    : _name(std::move(name)), _entry(entry), _seeds(std::move(seeds)) {
    // Checks _name because the parameter has been moved from.
    if (Find(_name)) {
        std::fprintf(stderr, "fuzz: two targets are named '%s'\n", _name.c_str());
        std::abort();
    }
    Registry().push_back(this);
}

std::vector<const FuzzTarget*> FuzzTarget::All() {
    // Sorts a copy; the registry keeps registration order.
    auto all = Registry();
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->Name() < b->Name(); });
    return all;
}

const FuzzTarget* FuzzTarget::Find(std::string_view name) {
    for (auto* t : Registry())
        if (t->Name() == name) return t;
    return nullptr;
}

void Require(bool condition, std::string_view what) {
    if (condition) return;
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "fuzz: invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
