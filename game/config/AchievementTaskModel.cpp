/*
 * Turns the id, type and count texts of a task row into values when they are first asked for and
 * keeps them in mutable fields.
 */
#include "game/config/AchievementTaskModel.h"

#include <charconv>

namespace game {

int AchievementTaskModel::Count() const {
    // -1 marks a count not yet parsed. "12" gives 12, "12a" stops before the end and gives 0, and
    // an empty text leaves -1.
    if (_count < 0 && !_countText.empty()) {
        int value = 0;
        const char* begin = _countText.data();
        const char* end = begin + _countText.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        _count = (ec == std::errc() && ptr == end) ? value : 0;
    }
    return _count;
}

EAchievementTaskItem AchievementTaskModel::AchievementId() const {
    // `none` doubles as the unparsed mark, so an unknown name is looked up again on each call.
    if (_achievementId == EAchievementTaskItem::none && !_achievementIdText.empty())
        _achievementId = engine::ParseEnumName<EAchievementTaskItem>(_achievementIdText).value_or(EAchievementTaskItem::none);
    return _achievementId;
}

EAchievementType AchievementTaskModel::Type() const {
    if (_type == EAchievementType::none && !_typeText.empty())
        _type = engine::ParseEnumName<EAchievementType>(_typeText).value_or(EAchievementType::none);
    return _type;
}

}  // namespace game
