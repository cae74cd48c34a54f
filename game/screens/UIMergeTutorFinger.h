#pragma once
// The merge finger: fades in over one field cell, glides to another, fades out; once.
#include "engine/core/Math.h"
#include "game/screens/EFingerGesture.h"
#include "game/screens/UIBaseTutorFinger.h"

namespace game {

class UIMergeTutorFinger : public engine::ClonableComponent<UIMergeTutorFinger, UIBaseTutorFinger> {
public:
    EFingerGesture _enabledState = EFingerGesture::None;
    float _swipeLength = 1.f;
    float _swipeDuration = 0.5f;
    // The glide from the first cell to the second.
    float _moveDuration = 0.5f;

    using UIBaseTutorFinger::Show;
    // World positions of the two cells.
    virtual void Show(bool active, engine::Vector3 cell1Pos, engine::Vector3 cell2Pos, float delay);

    void OnEnable() override {}  // Empty by design: the merge finger starts only when shown.

    // A finger under `parent`, off, with its picture.
    static UIMergeTutorFinger* Build(engine::GameObject* parent);
};

}  // namespace game
