#pragma once
// The chain album: themes of chains, each chain with an album reward once it reaches its last level.
// The field store's state (highest opened level, reward taken) is passed in by the caller.
#include <functional>
#include <string>
#include <vector>

#include "game/config/ChainCollectionModel.h"

namespace game {

class ObjectsConfig;

class ChainAlbumConfig {
public:
    using MaxOpenedLevel = std::function<int(const std::string& type)>;
    using GotRewardForChain = std::function<bool(const std::string& type)>;

    ChainAlbumConfig() = default;
    explicit ChainAlbumConfig(std::vector<ChainCollectionModel> chainCollectionModels)
        : _chainCollectionModels(std::move(chainCollectionModels)) {}

    const std::vector<ChainCollectionModel>& ChainCollectionModels() const { return _chainCollectionModels; }

    bool HaveTypeInChainCollection(const std::string& type) const;
    // The chain's highest opened level is its last level and its reward was not taken.
    static bool CanRewardChain(const std::string& type, const ObjectsConfig& objects, int maxOpenedLevel,
                               bool gotRewardForChain);
    bool AnyChainCanBeRewarded(const ObjectsConfig& objects, const MaxOpenedLevel& maxOpenedLevel,
                               const GotRewardForChain& gotRewardForChain) const;

private:
    std::vector<ChainCollectionModel> _chainCollectionModels;
};

}  // namespace game
