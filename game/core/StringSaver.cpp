/*
 * Passes key, text and default straight to the store, with no conversion or caching of its own.
 */
#include "game/core/StringSaver.h"

namespace game {

std::string StringSaver::GetValue(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

void StringSaver::SetValue(const std::string& key, const std::string& value) { Store().SetString(key, value); }

}  // namespace game
