#pragma once
// What the tutorial asks of the field screen: its fingers, the idle hint's pair search, the selected
// object, the backpack switch, the shop button's finger and the reward strip's finger. The field's
// finger overlay answers it; without one (no field screen) the tutorial points at nothing.
#include <string>

namespace game {

class FieldObjectCell;
class UIObjectCell;

// The interface controls a finger may point at.
enum class ETutorialControl { InfoPanelOpenButton, InfoPanelGemButton, TopBarExperience };

class ITutorialView {
public:
    virtual ~ITutorialView() = default;

    virtual bool IsMergeFingerActive() const = 0;
    virtual bool IsClickFingerActive() const = 0;
    virtual bool IsClickUIFingerActive() const = 0;
    virtual void HideMergeFinger() = 0;
    virtual void HideClickFinger(bool immediately) = 0;
    virtual void HideUIClickFinger(bool immediately) = 0;
    virtual void ShowFingerSwipeToLoc() = 0;
    // The merge finger from the view of `from` to the view of `to`, when both have one.
    virtual void ShowMergeFinger(FieldObjectCell* from, FieldObjectCell* to) = 0;
    // The merge finger over the idle hint's current pair, from its second cell to its first.
    virtual void ShowMergeFingerOnHintPair() = 0;
    // The idle hint looks again for a pair (of `id` only, unless empty); true when it found one.
    virtual bool HintUpdateCells(const std::string& id) = 0;
    // A click finger on the object's cell: the interface finger when `ui`, else the field's.
    virtual void ShowClickOnObject(FieldObjectCell* object, bool ui, bool repeat) = 0;
    // The interface click finger on a control.
    virtual void ShowClickOnControl(ETutorialControl control, bool repeat) = 0;
    virtual FieldObjectCell* SelectedObject() const = 0;
    virtual FieldObjectCell* ObjectOf(UIObjectCell* view) const = 0;
    virtual void SetActiveBackpack(bool active) = 0;
    virtual void SetActiveShopTutorialFinger(bool active) = 0;
    virtual void CheckRewardQueueFinger() = 0;
};

}  // namespace game
