#pragma once
// What every tutorial finger shares: the moving finger and its picture, the running sequence, and
// the hide (a short fade or at once). Disabling a finger hides it at once.
#include <tuple>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class UIBaseTutorFinger : public engine::Component {
public:
    // Scene references: the moving finger and its picture.
    engine::Ref<engine::Transform> _fingerTransform;
    engine::Ref<engine::Image> _fingerSprite;
    // Press scale of a click; below 0 there is no press.
    float _zoomByClick = -1.f;

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBaseTutorFinger;
        return std::tuple{&T::_fingerTransform, &T::_fingerSprite};
    }

    // The finger as an interface rectangle; null when it is not one.
    virtual engine::RectTransform* FingerTransform() const;
    // On, and its sequence exists and plays.
    virtual bool IsActive() const;
    // Completes the running sequence and switches the finger on or off.
    virtual void Show(bool active);
    virtual void HideFinger(bool immediately);
    void Hide(bool immediately) { HideFinger(immediately); }

    void OnDisable() override;

    const engine::Sequence& CurrentSequence() const { return _sequence; }

protected:
    virtual engine::Tween HideTweener();
    // A fade of the picture to `to` in the fade time, dying with the picture.
    engine::Tween FadeImage(float to) const;
    // Steps shared by every Show: without a picture nothing (false); else the base Show, the picture
    // transparent, the finger at its anchor, the base Show again.
    bool ResetForShow(bool active);

    static constexpr float FadeTime = 0.4f;
    static constexpr float EndPause = 0.5f;

    engine::Sequence _sequence;
};

}  // namespace game
