#pragma once
// The field screen of one visit: builds the rules object of the current game mode, binds the field
// view, the quest strip, the idle hint and the tutorial to it, opens the popups the rules ask for
// (energy, gems, the shop) when an action lacks a resource, shows the shop button and the
// next-location panel, keeps the session clock, reports the start and end of a field session and
// saves on pause, focus loss and when it goes away. The layout is built by FieldScreen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ETutorialStep.h"
#include "game/screens/ScreenSingleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class FieldController;
class FieldObjectCell;
class GameDataController;
class GameFieldDataController;
class PassiveHintController;
class PlayerDataController;
struct ResourceShortage;
class UIAllQuestButton;
class UIBackPackButton;
class UIFieldController;
class UIGameEventRewardButton;
class UIObjectCell;
class UIObjectInfoPanel;
class UIQuestPanelController;
class UIRewardQueueController;
class UITutorFinger;

class UIGameManager : public ScreenSingleton<UIGameManager> {
public:

    // Set by the builder.
    engine::Ref<UIFieldController> _uiFieldController;
    engine::Ref<UIQuestPanelController> _uiQuestPanelController;
    engine::Ref<UIRewardQueueController> _uiRewardQueueController;
    engine::Ref<UIObjectInfoPanel> _uiObjectInfoPanel;
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<UIGameEventRewardButton> _eventGameRewardsButton;
    engine::Ref<UIAllQuestButton> _uiAllQuestButton;
    std::vector<std::string> _locs_sprites;
    engine::Ref<engine::Image> _nextLocImage;
    engine::Ref<engine::Button> _nextLocationButton;
    engine::Ref<engine::GameObject> _nextLocationPanel;
    engine::Ref<UITutorFinger> _uiTutorFingerToLoc;
    engine::Ref<UITutorFinger> _shopTutorialFinger;
    engine::Ref<engine::GameObject> _chromokeyObject;
    std::vector<engine::Ref<engine::GameObject>> _turnOffUIObjects;

    UIGameManager();
    ~UIGameManager() override;

    UIFieldController* FieldView() const;
    UIQuestPanelController* QuestPanelController() const;
    UIRewardQueueController* RewardQueueController() const;
    UIObjectInfoPanel* ObjectInfoPanel() const;
    FieldController* GetFieldController() const { return _fieldController.get(); }
    PassiveHintController* GetPassiveHintController() const { return _passiveHintController.get(); }
    float CurrentLevelSessionTime() const { return _currentLevelSessionTime; }
    void SetCurrentLevelSessionTime(float value) { _currentLevelSessionTime = value; }
    // The first activation has run (the view shows the field).
    bool Started() const { return _started; }

    // Rewards fly to the field's top bar while the field is played, else to the location's.
    void SetFlyingRewards(EInventoryItem item, int count, engine::Vector3 position);
    void SetActiveShopTutorialFinger(bool active);
    // The view has arrived back on the field.
    void OnSwipeToGame();
    std::string GetSaveString() const;
    void SwitchChromakey();
    void SwitchUIObjects();
    // Stamps the field's last active time, then the throttled save twice (normal and pause
    // limits); the idle hint keeps its count.
    void SaveGameData();

    void OnCreated() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnAfterHide() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // The field screen ends a visit before a mode switch, when destruction would come too late.
    friend class FieldScreen;

    engine::Routine StartedRoutine();
    void OnStarted();
    void CheckNextLocation();
    void CheckTutorialActivation();
    void OnShopButtonClicked();
    void OnNextLocationButtonClicked();
    void RefreshShopButton();
    void OnSelectObject(UIObjectCell* cell);
    void OnObtainObject(FieldObjectCell* cell);
    // The rules lacked energy or gems: the popup that sells them opens.
    void OnResourceShort(const ResourceShortage& shortage);
    void Unsubscribe();
    void DestroyHint();
    // Ends the visit once: the view lets go, the rules stop, the state is saved.
    void Close();

    std::unique_ptr<FieldController> _fieldController;
    std::unique_ptr<PassiveHintController> _passiveHintController;
    float _currentLevelSessionTime = 0;
    ETutorialStep _tutorStep = ETutorialStep::None;
    GameFieldDataController* _gameFieldController = nullptr;

    // What the first activation subscribed to, so destruction removes exactly that.
    GameDataController* _subscribedRoot = nullptr;
    PlayerDataController* _subscribedWallet = nullptr;
    bool _started = false;
    bool _closed = false;
};

}  // namespace game
