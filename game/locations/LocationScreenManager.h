#pragma once
// Stand-in: the location screen's manager, as far as the game shell's loader drives it: it places
// the current location's scene object under the location parent of "L3_Location" and, once the
// field is loaded, marks the field view current. The location view itself comes with its screen.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeItem.h"

namespace game {

class LocationItem;

class LocationScreenManager : public SceneComponentSingleton<LocationScreenManager> {
public:
    using Action = std::function<void()>;

    // Where location objects go; set by the scene's builder.
    engine::Ref<engine::GameObject> _locationParent;

    // Places the location's object under the parent and calls back. Answers false (and never calls
    // back) when there is no parent or no location.
    bool LoadLocation(LocationItem* locationItem, bool sync, Action callback);
    void Initialize();

    engine::GameObject* LocationObject() const { return _locationObject.get(); }
    bool IsFieldViewCurrent() const { return _fieldViewCurrent; }

    // Whether there is a location view to move to. None is built yet, so the game shell keeps the
    // player on the field; tests stand one in to drive the whole switch.
    bool HasLocationView() const { return _hasLocationView; }
    void SetHasLocationView(bool value) { _hasLocationView = value; }

    // Moves the view to the location: `initCallback` once the location is prepared, then
    // `finishCallback` when it is shown. A request while a move to the location runs, or without a
    // location view, is dropped and calls nothing back.
    void SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool async, Action initCallback,
                                Action finishCallback, EUpgradeItem questItemOpen);
    // Moves the view back to the field, then `callback`.
    void SwitchToGameScreen(bool animated, Action callback);

    bool IsSwitchingScreen() const { return _isSwitchingScreen; }
    bool IsGameScreen() const { return _isGameScreen; }
    // What the last accepted move to the location asked to open.
    bool LastAnimated() const { return _lastAnimated; }
    bool LastCanOpenUpgrades() const { return _lastCanOpenUpgrades; }
    EUpgradeItem LastOpenQuestItem() const { return _lastOpenQuestItem; }

    static void BuildScene(engine::Scene& scene);

private:
    engine::Routine SwitchToLocationRoutine(Action initCallback, Action finishCallback);
    engine::Routine SwitchToGameRoutine(Action callback);

    engine::Ref<engine::GameObject> _locationObject;
    bool _fieldViewCurrent = false;
    bool _hasLocationView = false;
    bool _isSwitchingScreen = false;
    bool _isGameScreen = true;
    bool _switchToLocationRunning = false;
    bool _lastAnimated = false;
    bool _lastCanOpenUpgrades = false;
    EUpgradeItem _lastOpenQuestItem = EUpgradeItem::None;
};

}  // namespace game
