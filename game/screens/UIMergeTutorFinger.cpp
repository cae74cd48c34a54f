/*
 * Plays the merge hint as one timed sequence: wait, fade in, glide between two world positions,
 * fade out, pause. Each Show first passes through the base class's reset and rebuilds the sequence
 * from the start, so the finger's scale and position are set again before any step is queued.
 */
#include "game/screens/UIMergeTutorFinger.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIMergeTutorFinger::Show(bool active, engine::Vector3 cell1Pos, engine::Vector3 cell2Pos, float delay) {
    if (!ResetForShow(active) || !active) return;
    engine::Transform* finger = _fingerTransform.get();
    finger->set_localScale(engine::Vector3::one());
    finger->set_position(cell1Pos);
    // The glide's getter and setter test this handle on each call, so a finger destroyed in
    // mid-glide is left alone.
    engine::Ref<engine::Transform> ref(finger);
    _sequence = engine::Tweens::NewSequence();
    _sequence.AppendInterval(delay);
    _sequence.Append(FadeImage(1));
    _sequence.Append(engine::Tweens::To<engine::Vector3>([ref] { return ref ? ref->position() : engine::Vector3{}; },
                                                         [ref](engine::Vector3 p) {
                                                             if (ref) ref->set_position(p);
                                                         },
                                                         cell2Pos, _moveDuration));
    _sequence.Append(FadeImage(0));
    _sequence.AppendInterval(EndPause);
}

UIMergeTutorFinger* UIMergeTutorFinger::Build(engine::GameObject* parent) {
    auto* root = engine::RectTransform::Create("MergeTutorFinger", parent);
    root->set_sizeDelta({120, 120});
    auto* finger = engine::RectTransform::Create("Finger", root->gameObject());
    finger->set_sizeDelta({120, 120});
    // Positions set on the finger place this pivot, not the picture's middle: 36 units along x and
    // 96 along y of the 120 square.
    finger->set_pivot({0.3f, 0.8f});
    auto* image = finger->gameObject()->AddComponent<engine::Image>();
    image->sprite = "tutor_finger_drag";
    image->raycastTarget = false;
    auto* self = root->gameObject()->AddComponent<UIMergeTutorFinger>();
    self->_fingerTransform = finger;
    self->_fingerSprite = image;
    root->gameObject()->SetActive(false);
    return self;
}

}  // namespace game
