#pragma once
// The drag settler for the toolkit's scroll view.
#include "game/core/IScrollConflictManager.h"

namespace game {

class ScrollConflictManager : public IScrollConflictManager<engine::ScrollRect> {
public:
    void GetScrollRect() override {
        _myScrollRect = GetComponent<engine::ScrollRect>();
        _myScrollDirection = DetectDirection(_myScrollRect.get());
    }
};

}  // namespace game
