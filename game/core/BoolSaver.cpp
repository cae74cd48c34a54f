/*
 * Keeps a bool in an integer store; the default takes the same 1 or 0 form, so one comparison
 * decodes both.
 */
#include "game/core/BoolSaver.h"

namespace game {

bool BoolSaver::GetValue(const std::string& key, const bool& defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void BoolSaver::SetValue(const std::string& key, const bool& value) { Store().SetInt(key, value ? 1 : 0); }

}  // namespace game
