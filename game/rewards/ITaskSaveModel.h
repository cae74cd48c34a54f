#pragma once
// One saved task: its row and bundle by UID, its count, whether it was claimed and the play session
// of the claim.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace game {

template <class T>
class ITaskSaveModel {
public:
    ITaskSaveModel() = default;
    explicit ITaskSaveModel(const T& task)
        : _achievementUID(task.Achievement ? task.Achievement->UID() : std::string()),
          _rewardUID(task.RewardUID),
          _count(task.CurrentCount()),
          _isCollect(task.IsCollect()),
          _sessionComplete(task.SessionComplete()) {}
    virtual ~ITaskSaveModel() = default;

    std::string _achievementUID;
    std::string _rewardUID;
    int32_t _count = 0;
    bool _isCollect = false;
    int32_t _sessionComplete = 0;

    static auto JsonFields() {
        using engine::JsonField;
        using M = ITaskSaveModel<T>;
        return std::tuple{
            JsonField("achievement_uid", &M::_achievementUID),
            JsonField("reward_uid", &M::_rewardUID),
            JsonField("count", &M::_count),
            JsonField("collect", &M::_isCollect),
            JsonField("session_complete", &M::_sessionComplete),
        };
    }
};

}  // namespace game
