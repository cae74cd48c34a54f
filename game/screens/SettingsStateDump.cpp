/*
 * Registers a callback that writes the player's settings into the state dump as one JSON object.
 */
#include "game/screens/SettingsStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/Runtime.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"

namespace game {

void SettingsStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("settings", [](engine::Runtime&, nlohmann::json& out) {
        // Looked up when the callback runs, not at registration. Without a sound manager, sound,
        // music and musicPlaying are all written as false, so false can also mean that no manager
        // exists.
        SoundManager* sound = SoundManager::Instance();
        nlohmann::json s = nlohmann::json::object();
        s["sound"] = sound ? sound->SoundOn() : false;
        s["music"] = sound ? sound->MusicOn() : false;
        s["vibration"] = VibrationManager::IsEnable();
        s["language"] = LocalizationManager::CurrentLanguageCodeString();
        s["musicPlaying"] = sound && sound->IsMusicPlaying();
        out["settings"] = std::move(s);
    });
}

}  // namespace game
