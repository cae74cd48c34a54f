/*
 * Holds the table of timed events, the bag of rewards earned in them and the start counters, and
 * carries all of it between sessions. FromJson fills the table and Initialize then lays the saved
 * state over it, so they must run in that order. ActivateGameEvent starts an event,
 * AddRewardsFromEvent fills the bag, and SendFinished reports the end and opens the claim.
 * LastEventMode ties these steps together, as reports and claims concern the event it names.
 * SaveData writes the state under one preference key.
 */
#include "game/rewards/GameEventsConfig.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventsStorageSaveModel.h"

namespace game {

bool GameEventsConfig::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    // Destroys the old rows, so event pointers handed out earlier are no longer valid. It happens
    // before the list check: if "Events" is no list, the table stays empty, while a document that
    // is no object leaves the old table alone.
    _gameEventDataStorage.clear();
    const nlohmann::json events = doc.value("Events", nlohmann::json::array());
    if (!events.is_array()) {
        error = "Events: expected a list";
        return false;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        // Each row is read on its own. A missing GameMode or EventName or a member of the wrong
        // type throws, and that row is logged and left out while the others load.
        try {
            auto mode = engine::ParseEnumName<EGameMode>(e.at("GameMode").get<std::string>());
            if (!mode) throw std::runtime_error("unknown GameMode '" + e.at("GameMode").get<std::string>() + "'");
            bool twice = false;
            for (auto& [m, d] : _gameEventDataStorage) twice = twice || m == *mode;
            // Lookups go by mode and return the first match, so a mode may occur once; the earlier
            // row stays.
            if (twice) throw std::runtime_error("a second event of mode '" + engine::EnumToString(*mode) + "'");
            GameEventData data;
            data.GameMode = *mode;
            data.EventName = e.at("EventName").get<std::string>();
            data.EventDescription = e.value("EventDescription", std::string());
            data.EventSprite = e.value("EventSprite", std::string());
            data._activateGradeCount = e.value("ActivateGradeCount", 0);
            data.DurationH = e.value("DurationH", 10);
            data.StartEventConfigKey = e.value("StartEventConfigKey", std::string("NONE"));
            _gameEventDataStorage.emplace_back(*mode, std::move(data));
        } catch (const std::exception& ex) {
            engine::Log::Error("GameEventsConfig -> FromJson -> Events row '{0}' -> {1}", i, ex.what());
        }
    }
    // An unknown mode name becomes Default, while a missing or non-text member leaves
    // LastEventMode unchanged.
    if (doc.contains("LastEventMode") && doc["LastEventMode"].is_string())
        LastEventMode = engine::ParseEnumName<EGameMode>(doc["LastEventMode"].get<std::string>()).value_or(EGameMode::Default);
    return true;
}

// The pointers lead into the table itself: edits through them are live, and they last only until
// FromJson reloads it.
std::vector<GameEventData*> GameEventsConfig::AllGameEventsData() {
    std::vector<GameEventData*> out;
    for (auto& [mode, data] : _gameEventDataStorage) out.push_back(&data);
    return out;
}

GameEventData* GameEventsConfig::GetEventDataNameByMode(EGameMode mode) {
    for (auto& [m, data] : _gameEventDataStorage)
        if (m == mode) return &data;
    return nullptr;
}

std::string GameEventsConfig::GetBalanceNameByMode(EGameMode mode) {
    auto* data = GetEventDataNameByMode(mode);
    return data ? data->EventName : std::string();
}

// With nothing running this looks up the Default mode, which gives null unless the table has a row
// for it.
GameEventData* GameEventsConfig::GetActiveGameEvent() { return GetEventDataNameByMode(ActiveGameEventMode()); }

// If several events run, the first in table order wins.
EGameMode GameEventsConfig::ActiveGameEventMode() {
    for (auto& [mode, data] : _gameEventDataStorage)
        if (data.IsActive()) return mode;
    return EGameMode::Default;
}

bool GameEventsConfig::HaveActiveGameEvent() {
    bool any = false;
    // Every event's cache is refreshed, as each read of IsActive does.
    for (auto& [mode, data] : _gameEventDataStorage) any = data.IsActive() || any;
    return any;
}

bool GameEventsConfig::AnyEventToDisplay() {
    for (auto& [mode, data] : _gameEventDataStorage)
        if (data.AvailableInList()) return true;
    return false;
}

