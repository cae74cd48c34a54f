#pragma once
// A name a member carries for analytics; nothing reads it.
#include <string>

namespace game {

struct AnalyticsNameAttribute {
    explicit AnalyticsNameAttribute(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

}  // namespace game
