/*
 * Keeps a date in the store as timestamp text. Reading falls back to the caller's default unless
 * the text parses, and does not write that default back.
 */
#include "game/core/DateTimeSaver.h"

namespace game {

engine::DateTime DateTimeSaver::GetValue(const std::string& key, const engine::DateTime& defaultValue) {
    std::string text = Store().GetString(key, std::string_view());
    if (text.empty()) return defaultValue;
    if (auto parsed = engine::DateTime::ParseTimestamp(text)) return *parsed;
    return defaultValue;
}

void DateTimeSaver::SetValue(const std::string& key, const engine::DateTime& value) {
    Store().SetString(key, value.ToTimestamp());
}

}  // namespace game
