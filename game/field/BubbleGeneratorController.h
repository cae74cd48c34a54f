#pragma once
// Decides whether a merge leaves a bubble and what it holds. Counts merges through the app event bus;
// only the time of the last bubble survives a visit (a preference).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

class BubbleGeneratorController {
public:
    BubbleGeneratorController();
    ~BubbleGeneratorController();
    BubbleGeneratorController(const BubbleGeneratorController&) = delete;
    BubbleGeneratorController& operator=(const BubbleGeneratorController&) = delete;

    engine::DateTime LastBubbleWithObject() const { return _lastBubbleWithObject; }
    engine::DateTime LastBubbleTime() const { return _lastBubbleTime; }
    int MergeCountAfterBubble() const { return _mergeCountAfterBubble; }

    void Init();
    void Reset();
    bool CanGenerateBubble();
    // (object id, kind held by the bubble)
    std::pair<std::string, EInventoryItem> GenerateObjectId(const std::string& mergedObjectId);

private:
    engine::DateTime _lastBubbleWithObject = engine::DateTime::MinValue();
    engine::DateTime _lastBubbleTime = engine::DateTime::MinValue();
    int _mergeCountAfterBubble = -1;
    std::vector<EInventoryItem> _possibleDrops;
    bool _subscribed = false;
};

}  // namespace game
