/*
 * Runs the life of one timed event: start, expiry, report of the end, claim. Whether it runs is
 * derived from the last start and the duration, and MinValue as last start means it is not
 * started. Changes of the start go through SetLastActivation so that the end time follows.
 */
#include "game/rewards/GameEventData.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "game/config/ERemoteConfigKey.h"
#include "game/config/RemoteConfigController.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/rewards/GameEventSaveDataModel.h"

namespace game {

namespace {
engine::DateTime NowLocal() { return engine::Runtime::Current().Clock().NowLocal(); }
}  // namespace

int32_t GameEventData::FinalActivateGradeCount() const {
    auto key = engine::ParseEnumName<ERemoteConfigKey>(StartEventConfigKey);
    if (key && *key != ERemoteConfigKey::NONE) return RemoteConfigController::GetValue<int>(*key, 0);
    return _activateGradeCount;
}

bool GameEventData::AvailableInList() const {
    return LocationDataController::CheckNumberOfCompletedQuests(FinalActivateGradeCount());
}

// With DurationH 10 a start at 09:00 is active until just before 19:00; exactly 10 hours is over.
bool GameEventData::IsActive() {
    const double hours = (NowLocal() - _lastActivation).TotalMilliseconds() / 3600000.0;
    _isActive = hours < DurationH;
    return _isActive;
}

bool GameEventData::ShouldSentFinished() {
    return !IsActive() && !SentFinished && _lastActivation != engine::DateTime::MinValue();
}

std::string GameEventData::LastActivationString() const { return _lastActivation.ToString(); }
std::string GameEventData::EventEndTimeString() const { return _eventEndTime.ToString(); }

void GameEventData::InitWithSave(const GameEventSaveDataModel* save, bool haveRewards, bool lastGameEvent) {
    WaitToClaimRewards = haveRewards && lastGameEvent;
    if (save) {
        SentFinished = save->SentFinished;
        ClickedOnce = save->ClickedOnce;
        SetLastActivation(save->LastActivation);
    } else {
        _lastActivation = engine::DateTime::MinValue();
    }
    // Refreshes the cached flag for the branch without a save, which bypasses SetLastActivation.
    IsActive();
}

void GameEventData::Activate() {
    SetLastActivation(NowLocal());
    WaitToClaimRewards = false;
    SentFinished = false;
}

void GameEventData::SetLastActivation(const engine::DateTime& date) {
    _lastActivation = date;
    // IsActive reads _lastActivation, so the date must be stored first. An expired or unset start
    // gets no end time.
    _eventEndTime = IsActive() ? date.AddHours(DurationH) : engine::DateTime::MinValue();
}

void GameEventData::SetWaitClaimRewards(bool wait) {
    if (wait) {
        WaitToClaimRewards = true;
        return;
    }
    WaitToClaimRewards = false;
    // A claimed event goes back to not started, and the flag keeps its end from being reported
    // again.
    SentFinished = true;
    SetLastActivation(engine::DateTime::MinValue());
    GameDataController::ClearProgreessOfEvent(GameMode);
}

// An earlier start means an earlier end: 09:00 to 19:00 becomes 08:00 to 18:00.
void GameEventData::Skip1h() { SetLastActivation(_lastActivation.AddHours(-1)); }
void GameEventData::Skip1d() { SetLastActivation(_lastActivation.AddDays(-1)); }

}  // namespace game
