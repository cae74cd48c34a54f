/*
 * Holds one task row as the JSON gives it and answers typed questions about it. JsonFields ties
 * the JSON names to the text fields, and the typed getters convert those texts on demand and
 * remember the outcome, so loading a row never fails on a bad name or number. Active() builds on
 * Count(), which makes the count text part of whether a row is in use.
 */
#pragma once
// One task row of the achievement balance. Kind, family and count are kept as text and parsed on
// first read (exact member names; an unreadable count gives 0, so the row is inactive).
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "game/config/EAchievementType.h"
#include "game/rewards/EAchievementTaskItem.h"

namespace game {

class AchievementTaskModel {
public:
    const std::string& UID() const { return _uid; }
    const std::string& AchievementIdText() const { return _achievementIdText; }
    const std::string& TypeText() const { return _typeText; }
    const std::string& GroupId() const { return _groupId; }
    const std::string& RewardId() const { return _rewardId; }
    const std::optional<std::string>& Params() const { return _params; }
    const std::optional<std::string>& ConditionId() const { return _conditionId; }

    int Count() const;
    EAchievementTaskItem AchievementId() const;
    EAchievementType Type() const;
    // The flag alone is not enough: a row with active = true and count "0", or with no count text
    // at all (Count() is -1), is inactive.
    bool Active() const { return _active && Count() > 0; }

    static auto JsonFields() {
        using engine::JsonField;
        using M = AchievementTaskModel;
        return std::tuple{
            JsonField("uid", &M::_uid),
            JsonField("id", &M::_achievementIdText),
            JsonField("type", &M::_typeText),
            JsonField("group_id", &M::_groupId),
            JsonField("count", &M::_countText),
            JsonField("reward_id", &M::_rewardId),
            JsonField("active", &M::_active),
            JsonField("params", &M::_params).OmitNull(),
            JsonField("condition_id", &M::_conditionId).OmitNull(),
        };
    }

    std::string _uid;
    std::string _achievementIdText;
    std::string _typeText;
    std::string _groupId;
    std::string _countText;
    std::string _rewardId;
    bool _active = false;
    std::optional<std::string> _params;
    std::optional<std::string> _conditionId;

private:
    // Mutable so that the const getters can fill them. Once one holds a parsed value, a later
    // change to its text field is no longer seen.
    mutable EAchievementTaskItem _achievementId = EAchievementTaskItem::none;
    mutable EAchievementType _type = EAchievementType::none;
    mutable int _count = -1;
};

}  // namespace game
