/*
 * Builds a level from its import row and caches two derived values on first use: the joined word
 * list and the id text. Comparisons go to LevelItemExtensions, whose text overload calls back into
 * LevelIndexString.
 */
#include "game/config/leveltables/LevelItem.h"

#include "game/config/leveltables/LevelItemExtensions.h"

namespace game::leveltables {

// The index comes from the argument, not from model.LevelIndex. Copying LocationIndex does not
// attach the level: until SetLocation is called, level 4 has the id text "_4".
LevelItem::LevelItem(int levelIndex, const LevelItemModel& model)
    : LocationIndex(model.LocationIndex),
      LevelIndex(levelIndex),
      LevelName(model.LevelName),
      Score(model.Score),
      Gold(model.Gold),
      TableStyle(model.TableStyle),
      Letters(model.Letters),
      Words(model.GetWords()),
      ExtraWords(model.ExtraWords),
      SplashWords(model.SplashWords),
      TrashWords(model.TrashWords),
      HardWords(model.HardWords),
      Seed(model.Seed) {}

bool LevelItem::Equals(const LevelItem* other) const { return LevelItemExtensions::Equals(this, other); }
bool LevelItem::Equals(const std::string& levelId) const { return LevelItemExtensions::Equals(this, levelId); }

const std::vector<std::string>& LevelItem::GameWords() const {
    // Built once, so Words and HardWords must be final before the first call.
    if (!_gameWordsBuilt) {
        _gameWords = Words;
        _gameWords.insert(_gameWords.end(), HardWords.begin(), HardWords.end());
        _gameWordsBuilt = true;
    }
    return _gameWords;
}

std::string LevelItem::LevelIndexString() const {
    if (!_locationIndex) return "_" + std::to_string(LevelIndex);
    // Location and index must be set before this first runs, as the text is then kept.
    if (_levelIndexString.empty()) _levelIndexString = std::to_string(*_locationIndex) + "_" + std::to_string(LevelIndex);
    return _levelIndexString;
}

}  // namespace game::leveltables
