/*
 * Answers which chains belong to the album and whether a chain's reward can be taken, from the
 * themes held here and the player state that the caller hands in.
 */
#include "game/config/ChainAlbumConfig.h"

#include <algorithm>

#include "game/config/ObjectsConfig.h"

namespace game {

bool ChainAlbumConfig::HaveTypeInChainCollection(const std::string& type) const {
    for (auto& theme : _chainCollectionModels)
        if (std::find(theme.ChainsArray.begin(), theme.ChainsArray.end(), type) != theme.ChainsArray.end()) return true;
    return false;
}

// The level must equal the group's last level; a higher one does not count.
bool ChainAlbumConfig::CanRewardChain(const std::string& type, const ObjectsConfig& objects, int maxOpenedLevel,
                                      bool gotRewardForChain) {
    return maxOpenedLevel == objects.GetObjectGroup(type).LastItemLevel() && !gotRewardForChain;
}

// Stops at the first chain that qualifies. A missing callback stands for level 0 or for a reward
// not yet taken.
bool ChainAlbumConfig::AnyChainCanBeRewarded(const ObjectsConfig& objects, const MaxOpenedLevel& maxOpenedLevel,
                                             const GotRewardForChain& gotRewardForChain) const {
    for (auto& theme : _chainCollectionModels)
        for (auto& type : theme.ChainsArray)
            if (CanRewardChain(type, objects, maxOpenedLevel ? maxOpenedLevel(type) : 0,
                               gotRewardForChain ? gotRewardForChain(type) : false))
                return true;
    return false;
}

}  // namespace game
