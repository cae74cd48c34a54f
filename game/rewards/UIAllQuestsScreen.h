#pragma once
// The quests popup: one row per upgrade slot of the current location and one row per active side
// quest, on two switchable panels with count badges.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/screens/UpgradesDictionary.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Runtime;
class Scene;
class Text;
}  // namespace engine

namespace game {

struct BaseQuestItem;
class GameDataController;
class LocationItem;
class LocationUpgradeCell;
template <class T>
class PoolManager;
class QuestDataController;
class UIBouncedRedPimp;
class UITutorFinger;

class UIAllQuestsScreen : public IResourcesPopupScreen<UIAllQuestsScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIAllQuestsScreen", "AllQuestsScreen", 110};
    static constexpr size_t SideCellsCapacity = 15;
    static constexpr float FingerDelay = 0.5f;

    UIAllQuestsScreen();
    ~UIAllQuestsScreen() override;

    // Set by the builder.
    engine::Ref<engine::Text> _upgradeScreenTitle;
    engine::Ref<UIBouncedRedPimp> _locationQuestsNotification;
    engine::Ref<UIBouncedRedPimp> _sideQuestsNotification;
    engine::Ref<engine::GameObject> _locationQuestPanel;
    engine::Ref<engine::GameObject> _sideQuestPanel;
    engine::Ref<engine::Button> _locationQuestsButton;
    engine::Ref<engine::Button> _sideQuestsButton;
    engine::Ref<engine::GameObject> _locationQuestsActiveButtoPanel;
    engine::Ref<engine::GameObject> _SideQuestsActiveButtoPanel;
    UpgradesDictionary _upgradeCells;
    engine::Ref<LocationUpgradeCell> _sideQuestTemplate;
    engine::Ref<engine::RectTransform> _sideQuestParent;
    engine::Ref<UITutorFinger> _questCompleteTutorFinger;
    engine::Ref<engine::GameObject> _closedSidequestsInfoGO;
    engine::Ref<engine::GameObject> _noactiveSidequestsInfoGO;
    engine::Vector2 _quest1PosFinger{};
    engine::Vector2 _quest2PosFinger{};
    engine::Vector2 _quest3PosFinger{};
    engine::Event<bool> onShownEvent;

    using IResourcesPopupScreen::Show;
    // None (-1) opens the quests popup; a slot opens only the single-quest popup of that slot.
    virtual void Show(EUpgradeItem upgradeItem, bool animated, bool force);
    virtual void SetTitleText(const LocationItem* location);
    virtual void UpdateUpgradesProgress(const LocationItem* location);
    virtual void OnCellBuyClicked(LocationUpgradeCell* cell);
    virtual void UpdateAfterBuy(const LocationItem* location);

    void ShowOnlyQuestScreen(EUpgradeItem slot);
    bool TryCompleteQuest(const BaseQuestItem* quest, bool force);
    // Developer tools: completes, forced, the first slot's quest that is not finished.
    void TryCompleteNextQuest();
    void SwitchPanels(bool sideQuests);
    void UpdateSidequestPanels();
    void UpdateNotifications();

    void OnCreated() override;
    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnCloseClick() override;
    void OnDestroyed() override;

    // Read back by tests and the developer tools.
    bool SidePanelSelected() const { return _sidePanelSelected; }
    const std::vector<engine::Ref<LocationUpgradeCell>>& SidequestsCells() const { return _sidequestsCells; }

    // The real screen, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void ShowFinger(engine::Vector2 anchoredPosition);
    void HideFinger();
    void ReturnSideRows();

    std::unique_ptr<PoolManager<LocationUpgradeCell>> _sidequestsPanelsPool;
    std::vector<engine::Ref<LocationUpgradeCell>> _sidequestsCells;
    bool _sidePanelSelected = false;
    QuestDataController* _subscribedQuestProgress = nullptr;
    GameDataController* _subscribedRoot = nullptr;
};

}  // namespace game
