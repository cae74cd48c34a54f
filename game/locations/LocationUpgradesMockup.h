#pragma once
// The stand-in location shown when a location has no scene object of its own (a location past the
// last, or a data file that could not be read): a building site with one plain object per slot
// that fills in step by step.
#include <memory>

namespace game {

struct LocationSceneData;

class LocationUpgradesMockup {
public:
    static std::shared_ptr<const LocationSceneData> Data();
};

}  // namespace game