// With a threshold of 15 and 12 completed quests the result is 3; with 20 completed it is -5, so
// callers must expect values below zero.
int GameEventsConfig::QuestTillGameEventActivate() {
    auto* data = GetEventDataNameByMode(EGameMode::VoraZadever);
    if (!data) {
        engine::Log::Error("GameEventsConfig -> QuestTillGameEventActivate -> no event of mode 'VoraZadever'");
        return 0;
    }
    return data->FinalActivateGradeCount() - LocationDataController::QuestCountCompleted();
}

// Looks up without inserting, so asking about a mode never started adds no zero entry to the saved
// counters.
int GameEventsConfig::EventStartedCount(EGameMode mode) const {
    auto it = _eventStartedCount.find(mode);
    return it == _eventStartedCount.end() ? 0 : it->second;
}

// Everything sent is taken from LastEventMode and the shared counters, not from the event passed
// in, so LastEventMode must be set before the call.
void GameEventsConfig::TrackAction(const std::string& action, GameEventData& /*data*/) {
    std::vector<std::pair<std::string, int>> bag(_rewards.begin(), _rewards.end());
    const auto* last = GetEventDataNameByMode(LastEventMode);
    const std::string eventId = LastEventMode == EGameMode::VoraZadever ? "anna_cooking" : "default";
    AnalyticsController::TrackLiveOpsAction(action, eventId, EventStartedCount(LastEventMode), _allEventStartedCount,
                                            _lastEventCompletedQuestsCount, bag, last ? last->DurationH : 0,
                                            EAnalyticsFlags::AppMetrica);
}

// Works in memory and does not call SaveData. The bag is not emptied either, so rewards left from
// an earlier event stay in it.
void GameEventsConfig::ActivateGameEvent(EGameMode mode) {
    auto* data = GetEventDataNameByMode(mode);
    if (!data) {
        engine::Log::Error("GameEventsConfig -> ActivateGameEvent -> no event of mode '{0}'",
                           engine::EnumToString(mode));
        return;
    }
    data->Activate();
    ++_allEventStartedCount;
    _eventStartedCount.try_emplace(data->GameMode, 0);
    _lastEventCompletedQuestsCount = 0;
    LastEventMode = data->GameMode;
    // A failure in tracking is logged and swallowed so that the start still gets counted below.
    try {
        TrackAction("start", *data);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "GameEventsConfig -> ActivateGameEvent");
    }
    // Raised after tracking, unlike the overall counter: the very first start is reported with 0
    // earlier starts of its mode and 1 start in total.
    ++_eventStartedCount[data->GameMode];
}

void GameEventsConfig::AddRewardsFromEvent(const std::vector<std::string>& rewards) {
    // Each occurrence adds one: "a", "a", "b" raises a by 2 and b by 1.
    for (const auto& id : rewards) ++_rewards[id];
}

void GameEventsConfig::SendFinished() {
    // Done before the early return, so the field progress is dropped even if the end was reported
    // already.
    GameDataController::ClearProgreessOfEvent(LastEventMode);
    auto* data = GetEventDataNameByMode(LastEventMode);
    if (!data || data->SentFinished) return;
    // Set before tracking, so the end of one start is sent once; Activate clears the flag for the
    // next start.
    data->SentFinished = true;
    TrackAction("finish", *data);
    // With an empty bag there is nothing to claim, and the event goes straight to reported.
    if (!_rewards.empty()) data->WaitToClaimRewards = true;
}

// Tracks only and changes no state. It has to run while the bag is still filled, since an empty
// bag sends nothing.
void GameEventsConfig::SendGetReward() {
    auto* data = GetEventDataNameByMode(LastEventMode);
    if (data && !_rewards.empty()) TrackAction("get_reward", *data);
}

void GameEventsConfig::SaveData() {
    GameEventsStorageSaveModel model(AllGameEventsData(), _rewards, _eventStartedCount, _allEventStartedCount,
                                     _lastEventCompletedQuestsCount);
    std::string text;
    try {
        // Serialising throws on text that is not valid UTF-8. The method then returns and the
        // previously stored state stays in place.
        text = model.ToJson().dump();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "GameEventsConfig -> SaveData");
        return;
    }
    PrefsManager::SetString(EPrefsKey::game_events_data, text, false, true);
}

