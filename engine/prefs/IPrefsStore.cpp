/*
 * Default raw read for a store: asks KindOf for the kind, then renders the matching typed read as
 * text.
 */
#include "engine/prefs/IPrefsStore.h"

#include <charconv>

namespace engine {

std::optional<PrefsRawValue> IPrefsStore::GetRaw(std::string_view key) {
    const auto kind = KindOf(key);
    if (!kind) {
        if (!HasKey(key)) return std::nullopt;
        // Present but of no kind: an empty value, so the caller can tell it from an absent key.
        return PrefsRawValue{};
    }
    switch (*kind) {
        case PrefKind::String: return PrefsRawValue{GetString(key, ""), true};
        case PrefKind::Int: return PrefsRawValue{std::to_string(GetInt(key, 0)), false};
        case PrefKind::Float: {
            char buf[32];
            auto end = std::to_chars(buf, buf + sizeof buf, GetFloat(key, 0.f)).ptr;
            return PrefsRawValue{std::string(buf, end), false};
        }
    }
    return std::nullopt;
}

}  // namespace engine
