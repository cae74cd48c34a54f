/*
 * Declares the timings through three macro lists, for floats, ints and eases, in which each entry
 * is a name and a default. The class expands the lists to declare its members, and FromJson
 * expands the same lists to read them, so one new entry yields both the member and its JSON key.
 * The two delay-ladder vectors stand outside the lists and need their own code in both places.
 * Small helpers derive total flight times from the reward values.
 */
#pragma once
// Animation timings of the field and its widgets ("Configs/TweenVariablesConfig"). The defaults are
// the code's; the asset's values replace them, member by member under the member's own name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "game/core/BaseSingletonProjectConfigs.h"

namespace game {

// name, default
#define BRINDLEMOOR_TWEEN_FLOATS(X)                                                                                   \
    X(PassiveDelay, 2) X(PassiveHintScaleValue, 1.1f) X(PassiveHintDuration, 0.6f) X(PassiveHintElastic, 1)           \
    X(PassiveHintRepeateDelayDefault, 2) X(MergeToBigValue, 1.18f) X(MergeToBigTime, 0.5f) X(MergeToNormalTime, 0.5f) \
    X(ClickScaleValue, 1.18f) X(ClickDuration, 0.6f) X(ClickElastic, 1) X(GeneratorEnergyFadeOutTime, 0.5f)           \
    X(GeneratorEnergyIntervalTime, 0.3f) X(GeneratorEnergyFadeInTime, 0.5f) X(GeneratorEnergyScaleValue, 1.1f)        \
    X(GeneratorEnergyScaleOutTime, 0.5f) X(GeneratorEnergyScaleIntervalTime, 0.3f) X(GeneratorEnergyScaleInTime, 0.5f) \
    X(RewardFlyXTime, 0.5f) X(RewardFlyYTime, 0.5f) X(RewardFlyInQueueDelay, 0.2f) X(RewardFlyInQueueXTime, 0.5f)      \
    X(RewardFlyInQueueYTime, 0.5f) X(GenerateFlyXTime, 0.5f) X(GenerateFlyYTime, 0.5f) X(GenerateFlyScaleDelay, 0.1f) \
    X(GenerateFlyScaleOutTime, 0.1f) X(GenerateFlyScaleValue, 0.1f) X(GenerateFlyScaleInTime, 0.1f)                   \
    X(RedNotificationFadeTime, 0.1f) X(RedNotificationYMoveValue, 10) X(RedNotificationYMoveTime, 0.5f)               \
    X(BubbleAppearFadeInTime, 0.1f) X(BubbleDisappearFadeOutTime, 0.1f) X(BubbleDisappearScaleOutTime, 0.4f)          \
    X(BubbleDisappearScaleOutValue, 2) X(BubbleIdleScaleTime, 0.3f) X(BubbleIdleScaleValue, 1.1f)                     \
    X(BuyButtonPunchScaleValue, 1.2f) X(BuyButtonPunchScaleTime, 0.5f) X(BuyButtonPunchScaleElastic, 1)               \
    X(ShopObjectFlyTime, 0.4f) X(AutogenActivateScaleValue, 1.1f) X(AutogenActivateDuration, 0.6f)                    \
    X(AutogenActivateElastic, 1) X(GameEventAppearInterval, 1) X(GameEventAppearScaleValue, 1.1f)                     \
    X(GameEventAppearDuration, 0.6f) X(GameEventAppearElastic, 1) X(GameEventAppearTo1Duration, 0.3f)

// Separate from the floats because these members are int32_t. FromJson accepts any JSON number for
// them, so a fraction is cut: 10.7 is stored as 10.
#define BRINDLEMOOR_TWEEN_INTS(X)                                                                            \
    X(PassiveHintVibrato, 10) X(ClickVibrato, 10) X(BuyButtonPunchScaleVibrato, 10) X(AutogenActivateVibrato, 10) \
    X(GameEventAppearVibrato, 10)

// The default is a bare enumerator name, which the member macro completes: Linear becomes
// engine::Ease::Linear. The spelling of each name is also its JSON key, letter case included, so
// BubbleDisAppearFadeOutEase here differs in case from BubbleDisappearFadeOutTime among the
// floats.
#define BRINDLEMOOR_TWEEN_EASES(X)                                                                                   \
    X(MergeToBigEase, Linear) X(MergeToNormalEase, Linear) X(GeneratorEnergyFadeOutEase, Linear)                     \
    X(GeneratorEnergyFadeInEase, Linear) X(GeneratorEnergyScaleOutEase, Linear) X(GeneratorEnergyScaleInEase, Linear) \
    X(RewardFlyXEase, InOutSine) X(RewardFlyYEase, InOutSine) X(RewardFlyInQueueXEase, InCirc)                       \
    X(RewardFlyInQueueYEase, InCirc) X(GenerateFlyXEase, InOutSine) X(GenerateFlyYEase, InOutSine)                   \
    X(RedNotificationYMoveUpEase, InOutSine) X(RedNotificationYMoveDownEase, InOutSine)                              \
    X(BubbleAppearFadeInEase, InOutSine) X(BubbleDisAppearFadeOutEase, InOutSine)                                    \
    X(BubbleDisAppearScaleOutEase, InOutSine) X(BubbleIdleScaleEase, InOutSine) X(ShopObjectFlyEase, InOutSine)      \
    X(ShopObjectFadeInEase, InOutSine) X(GameEventAppearTo1Ease, OutSine)

// An asset may list just the values it changes: {"ClickVibrato": 5} sets that one int and leaves
// ClickDuration at its default of 0.6.
class TweenVariablesConfig : public BaseSingletonProjectConfigs<TweenVariablesConfig> {
public:
    static std::string TemplatePath() { return "Configs/TweenVariablesConfig"; }

// The cast lets the list mix int and float literals: X(PassiveDelay, 2) declares a float that
// starts at 2.0f.
#define BRINDLEMOOR_TWEEN_FLOAT_MEMBER(name, value) float name = static_cast<float>(value);
#define BRINDLEMOOR_TWEEN_INT_MEMBER(name, value) int32_t name = value;
#define BRINDLEMOOR_TWEEN_EASE_MEMBER(name, value) engine::Ease name = engine::Ease::value;
    // The member macros are undefined after use so they don't leak into including files; the lists
    // stay defined because FromJson expands them again.
    BRINDLEMOOR_TWEEN_FLOATS(BRINDLEMOOR_TWEEN_FLOAT_MEMBER)
    BRINDLEMOOR_TWEEN_INTS(BRINDLEMOOR_TWEEN_INT_MEMBER)
    BRINDLEMOOR_TWEEN_EASES(BRINDLEMOOR_TWEEN_EASE_MEMBER)
#undef BRINDLEMOOR_TWEEN_FLOAT_MEMBER
#undef BRINDLEMOOR_TWEEN_INT_MEMBER
#undef BRINDLEMOOR_TWEEN_EASE_MEMBER

