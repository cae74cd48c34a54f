#pragma once
// The location view's top bar: the wallet's four counters (the field bar's widgets), rewards
// collected while the location is shown flying to them, and the view's buttons: settings, the
// timed-events list (a locked panel counting the quests still needed while no event can be
// listed), the story, the chain album and the starter pack with its remaining time. A strip of
// flowers slides in and out during the camera move into the location.
#include <map>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EAppEvent.h"
#include "game/rewards/EInventoryItem.h"
#include "game/screens/CamerasController.h"

#include <any>
#include <functional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LocationItem;
class LocalizationParamsManager;
class UIBouncedRedPimp;
class UITimer2Parts;
class UITopBarCoins;
class UITopBarEnergy;
class UITopBarExp;
class UITopBarGems;
struct InAppResponse;

enum class ELocationType : int32_t {
    None = 0,
    Simple = 1,
    FreeGame = 3,
    Special_Paris = 1001,
    Special_Zoo = 1002,
    Special_Clinic = 1003
};

class UILocationTopBar : public engine::Component {
public:
    static constexpr float SlideInTime = 0.5f;
    static constexpr float SlideOutTime = 0.75f;
    static constexpr float PurchaseRefreshDelay = 0.1f;

    // Set by the builder.
    CamerasController::ECameraType _cameraType = CamerasController::ECameraType::UI;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _topBarContainer;
    engine::Ref<engine::RectTransform> _hideRightContainer;
    engine::Ref<engine::RectTransform> _hideLeftContainer;
    engine::Vector2 _hiddenRightPos{};
    engine::Vector2 _hiddenPos{};
    engine::Ref<engine::CanvasGroup> _flowersCanvasGroup;
    engine::Ref<engine::RectTransform> _topFlowersContainer;
    engine::Ref<engine::Image> _topFlowersImage;
    engine::Ref<UITopBarCoins> _coins;
    engine::Ref<UITopBarEnergy> _energy;
    engine::Ref<UITopBarGems> _gems;
    engine::Ref<UITopBarExp> _exp;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _gameEventsListButton;
    engine::Ref<engine::GameObject> _lockedGameEventButtonPanel;
    engine::Ref<LocalizationParamsManager> _lockedGameEventQuestCountParam;
    engine::Ref<UIBouncedRedPimp> _gameEventsListButtonNotification;
    engine::Ref<engine::Button> _storyButton;
    engine::Ref<UIBouncedRedPimp> _storyButtonNotification;
    engine::Ref<engine::Button> _collectionButton;
    engine::Ref<UIBouncedRedPimp> _collectionButtonNotification;
    engine::Ref<engine::Button> _starterPackButton;
    engine::Ref<UITimer2Parts> _starterPackTimer;
    engine::Ref<engine::Image> _scoreImage;
    std::map<ELocationType, std::string> _scoreImages;

    // Every fly-in to one of the four counters: (item, count, position, worldPos).
    engine::Event<EInventoryItem, int, engine::Vector3, bool> OnFlyInventoryItem;

    virtual void OnStarted();
    virtual void Initialize(const LocationItem* locationItem);
    virtual void Show(bool animated, std::function<void()> callback);
    virtual void Hide(bool animated, std::function<void()> callback);
    virtual void ShowTopFlowers(bool animated);
    virtual void HideTopFlowers(bool animated);
    virtual void OnSettingsButtonClick();
    virtual void OnGameEventsListScreenButtonClick();
    virtual void OnStoryScreenButtonClick();
    virtual void OnCollectionScreenButtonClick();
    virtual void OnDestroyed();
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();

    // Coins, gems, energy and experience fly to their counter; other kinds do nothing. Without
    // `worldPos` the position is a screen point seen through the bar's camera.
    void FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos);
    void CheckEventListButton();
    void CheckNotifButtons();
    void OnPurchaseSucceed(const InAppResponse& response);
    void OnGameEventHandler(EAppEvent event, const std::any& data);

    // The bar shows and takes taps.
    bool IsShown() const;

    void Start() override { OnStarted(); }
    void Update() override;
    void OnDisable() override { UnsubscribeEvents(); }
    void OnDestroy() override { OnDestroyed(); }

    // The bar under `parent` (a canvas filling the screen).
    static UILocationTopBar* Build(engine::GameObject* parent);

private:
    void OpenStarterPack();
    void SetGroup(engine::CanvasGroup* group, bool visible, bool interactable);

    engine::Sequence _panelSequence;
    engine::Sequence _flowersSequence;
    bool _subscribed = false;
};

}  // namespace game

ENGINE_ENUM(game::ELocationType, None, Simple, FreeGame, Special_Paris, Special_Zoo, Special_Clinic)
