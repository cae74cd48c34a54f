/*
 * Does for a question's speaker what the plain line does: remembers type and character, then keeps
 * the sprite applied for type and location.
 */
#include "game/locations/LocationNarrativeQuestionCharacterUI.h"

#include "engine/ui/Image.h"
#include "game/locations/NarrativePortraits.h"

namespace game {

void LocationNarrativeQuestionCharacterUI::SetCharacter(ENarrativeType type, ENarrativeCharacter character, int locationIndex) {
    _characterType = type;
    _character = character;
    _portraitSprite = NarrativePortraits::Apply(_characterImage.get(), type, locationIndex);
}

}  // namespace game