// Expects a loaded table and a bag not yet restored: saved counts are added to what the bag holds,
// so a second run would double them.
void GameEventsConfig::Initialize() {
    for (auto& [mode, data] : _gameEventDataStorage) {
        data.GameMode = mode;
        // Puts every event into the never-started state first, so one without a saved entry has a
        // defined start.
        data.InitWithSave(nullptr, !_rewards.empty(), false);
    }
    // A value that is no text (a blob, NULL, a number) is kept aside as an unreadable one.
    const auto stored = PrefsManager::GetRaw(EPrefsKey::game_events_data);
    const std::string text = stored ? stored->bytes : std::string();
    std::optional<GameEventsStorageSaveModel> save;
    // An empty text counts as nothing saved. A stored value that is no text goes on even when
    // empty, to be kept aside below.
    if (stored && (!text.empty() || !stored->isText)) {
        nlohmann::json doc;
        std::string error = "the stored value is not a text";
        try {
            if (stored->isText && engine::JsonReader::TryParse(text, doc, error))
                save = GameEventsStorageSaveModel::FromJson(doc);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!save) {
            // Kept aside before the next save writes a fresh state over it.
            PrefsManager::SetString(EPrefsKey::game_events_data, std::string("_backup"), text, false, true);
            const std::string backup = PrefsManager::GetKey(EPrefsKey::game_events_data, false, "_backup");
            engine::Log::Error("JsonEngineExtensions -> TryDeserializeObject -> text = '{0}'",
                               engine::Log::Excerpt(text));
            engine::Log::Error("GameEventsConfig -> Initialize -> unreadable saved state kept under '{0}'", backup);
            engine::Log::Exception(error);
        }
    }
    if (save) {
        // Ids and counts are parallel lists paired by index. If their lengths differ no pair can
        // be relied on, and the whole bag is skipped.
        if (save->RewardsObjects && save->RewardsObjectsCount &&
            save->RewardsObjects->size() == save->RewardsObjectsCount->size()) {
            for (size_t i = 0; i < save->RewardsObjects->size(); ++i) {
                const std::string& id = (*save->RewardsObjects)[i];
                const int count = (*save->RewardsObjectsCount)[i];
                if (count <= 0 || id.empty()) {
                    engine::Log::Error("GameEventsConfig -> Initialize -> bag entry '{0}' with count '{1}' left out", id,
                                       count);
                    continue;
                }
                int& total = _rewards[id];
                if (total > 0)
                    engine::Log::Warning("GameEventsConfig -> Initialize -> bag entry '{0}' stored twice, counts summed",
                                         id);
                // Compares before adding so the sum cannot overflow: with 2000000000 held, room is
                // left for 147483647, and a count of 200000000 gives the int maximum.
                total = count > INT32_MAX - total ? INT32_MAX : total + count;
            }
        }
        if (save->GameEventSaveDataModels) {
            const auto& entries = *save->GameEventSaveDataModels;
            const GameEventSaveDataModel* latest = nullptr;
            // On equal dates the earlier entry stays. Ties are possible because starts are saved
            // in whole minutes.
            for (const auto& e : entries)
                if (!latest || e.LastActivation > latest->LastActivation) latest = &e;
            bool running = false;
            std::optional<EGameMode> lastStarted;
            for (const auto& e : entries) {
                for (auto& [mode, data] : _gameEventDataStorage) {
                    // Entries are matched by name, not mode. One whose name is no longer in the
                    // table is ignored.
                    if (data.EventName != e.EventName) continue;
                    // Needs the bag restored above, since a filled bag makes the latest event wait
                    // for its claim. Comparing addresses picks out that single entry even if dates
                    // tie.
                    data.InitWithSave(&e, !_rewards.empty(), &e == latest);
                    if (data.IsActive()) {
                        // If several saved events still run, the last in saved order is kept.
                        LastEventMode = mode;
                        running = true;
                    }
                    // When no saved event was ever started, lastStarted stays empty and the
                    // configured mode is kept.
                    if (&e == latest && e.LastActivation != engine::DateTime::MinValue()) lastStarted = mode;
                    break;
                }
            }
            // An event that ended while the game was closed is still the last one: its end is
            // reported, its field dropped and its bag claimable, not the asset's mode kept.
            if (!running && lastStarted) LastEventMode = *lastStarted;
        }
        _lastEventCompletedQuestsCount = save->LastEventCompletedQuestsCount;
        _allEventStartedCount = save->AllEventsStartedCount;
        // Paired by index like the bag, but here a mode stored twice takes the later count instead
        // of the sum.
        if (save->EventStartedKey && save->EventStartedCount &&
            save->EventStartedKey->size() == save->EventStartedCount->size()) {
            for (size_t i = 0; i < save->EventStartedKey->size(); ++i)
                _eventStartedCount[static_cast<EGameMode>((*save->EventStartedKey)[i])] = (*save->EventStartedCount)[i];
        }
    }
    // Comes last because the report sends the bag and the counters restored above. It catches an
    // event that ran out while the game was closed and whose end was not reported yet.
    if (auto* last = GetEventDataNameByMode(LastEventMode); last && last->ShouldSentFinished()) SendFinished();
}

}  // namespace game
