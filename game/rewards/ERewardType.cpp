/*
 * Formats a reward's number as display text, picking the pattern by reward type.
 */
#include "game/rewards/ERewardType.h"

#include <fmt/format.h>

namespace game {

std::string FormatReward(ERewardType type, int value) {
    switch (type) {
        case ERewardType::X: return fmt::format("x{0}", value);
        case ERewardType::PLUS: return fmt::format("+{0}", value);
        case ERewardType::TIME: {
            // A negative time counts as 0 and gives "00".
            const int64_t total = value < 0 ? 0 : value;
            // 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds; hours are not wrapped at 24.
            const int64_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
            if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
            if (minutes > 0) return fmt::format("{:02}:{:02}", minutes, seconds);
            return fmt::format("{:02}", seconds);
        }
        default: return std::to_string(value);
    }
}

}  // namespace game
