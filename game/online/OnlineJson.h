#pragma once
// Reading the backend's answers member by member: a member of the wrong type fails the whole
// record (the caller answers its failure value), a missing optional member keeps its default.
// Dates are Unix seconds (UTC) or null.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace game {

class OnlineJson {
public:
    // False when present and not a text (or longer than `maxBytes`).
    static bool Text(const nlohmann::json& obj, const char* name, std::string& out, bool required = false,
                     size_t maxBytes = 4096);
    static bool Int(const nlohmann::json& obj, const char* name, int& out, bool required = false);
    static bool Date(const nlohmann::json& obj, const char* name, std::optional<engine::DateTime>& out);
    static nlohmann::json FromDate(const std::optional<engine::DateTime>& d);
    // A copy with session tickets, tokens and device ids replaced, for log lines.
    static nlohmann::json Redacted(const nlohmann::json& value);
};

}  // namespace game
