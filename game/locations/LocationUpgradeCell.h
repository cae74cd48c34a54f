#pragma once
// One row of the quests popup: an upgrade slot of the current location (its picture, four stars
// for its progress, the objects its next quest needs with a mark on each one owned, and a button
// that opens the quest, lit when it can be completed now, or a greyed one while it is not
// available), or a side quest.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AnimatorEventReceiver;
struct BaseQuestItem;
struct SideQuestModel;
class UIUpgradesObjectCell;

class LocationUpgradeCell : public engine::ClonableComponent<LocationUpgradeCell> {
public:
    static constexpr float IncreasedBackFactor = 1.2f;
    static constexpr int Stars = 4;
    static constexpr int ObjectCells = 3;
    // The row's size and its button's, in 1080x1920 reference units.
    static constexpr engine::Vector2 RowSize{920, 250};
    static constexpr engine::Vector2 RowButtonSize{230, 100};

    LocationUpgradeCell() = default;
    // A copy (a pooled row) takes the layout and starts with no listeners and no quest.
    LocationUpgradeCell(const LocationUpgradeCell& o);

    EUpgradeItem UpgradeItem{};
    std::string Id;

    // Set by the layout builder.
    std::vector<engine::Ref<engine::GameObject>> _activeStars;
    std::vector<engine::Ref<engine::GameObject>> _inactiveStars;
    engine::Ref<engine::RectTransform> _backRectTransform;
    float _backDefaultHigh = 256.4f;
    engine::Ref<engine::Image> _upgradeIcon;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::GameObject> _objectsPanel;
    engine::Ref<engine::GameObject> _doneTextPanel;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::GameObject> _activeButtonImage;
    engine::Ref<engine::GameObject> _inActiveButtonImage;
    engine::Ref<engine::Text> _locButton;
    engine::Ref<engine::GameObject> _glowObject;
    engine::Ref<engine::GameObject> _unavailableButton;
    std::vector<engine::Ref<engine::RectTransform>> _buyButtonEffects;
    engine::Ref<engine::Animator> _buttonAnimator;
    engine::Ref<AnimatorEventReceiver> _buttonAnimatorEventReceiver;
    std::vector<engine::Ref<UIUpgradesObjectCell>> _objectCells;

    engine::Event<LocationUpgradeCell*> onBuyButtonClicked;

    // Fills the row with the current location's quest for the slot at the state clamped to 0..3.
    void SetLocationQuestState(const std::string& icon, EUpgradeState state, EUpgradeItem slot);
    void SetSideQuestState(const SideQuestModel* quest, bool increaseBack);
    void UpdateButtonState();

    bool PreviousCompleteState() const { return _previousCompleteState; }
    const BaseQuestItem* QuestItemModel() const { return _questItemModel; }
    engine::Button* BuyButton() const;
    const std::string& ButtonTerm() const { return _buttonTerm; }
    // Read back by tests: the lit stars and the shown object cells.
    int LitStars() const;
    std::vector<UIUpgradesObjectCell*> ShownObjectCells() const;

    void Start() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = LocationUpgradeCell;
        return std::tuple{&T::_backRectTransform, &T::_upgradeIcon, &T::_titleText, &T::_objectsPanel,
                          &T::_doneTextPanel, &T::_buyButton, &T::_activeButtonImage, &T::_inActiveButtonImage,
                          &T::_locButton, &T::_glowObject, &T::_unavailableButton, &T::_activeStars,
                          &T::_inactiveStars, &T::_buyButtonEffects, &T::_buttonAnimator,
                          &T::_buttonAnimatorEventReceiver, &T::_objectCells};
    }

    // A row of the popups' layout: background, slot icon, title, stars, the objects panel with its
    // cells, the done panel and the button with its two looks, glow and the greyed stand-in.
    static LocationUpgradeCell* BuildRow(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                         engine::Vector2 pos);

private:
    void SetReady(bool ready);
    void ShowObjects(const BaseQuestItem* quest, bool withActive, bool active);

    bool _previousCompleteState = false;
    const BaseQuestItem* _questItemModel = nullptr;
    std::string _buttonTerm;
};

}  // namespace game
