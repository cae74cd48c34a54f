#include "game/online/PlayFabController.h"

#include "game/core/PrefsManager.h"

namespace game {

void PlayFabController::InitializeIfEnable() { S().isEnable = PrefsManager::GetBool(EPrefsKey::playfab_enable, false, false); }

}  // namespace game
