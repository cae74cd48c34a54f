#pragma once
// What the dialogue runner needs of the dialogue overlay: show a line or a question, hide the speaker,
// close the overlay. The overlay of the loaded game scene registers itself as the current one.
#include <functional>
#include <string>

#include "game/core/ELocalizationItem.h"
#include "game/locations/ENarrativeAnswer.h"
#include "game/locations/ENarrativeCharacter.h"
#include "game/locations/ENarrativeShowSide.h"
#include "game/locations/ENarrativeType.h"

namespace game {

class INarrativeOverlay {
public:
    using Action = std::function<void()>;
    using AnswerAction = std::function<void(ENarrativeAnswer)>;

    virtual ~INarrativeOverlay() = default;

    // `callback` runs once, when the player dismisses the line's last page.
    virtual void ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizationKey,
                                       const std::string& localizedText, int locationIndex, Action callback, bool sendEvent,
                                       ENarrativeShowSide showSide) = 0;
    // `callback` runs with the pressed button's answer.
    virtual void ShowQuestionLocationNarrative(ENarrativeType type, ENarrativeCharacter character,
                                               ELocalizationItem localizationKey, const std::string& localizedText,
                                               int locationIndex, ELocalizationItem yesAnswer, ELocalizationItem noAnswer,
                                               AnswerAction callback, bool sendEvent, ENarrativeShowSide showSide) = 0;
    // Hides the speaker shown now (and with `fadeOut` the backdrop), then `callback`.
    virtual void HideCurrentCharacter(bool fadeOut, Action callback) = 0;
    // Closes the overlay; with `sendEvent` posts Narrative_Disable.
    virtual void HideNarrativeUI(bool sendEvent) = 0;
    // Forgets the tap action of the line on screen (an aborted dialogue).
    virtual void DropTapAction() = 0;

    // The overlay of the loaded game scene, or null.
    static INarrativeOverlay* Current();
    static void SetCurrent(INarrativeOverlay* overlay);
    // Clears the slot only when `overlay` holds it.
    static void ClearCurrent(const INarrativeOverlay* overlay);
};

}  // namespace game
