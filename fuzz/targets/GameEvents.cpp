// The timed events: their live state as the prefs hold it ("_game_events_data") and their
// configuration asset ("Configs/GameEventsConfig"). Either is read as a start reads it, the events
// are asked what the screens ask, and the state the game then saves reads back into the same text.
#include <string>

#include "engine/core/EnumNames.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/GameEventsConfig.h"

namespace {

using game::EPrefsKey;
using game::GameEventsConfig;
using game::PrefsManager;

// Starts the events over what the prefs hold and answers the state they save.
std::string StartAndSave() {
    auto* events = GameEventsConfig::Instance();
    if (!events) return {};
    events->Initialize();
    for (auto* data : events->AllGameEventsData()) {
        data->IsActive();
        data->AvailableInList();
        data->EventEndTimeString();
        events->EventStartedCount(data->GameMode);
    }
    events->HaveActiveGameEvent();
    events->AnyEventToDisplay();
    events->ActiveGameEventMode();
    events->QuestTillGameEventActivate();
    events->SaveData();
    return PrefsManager::GetString(EPrefsKey::game_events_data);
}

void State(std::string_view bytes) {
    std::string saved;
    {
        fuzz::FuzzWorld world;
        PrefsManager::SetString(EPrefsKey::game_events_data, std::string(bytes));
        saved = StartAndSave();
    }
    fuzz::FuzzWorld world;
    PrefsManager::SetString(EPrefsKey::game_events_data, saved);
    fuzz::Require(StartAndSave() == saved, "the events' saved state reads back into another one");
}

void Asset(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/GameEventsConfig.json", bytes);
    StartAndSave();
    auto* events = GameEventsConfig::Instance();
    if (!events) return;
    // Every event starts, and runs out long after, as a player would see it.
    for (auto* data : events->AllGameEventsData()) events->ActivateGameEvent(data->GameMode);
    StartAndSave();
    world.Clock().Advance(engine::TimeSpan::FromHours(24 * 400));
    StartAndSave();
}

const fuzz::FuzzTarget kState("game_events_data", State, {});
const fuzz::FuzzTarget kAsset("asset_GameEventsConfig", Asset, {"assets/Configs/GameEventsConfig.json", "tests/data/config/assets/Configs/GameEventsConfig.json"});

}  // namespace
