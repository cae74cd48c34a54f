/*
 * Turns single members of a parsed JSON answer into checked C++ values, writes dates back, and
 * masks secrets for logging. The three readers share one pattern: a non-object fails, an absent or
 * null member passes unless it is required, and a value is stored only after its checks. No state
 * is kept between calls.
 */
#include "game/online/OnlineJson.h"

#include <array>
#include <limits>

namespace game {

// The limit counts bytes, not characters; on failure `out` keeps its earlier value.
bool OnlineJson::Text(const nlohmann::json& obj, const char* name, std::string& out, bool required, size_t maxBytes) {
    if (!obj.is_object()) return false;
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return !required;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > maxBytes) return false;
    out = it->get<std::string>();
    return true;
}

bool OnlineJson::Int(const nlohmann::json& obj, const char* name, int& out, bool required) {
    if (!obj.is_object()) return false;
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return !required;
    if (!it->is_number_integer()) return false;
    // Read at 64 bits first, so 3000000000 is refused by the range test instead of being cut to
    // fit an int.
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

bool OnlineJson::Date(const nlohmann::json& obj, const char* name, std::optional<engine::DateTime>& out) {
    // Cleared first, so an absent, null or bad member never leaves an old date behind.
    out.reset();
    if (!obj.is_object()) return false;
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    auto s = it->get<int64_t>();
    if (s < 0 || s > 253402300799LL) return false;  // up to 9999-12-31
    out = engine::DateTime::FromUnixMs(s * 1000, engine::DateTimeKind::Utc);
    return true;
}

nlohmann::json OnlineJson::FromDate(const std::optional<engine::DateTime>& d) {
    if (!d) return nullptr;
    return d->ToUnixMs() / 1000;
}

nlohmann::json OnlineJson::Redacted(const nlohmann::json& value) {
    static const std::array<const char*, 6> secret = {"SessionTicket", "AccessToken", "AndroidDeviceId",
                                                      "EntityToken",   "Token",       "accessToken"};
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool hide = false;
            // Keys must match whole and with case, which is why `AccessToken` and `accessToken`
            // both stand in the list.
            for (const char* s : secret) hide = hide || it.key() == s;
            out[it.key()] = hide ? nlohmann::json("***") : Redacted(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : value) out.push_back(Redacted(v));
        return out;
    }
    return value;
}

}  // namespace game
