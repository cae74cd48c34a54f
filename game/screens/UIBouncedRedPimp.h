#pragma once
// The red notification badge: fades in, jumps up, then bounces without end until hidden. Its two
// sequences are built on the first show and reused (paused and restarted) afterwards.
#include <tuple>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class UIBouncedRedPimp : public engine::ClonableComponent<UIBouncedRedPimp> {
public:
    engine::Ref<engine::RectTransform> _notificationMoveRectTransform;
    engine::Ref<engine::CanvasGroup> _notificationCanvasGroup;
    bool _setTextCount = false;
    engine::Ref<engine::Text> _notificationText;  // optional
    bool _startOnEnable = false;

    UIBouncedRedPimp() = default;
    // A copy builds its own sequences.
    UIBouncedRedPimp(const UIBouncedRedPimp& other);

    void OnEnable() override;
    void OnDestroy() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBouncedRedPimp;
        return std::tuple{&T::_notificationMoveRectTransform, &T::_notificationCanvasGroup, &T::_notificationText};
    }

    // A count of 0 or less keeps the text as it was.
    void Show(int count);
    void Hide();
    void SetActive(bool active, int count);
    // Drops both sequences and shows again with 1.
    void ResetAnim();

    // A hidden badge (red circle with a count label) of `size` at `pos` in `parent`.
    static UIBouncedRedPimp* Build(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 pos,
                                   float size = 56, bool setTextCount = true);

    // For tests and the developer tools.
    const engine::Sequence& AppearSequence() const { return _notif1Sequence; }
    const engine::Sequence& BounceSequence() const { return _notif2Sequence; }

private:
    void BuildSequences();
    bool SequencesExist() const { return _notif1Sequence.IsActive() && _notif2Sequence.IsActive(); }

    engine::Sequence _notif1Sequence;
    engine::Sequence _notif2Sequence;
};

}  // namespace game
