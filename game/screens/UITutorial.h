#pragma once
// The field's finger overlay: the merge finger, the field click finger, the interface click finger
// and the swipe finger, placed by field position or by a control's place. The fingers take no
// input, so a tap on a pointed cell reaches the field. It is what the tutorial controller points
// with (ITutorialView) while the field screen exists.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/rewards/ITutorialView.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIFieldController;
class UIMergeTutorFinger;
class UITutorFinger;

class UITutorial : public SceneComponentSingleton<UITutorial>, public ITutorialView {
public:
    using Cells = std::vector<std::pair<int, int>>;

    // Scene references, set by the field screen's builder.
    engine::Ref<UIFieldController> _uiFieldController;
    engine::Ref<UIMergeTutorFinger> _mergeFinger;
    engine::Ref<UITutorFinger> _clickFinger;
    engine::Ref<UITutorFinger> _clickUIFinger;
    engine::Ref<UITutorFinger> _swipeFinger;

    bool IsMergeFingerActive() const override;
    bool IsClickFingerActive() const override;
    bool IsClickUIFingerActive() const override;
    void HideMergeFinger() override;
    void HideClickFinger(bool immediatly) override;
    void HideUIClickFinger(bool immediatly) override;
    void ShowFingerSwipeToLoc() override;

    // Click fingers: the interface finger when `ui`, else the field's; without `repeat`, a finger on
    // an interface control loops and one on a field cell plays once.
    void ShowClickOnobject(FieldObjectCell* object, bool ui);
    void ShowClickOnobject(UIObjectCell* cell, bool ui);
    void ShowClickOnobject(FieldObjectCell* object, bool ui, bool repeat);
    void ShowClickOnobject(UIObjectCell* cell, bool ui, bool repeat);
    void ShowClickOnobject(engine::Vector3 position, bool ui);
    void ShowClickOnobject(engine::Vector3 position, bool ui, bool repeat);
    void ShowMergeFinger(int col1, int row1, int col2, int row2);
    void ShowMergeFinger(UIObjectCell* cell1, UIObjectCell* cell2);
    void ShowMergeFinger(FieldObjectCell* cell1, FieldObjectCell* cell2) override;
    void ShowClickFinger(UIObjectCell* cell);

    // ITutorialView, beyond the fingers.
    void ShowMergeFingerOnHintPair() override;
    bool HintUpdateCells(const std::string& id) override;
    void ShowClickOnObject(FieldObjectCell* object, bool ui, bool repeat) override;
    void ShowClickOnControl(ETutorialControl control, bool repeat) override;
    FieldObjectCell* SelectedObject() const override;
    FieldObjectCell* ObjectOf(UIObjectCell* view) const override;
    void SetActiveBackpack(bool active) override;
    void SetActiveShopTutorialFinger(bool active) override;
    void CheckRewardQueueFinger() override;

    // The cells each finger was last placed on (a merge finger's first cell, then its second).
    const Cells& MergeCells() const { return _mergeCells; }
    const Cells& ClickCells() const { return _clickCells; }
    const Cells& ClickUICells() const { return _clickUICells; }

    void OnWake() override;
    void OnDestroyed() override;
    void Start() override;

    // The overlay over the whole of `parent`, with its three fingers; the swipe finger is the
    // field screen's own, on the location button.
    static UITutorial* Build(engine::GameObject* parent, UIFieldController* field, UITutorFinger* swipeFinger);

private:
    void PlaceClickFinger(UITutorFinger* finger, engine::Vector3 position, bool repeat);
    // The world position, on the field's canvas, of a control on any canvas.
    bool ControlPosition(engine::RectTransform* control, engine::Vector3& world) const;

    Cells _mergeCells;
    Cells _clickCells;
    Cells _clickUICells;
};

}  // namespace game
