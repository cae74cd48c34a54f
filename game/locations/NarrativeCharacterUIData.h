#pragma once
// A line panel with a speaker: the portrait and its name tag slide in from a side to the centre
// (an elastic ease), the bubble pops, the text types; the hide shrinks the bubble and slides the
// speaker back out to its side.
#include <string>

#include "game/locations/ENarrativeCharacter.h"
#include "game/locations/NarrativeUIData.h"

namespace engine {
class Image;
}

namespace game {

class NarrativeCharacterUIData : public NarrativeUIData {
public:
    ENarrativeCharacter _character = ENarrativeCharacter::None;
    engine::Ref<engine::RectTransform> _characterTransform;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::RectTransform> _characterImageRectTransform;
    engine::Ref<engine::Image> _characterImage;
    engine::Vector2 _characterImageLeftPosition;
    engine::Vector2 _characterImageRightPosition;
    float _charMoveTime = 0.5f;
    ENarrativeShowSide _showSide = ENarrativeShowSide::FROM_LEFT;

    ENarrativeCharacter Character() const { return _character; }
    ENarrativeShowSide ShowSide() const { return _showSide; }

    void Initialize(ENarrativeShowSide showSide, bool justUpdateText) override;
    void ShowJustUpdateText(engine::Sequence& sequence) override;
    void ShowFull(engine::Sequence& sequence) override;
    void HideNarrative(engine::Sequence& sequence) override;
    void OnDestroyed() override;

    virtual void SetCharacterPosition(ENarrativeShowSide showSide);
    virtual void SetCharacterName(ENarrativeCharacter character);
    virtual void SetCharacterName(const std::string& text);
    virtual void DOAnchorPos(engine::Sequence& sequence, ENarrativeShowSide showSide, float time);
    virtual void SetAnchoredPosition(ENarrativeShowSide showSide);
    virtual void ResetAnchoredPosition();

    // The anchors (minimum, maximum) of the sliding rectangle for a side.
    static engine::Vector2 AnchorMinOf(ENarrativeShowSide side);
    static engine::Vector2 AnchorMaxOf(ENarrativeShowSide side);
    // The speaker-name term of a speaker.
    static std::string NameKey(ENarrativeCharacter character);

protected:
    engine::RectTransform* PortraitRect();
};

}  // namespace game
