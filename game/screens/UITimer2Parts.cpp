/*
 * Splits a time span into two units and writes them as text parameters, choosing the localized
 * pattern by whether a full day is left. The last drawn span is kept, so calls that would not
 * change the visible digits end early.
 */
#include "game/screens/UITimer2Parts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "game/core/ELocalizationItem.h"

namespace game {

namespace {
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kDayMs = 86'400'000;

int64_t Days(engine::TimeSpan s) { return s.ms / kDayMs; }
// The remainder after whole days: 90,000,000 ms is 25 hours, giving 1 day and 1 hour.
int64_t Hours(engine::TimeSpan s) { return (s.ms / kHourMs) % 24; }
int64_t Minutes(engine::TimeSpan s) { return (s.ms / kMinuteMs) % 60; }
std::string NonNegative(int64_t v) { return std::to_string(std::max<int64_t>(v, 0)); }
// Distance of two spans without overflow at the largest span.
bool CloserThan(engine::TimeSpan a, engine::TimeSpan b, int64_t limitMs) {
    // Opposite signs count as far apart, because INT64_MAX minus -1 would overflow; spans of the
    // same sign subtract within range.
    if ((a.ms >= 0) != (b.ms >= 0)) return false;
    return std::llabs(a.ms - b.ms) < limitMs;
}
}  // namespace

void UITimer2Parts::OnEnabled() {
    _dhTerm = std::string(engine::EnumToString(ELocalizationItem::TEXTS_TimerDH));
    _hmTerm = std::string(engine::EnumToString(ELocalizationItem::TEXTS_TimerHM));
    ChooseTerm(_previosTimeSpan, true);
}

void UITimer2Parts::ChooseTerm(engine::TimeSpan timeSpan, bool force) {
    bool dayOrMore = timeSpan.ms >= kDayMs;
    auto* localize = _timerLocalize.get();
    if (localize) {
        // The key is written only when the mode flips or the caller forces it.
        if (!dayOrMore && (_dhMode || force)) localize->key = _hmTerm;
        if (dayOrMore && (!_dhMode || force)) localize->key = _dhTerm;
    }
    _dhMode = dayOrMore;
}

void UITimer2Parts::UpdateTimer(engine::TimeSpan timeSpan, bool forceLocalize) {
    ChooseTerm(timeSpan, forceLocalize);
    auto* params = _timerText.get();
    if (timeSpan.ms < kDayMs) {
        // Equal minutes alone are not enough: 3:05 and 2:05 both give 5, but they lie an hour
        // apart and must be redrawn.
        if (CloserThan(timeSpan, _previosTimeSpan, kMinuteMs) && Minutes(timeSpan) == Minutes(_previosTimeSpan)) return;
        if (params) {
            params->SetParameterValue("h", NonNegative(Hours(timeSpan)), false);
            params->SetParameterValue("m", NonNegative(Minutes(timeSpan)), true);
        }
    } else {
        if (CloserThan(timeSpan, _previosTimeSpan, kHourMs) && Hours(timeSpan) == Hours(_previosTimeSpan)) return;
        if (params) {
            params->SetParameterValue("d", NonNegative(Days(timeSpan)), false);
            params->SetParameterValue("h", NonNegative(Hours(timeSpan)), true);
        }
    }
    // Reached only past the early returns, so small steps are measured from the last accepted span
    // and add up.
    _previosTimeSpan = timeSpan;
}

void UITimer2Parts::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace game
