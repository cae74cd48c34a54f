/*
 * Passes integer reads and writes straight to the preference store under an already built key.
 */
#include "game/core/IntSaver.h"

namespace game {

int IntSaver::GetValue(const std::string& key, const int& defaultValue) { return Store().GetInt(key, defaultValue); }

void IntSaver::SetValue(const std::string& key, const int& value) { Store().SetInt(key, value); }

}  // namespace game
