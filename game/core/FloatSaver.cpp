/*
 * Passes float preferences straight through to the store's float calls, without conversion or
 * range checks.
 */
#include "game/core/FloatSaver.h"

namespace game {

float FloatSaver::GetValue(const std::string& key, const float& defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void FloatSaver::SetValue(const std::string& key, const float& value) { Store().SetFloat(key, value); }

}  // namespace game