    // The idle-hint delay ladder: while the hints shown are below the n-th count (or it is -1),
    // the n-th delay applies.
    std::vector<float> PassiveHintRepeatesDelays;
    // Pairs by index with PassiveHintRepeatesDelays, so both need the same length. With delays {2,
    // 5} and counts {3, -1}, the delay is 2 while 0 to 2 hints have been shown and 5 from then on.
    std::vector<int32_t> PassiveHintRepeatesDelaysCount;

    // The X and Y times can be set separately, so the longer one counts: 0.5 and 0.7 give 0.7.
    float RewardMaxFlyTime() const { return RewardFlyXTime > RewardFlyYTime ? RewardFlyXTime : RewardFlyYTime; }
    // The queue delay is added once, whatever the number of queued rewards. The defaults give
    // max(0.5, 0.5) + 0.2 = 0.7.
    float RewardMaxFlyInQueueTimeAndDelay() const {
        return (RewardFlyInQueueXTime > RewardFlyInQueueYTime ? RewardFlyInQueueXTime : RewardFlyInQueueYTime) +
               RewardFlyInQueueDelay;
    }

    // Unknown members are logged and ignored; a value of the wrong type fails the asset.
    bool FromJson(const nlohmann::json& document, std::string& error) override;
};

}  // namespace game
