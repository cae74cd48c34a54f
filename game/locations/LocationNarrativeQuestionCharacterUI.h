#pragma once
// The shared location question panel: every type without a panel of its own shows on it, with the
// portrait chosen by type and location and the speaker set per line.
#include "game/locations/ENarrativeCharacter.h"
#include "game/locations/ENarrativeType.h"
#include "game/locations/NarrativeQuestionCharacterUI.h"

namespace game {

class LocationNarrativeQuestionCharacterUI : public NarrativeQuestionCharacterUI {
public:
    virtual void SetCharacter(ENarrativeType type, ENarrativeCharacter character, int locationIndex);
    // The portrait sprite of the last SetCharacter; empty when no atlas had one.
    const std::string& PortraitSprite() const { return _portraitSprite; }

private:
    std::string _portraitSprite;
};

}  // namespace game
