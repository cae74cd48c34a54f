#pragma once
// Stand-in: one row of the quests popup: an upgrade slot of the current location (or a side quest),
// the quest it asks for and a button that opens it; what the popup reads and calls. The row's full
// look (stars, object cells, button animation) comes with the location view.
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct BaseQuestItem;
struct SideQuestModel;

class LocationUpgradeCell : public engine::ClonableComponent<LocationUpgradeCell> {
public:
    static constexpr float IncreasedBackFactor = 1.2f;

    LocationUpgradeCell() = default;
    // A copy (a pooled row) takes the layout and starts with no listeners and no quest.
    LocationUpgradeCell(const LocationUpgradeCell& o);

    EUpgradeItem UpgradeItem{};
    std::string Id;

    // Set by the layout builder.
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

    engine::Event<LocationUpgradeCell*> onBuyButtonClicked;

    // Fills the row with the current location's quest for the slot at the state clamped to 0..3.
    void SetLocationQuestState(const std::string& icon, EUpgradeState state, EUpgradeItem slot);
    void SetSideQuestState(const SideQuestModel* quest, bool increaseBack);
    void UpdateButtonState();

    bool PreviousCompleteState() const { return _previousCompleteState; }
    const BaseQuestItem* QuestItemModel() const { return _questItemModel; }
    engine::Button* BuyButton() const;
    const std::string& ButtonTerm() const { return _buttonTerm; }

    void Start() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = LocationUpgradeCell;
        return std::tuple{&T::_backRectTransform, &T::_upgradeIcon, &T::_titleText, &T::_objectsPanel,
                          &T::_doneTextPanel, &T::_buyButton, &T::_activeButtonImage, &T::_inActiveButtonImage,
                          &T::_locButton, &T::_glowObject, &T::_unavailableButton};
    }

private:
    void SetReady(bool ready);

    bool _previousCompleteState = false;
    const BaseQuestItem* _questItemModel = nullptr;
    std::string _buttonTerm;
};

}  // namespace game
