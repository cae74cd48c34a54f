#pragma once
// Until the field screen is built, this is the part of it the field model needs: for one visit it
// owns the field rules object of the current game mode, treats taps and drags as the field view
// does (a first tap selects, a second tap on the selected object activates; a drag selects the
// dragged object and drops it through the rules), and saves as the field screen does on pause,
// focus loss, quit and when it goes away. "L4_Gameplay" builds it for the current game mode; the
// game screen shell posts GameEnable once it is in place. Headless play scripts and tests drive it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/EGameMode.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class FieldController;
class FieldObjectCell;

class FieldScreenStandIn : public engine::Component {
public:
    // The open field, or null.
    static FieldScreenStandIn* Instance();

    // The "L4_Gameplay" builder's part: the field of the current game mode, when there is one.
    static void BuildScene(engine::Scene& scene);
    // The same without waiting, for tests whose configuration is already loaded.
    static FieldScreenStandIn* OpenNow(EGameMode gameMode, engine::Scene& scene);

    FieldController* Rules() const { return _fieldController.get(); }
    std::shared_ptr<FieldObjectCell> SelectedObject() const { return _selected.lock(); }

    // One tap on slot (column, row). `what` says what happened, for scripts and logs.
    bool TapCell(int column, int row, std::string& what);
    // A drag of the object at (c1, r1) dropped on slot (c2, r2).
    bool Drag(int c1, int r1, int c2, int r2, std::string& what);

    // The field screen's save: stamps the field's last active time, then the throttled save twice
    // (normal and pause limits).
    void SaveGameData();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Registers the script commands `tap-cell C R` and `drag C1 R1 C2 R2`.
    static void RegisterScriptCommands(engine::Runtime& runtime);

private:
    void Build();
    void Close();

    std::unique_ptr<FieldController> _fieldController;
    std::weak_ptr<FieldObjectCell> _selected;
    bool _closed = false;
};

}  // namespace game
