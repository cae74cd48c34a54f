#pragma once
// A cloud key-value store that is not there: every question answers false or empty.
#include <string>

namespace game {

class FrameworkBridge {
public:
    static bool IsEnabled() { return false; }
    static bool Synchronize() { return false; }
    static bool HasKey(const std::string&) { return false; }
    static bool SetString(const std::string&, const std::string&) { return false; }
    static std::string GetString(const std::string&) { return std::string(); }
};

}  // namespace game
