/*
 * Places a speaker's portrait, name tag and bubble for one side, and adds the slide in and the
 * slide out to a sequence the caller owns. Initialize has to come first, because it stores the
 * side that ShowFull starts from and HideNarrative returns to. The slide moves anchors only: the
 * anchor pair of a side puts the rectangle beside its parent, and the centre pair lays it over the
 * parent.
 */
#include "game/locations/NarrativeCharacterUIData.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"

namespace game {

// The minimum and maximum anchors of a side lie exactly 1 apart on both axes, so the rectangle
// spans one parent size wherever it stands. In a parent 1000 wide, FROM_LEFT covers -1000 to 0,
// FROM_RIGHT covers 1000 to 2000, and any other side covers 0 to 1000.
engine::Vector2 NarrativeCharacterUIData::AnchorMinOf(ENarrativeShowSide side) {
    switch (side) {
        case ENarrativeShowSide::FROM_LEFT: return {-1, 0};
        case ENarrativeShowSide::FROM_RIGHT: return {1, 0};
        default: return {0, 0};
    }
}

engine::Vector2 NarrativeCharacterUIData::AnchorMaxOf(ENarrativeShowSide side) {
    switch (side) {
        case ENarrativeShowSide::FROM_LEFT: return {0, 1};
        case ENarrativeShowSide::FROM_RIGHT: return {2, 1};
        default: return {1, 1};
    }
}

std::string NarrativeCharacterUIData::NameKey(ENarrativeCharacter character) {
    return "Narrative_Name_" + engine::EnumToString(character);
}

// Looks the rectangle up from the image on first use and keeps it; the result is null when neither
// reference is set.
engine::RectTransform* NarrativeCharacterUIData::PortraitRect() {
    if (!_characterImageRectTransform && _characterImage)
        _characterImageRectTransform = engine::Ref<engine::RectTransform>(_characterImage->gameObject()->GetComponent<engine::RectTransform>());
    return _characterImageRectTransform.get();
}

void NarrativeCharacterUIData::Initialize(ENarrativeShowSide showSide, bool justUpdateText) {
    // Stored even for a text-only update, so a later hide leaves towards the new side although the
    // portrait was not moved.
    _showSide = showSide;
    NarrativeUIData::Initialize(showSide, justUpdateText);
    if (justUpdateText) return;
    SetCharacterPosition(showSide);
    SetCharacterName(_character);
}

void NarrativeCharacterUIData::SetCharacterPosition(ENarrativeShowSide showSide) {
    SetAnchoredPosition(showSide);
    // Any side but FROM_LEFT, the centre included, takes the right-hand layout; the x scale of -1
    // mirrors the picture.
    const bool left = showSide == ENarrativeShowSide::FROM_LEFT;
    if (engine::RectTransform* portrait = PortraitRect()) {
        portrait->SetAnchors(left ? engine::Vector2{0, 0} : engine::Vector2{1, 0}, left ? engine::Vector2{0, 0} : engine::Vector2{1, 0});
        portrait->set_anchoredPosition(left ? _characterImageLeftPosition : _characterImageRightPosition);
        portrait->set_localScale({left ? 1.f : -1.f, 1, 1});
    }
    auto* bubble = _bubbleTransform.get();
    auto* bubbleImage = _bubbleImageTransform.get();
    if (bubble && bubbleImage) {
        bubbleImage->set_localScale({left ? 1.f : -1.f, 1, 1});
        bubble->set_pivot(left ? _bubbleTransformLeftPivot : _bubbleTransformRightPivot);
        bubble->set_anchoredPosition(left ? _bubbleTransformLeftPosition : _bubbleTransformRightPosition);
    }
}

void NarrativeCharacterUIData::SetCharacterName(ENarrativeCharacter character) {
    // None leaves the label as it was instead of looking up a name.
    if (character == ENarrativeCharacter::None) return;
    SetCharacterName(LocalizationManager::GetLocalization(NameKey(character), ELocalizationGroup::Default));
}

void NarrativeCharacterUIData::SetCharacterName(const std::string& text) {
    if (auto* label = _nameText.get()) label->text = text;
}

void NarrativeCharacterUIData::SetAnchoredPosition(ENarrativeShowSide showSide) {
    if (auto* rect = _characterTransform.get()) rect->SetAnchors(AnchorMinOf(showSide), AnchorMaxOf(showSide));
}

void NarrativeCharacterUIData::ResetAnchoredPosition() { SetAnchoredPosition(ENarrativeShowSide::FROM_CENTER); }

void NarrativeCharacterUIData::DOAnchorPos(engine::Sequence& sequence, ENarrativeShowSide showSide, float time) {
    auto* rect = _characterTransform.get();
    if (!rect) return;
    // The tweens outlive this call, so they hold a Ref and do nothing once the rectangle is gone.
    engine::Ref<engine::RectTransform> ref(rect);
    auto min = engine::Tweens::To<engine::Vector2>(
        [ref] { return ref ? ref->anchorMin() : engine::Vector2{}; },
        [ref](engine::Vector2 v) {
            if (auto* r = ref.get()) r->set_anchorMin(v);
        },
        AnchorMinOf(showSide), time);
    auto max = engine::Tweens::To<engine::Vector2>(
        [ref] { return ref ? ref->anchorMax() : engine::Vector2{}; },
        [ref](engine::Vector2 v) {
            if (auto* r = ref.get()) r->set_anchorMax(v);
        },
        AnchorMaxOf(showSide), time);
    min.SetTarget(rect);
    max.SetTarget(rect);
    if (showSide == ENarrativeShowSide::FROM_CENTER) {
        min.SetEase(engine::Ease::OutElastic, 1.7f, 1.5f);
        max.SetEase(engine::Ease::OutElastic, 1.7f, 1.5f);
    }
    // Joined, not appended: both anchors must move together, or the rectangle would stretch
    // between its two ends.
    sequence.Append(min);
    sequence.Join(max);
}

void NarrativeCharacterUIData::ShowFull(engine::Sequence& sequence) {
    // The starting state is set at once, before the sequence plays: the speaker out at its side.
    SetAnchoredPosition(_showSide);
    DOAnchorPos(sequence, ENarrativeShowSide::FROM_CENTER, _charMoveTime);
    SetHideBubbleScale();
    DOBubbleScale(sequence, 1, _bubbleScaleTime);
}

void NarrativeCharacterUIData::ShowJustUpdateText(engine::Sequence& sequence) {
    // No slide runs here, so a panel left out at its side has to be put back to the centre
    // directly.
    ResetAnchoredPosition();
    NarrativeUIData::ShowJustUpdateText(sequence);
}

void NarrativeCharacterUIData::HideNarrative(engine::Sequence& sequence) {
    DOBubbleScale(sequence, 0, _bubbleScaleTime);
    DOAnchorPos(sequence, _showSide, _charMoveTime);
}

void NarrativeCharacterUIData::OnDestroyed() { NarrativeUIData::OnDestroyed(); }

}  // namespace game
