#pragma once
// One player level: the experience needed to climb to it from the previous row, and its rewards.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/config/NullIgnoredConverter.h"

namespace game {

struct LevelItemModel {
    int32_t Level = 0;
    int32_t Exp = 0;
    std::string Reward1, Reward2, Reward3;
    std::vector<std::string> Rewards;

    static auto JsonFields() {
        using engine::JsonField;
        NullIgnoredConverter n;
        return std::tuple{
            JsonField("level", &LevelItemModel::Level).With(n),
            JsonField("exp", &LevelItemModel::Exp).With(n),
            JsonField("reward1", &LevelItemModel::Reward1).OmitDefault(),
            JsonField("reward2", &LevelItemModel::Reward2).OmitDefault(),
            JsonField("reward3", &LevelItemModel::Reward3).OmitDefault(),
        };
    }
};

}  // namespace game
