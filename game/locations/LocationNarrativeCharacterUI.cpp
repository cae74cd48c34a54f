/*
 * Stores a speaker's type and character and applies the portrait, which is picked by type and
 * location, not by character.
 */
#include "game/locations/LocationNarrativeCharacterUI.h"

#include "engine/ui/Image.h"
#include "game/locations/NarrativePortraits.h"

namespace game {

void LocationNarrativeCharacterUI::SetCharacter(ENarrativeType type, ENarrativeCharacter character, int locationIndex) {
    _characterType = type;
    _character = character;
    _portraitSprite = NarrativePortraits::Apply(_characterImage.get(), type, locationIndex);
}

}  // namespace game
