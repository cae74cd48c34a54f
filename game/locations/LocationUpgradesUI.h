#pragma once
// An older popup of the location's upgrade rows, complete but opened by nothing in the game (the
// quests popup plays its part): the location's name, a row per slot, and the single-quest popup
// from a row's button.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/screens/UpgradesDictionary.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct BaseQuestItem;
class LocationItem;
class LocationUpgradeCell;
class UITutorFinger;

class LocationUpgradesUI : public IResourcesPopupScreen<LocationUpgradesUI> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/LocationUpgradesUI", "LocationUpgradesUI", 110};
    static constexpr float FingerDelay = 0.5f;

    // Set by the builder.
    engine::Ref<engine::Text> _upgradeScreenTitle;
    UpgradesDictionary _upgradeCells;
    engine::Ref<UITutorFinger> _questCompleteTutorFinger;
    engine::Vector2 _quest1PosFinger{};
    engine::Vector2 _quest2PosFinger{};
    engine::Vector2 _quest3PosFinger{};
    engine::Event<bool> onShownEvent;

    using IResourcesPopupScreen::Show;
    // A slot other than None opens only that slot's quest.
    virtual void Show(EUpgradeItem slot, bool animated, bool force);
    virtual void SetTitleText(const LocationItem* location);
    virtual void UpdateUpgradesProgress(const LocationItem* location);
    virtual void OnCellBuyClicked(LocationUpgradeCell* row);
    virtual void UpdateAfterBuy(const LocationItem* location);

    void ShowOnlyQuestScreen(EUpgradeItem slot);
    bool TryCompleteQuest(LocationUpgradeCell* row, bool force);
    bool TryCompleteQuest(const BaseQuestItem* quest, EUpgradeItem slot, bool force);
    // Developer use: the first unfinished slot's quest, forced.
    void TryCompleteNextQuest();

    void OnStarted() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnCloseClick() override;

    // The real popup, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void HideFinger();
};

}  // namespace game
