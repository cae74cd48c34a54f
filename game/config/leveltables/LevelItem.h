#pragma once
// A word level of the older level tables. The game uses its id text ("location_level") and the
// comparison of such texts.
#include <optional>
#include <string>
#include <vector>

#include "game/config/leveltables/ELevelState.h"
#include "game/config/leveltables/LevelItemModel.h"

namespace game::leveltables {

class LevelItem {
public:
    LevelItem() = default;
    LevelItem(int levelIndex, const LevelItemModel& model);
    virtual ~LevelItem() = default;

    int LocationIndex = 0;
    int LevelUID = 0;
    int LevelIndex = 0;
    std::string LevelName;
    int Score = 0;
    int Gold = 0;
    ELevelType TableStyle = ELevelType::None;
    std::vector<char> Letters;
    std::vector<std::string> Words, ExtraWords, SplashWords, TrashWords, HardWords;
    std::optional<int> Seed;
    ELevelState State = ELevelState::Locked;

    virtual bool Equals(const LevelItem* other) const;
    virtual bool Equals(const std::string& levelId) const;
    virtual bool IsTheLastInLocation() const { return false; }
    virtual bool IsTheFirstInLocation() const { return false; }
    virtual bool IsValid() const { return !Words.empty() && !Letters.empty(); }

    // Attaches the level to the location of that index.
    void SetLocation(int locationIndex) { _locationIndex = locationIndex; }
    void SetState(ELevelState state) { State = state; }
    bool IsCompleted() const { return State == ELevelState::Completed; }
    const std::vector<std::string>& GameWords() const;

    // "{location}_{level}" when attached to a location (cached), else "_{level}".
    std::string LevelIndexString() const;

private:
    std::optional<int> _locationIndex;
    mutable std::vector<std::string> _gameWords;
    mutable bool _gameWordsBuilt = false;
    mutable std::string _levelIndexString;
};

}  // namespace game::leveltables
