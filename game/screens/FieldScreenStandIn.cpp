/*
 * Plays a field visit without views. Awake puts the component in a slot kept per runtime and
 * builds the rules object from the data of the current game mode, so that mode has to be set up
 * before the component is added. Taps and drags then work on the rules directly, with a weak
 * reference as the selection. The script commands find the open field through the slot, and Close
 * ends the visit by resetting the rules, saving and letting them go.
 */
#include "game/screens/FieldScreenStandIn.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/script/ScriptCommands.h"
#include "game/core/TimeController.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"

namespace game {

namespace {

struct Slot {
    engine::Ref<FieldScreenStandIn> instance;
};
// The slot belongs to the current runtime, so two runtimes in one process each have their own open
// field.
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

struct CellArgs {
    int column = 0, row = 0;
};
struct DragArgs {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

// Both ends of the range are accepted, so the highest column is Columns - 1, not Columns. The
// letter passed along tells the parser which coordinate the word stands for.
std::optional<int> Coord(const std::string& word, bool column, std::string& error) {
    auto v = engine::ScriptCommands::Integer(word, column ? "C" : "R", 0,
                                             column ? GameFieldDataController::Columns - 1 : GameFieldDataController::Rows - 1,
                                             error);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

engine::ScriptResult NoField() {
    return engine::ScriptResult::Fail("no field is open (the game has not started yet: add a wait before it)");
}

}  // namespace

FieldScreenStandIn* FieldScreenStandIn::Instance() { return TheSlot().instance.get(); }

void FieldScreenStandIn::BuildScene(engine::Scene& scene) {
    if (!GameDataController::HasInstance()) {
        engine::Log::Error("FieldScreenStandIn -> BuildScene -> no game mode is set up");
        return;
    }
    engine::GameObject::CreateInScene("FieldScreen", scene)->AddComponent<FieldScreenStandIn>();
}

FieldScreenStandIn* FieldScreenStandIn::OpenNow(EGameMode gameMode, engine::Scene& scene) {
    // The old visit ends (and saves) before the mode switch, as the field screen closes first.
    if (auto* open = Instance()) {
        // Close is called by hand so that the save happens before the mode switch, whenever
        // Destroy takes effect. The later OnDestroy finds _closed set and does nothing.
        open->Close();
        engine::GameObject::Destroy(open->gameObject());
    }
    GameDataController::InitGameDataWithGameMode(gameMode);
    // Setting up the mode can leave no game state behind; the old field is already closed by then,
    // so the caller gets null and no field is open.
    if (!GameDataController::HasInstance()) {
        engine::Log::Error("FieldScreenStandIn -> OpenNow -> no game state for '{0}'", engine::EnumToString(gameMode));
        return nullptr;
    }
    return engine::GameObject::CreateInScene("FieldScreen", scene)->AddComponent<FieldScreenStandIn>();
}

void FieldScreenStandIn::Awake() {
    // The slot is filled before Build runs, so Instance() returns this component even when Build
    // gives up; Rules() is null in that case and taps and drags answer "no field".
    TheSlot().instance = engine::Ref<FieldScreenStandIn>(this);
    Build();
}

void FieldScreenStandIn::Build() {
    // The field screen builds its rules object from the current mode's parts when it is created.
    auto* store = GameDataController::GameFieldDataController();
    auto* backpack = GameDataController::BackpackDataController();
    auto* bundle = GameDataController::GameConfigModel();
    // Only the field store and the configuration are required. A null backpack does not stop the
    // build and is handed to the rules as it is.
    if (!store || !bundle) {
        engine::Log::Error("FieldScreenStandIn -> Build -> the current game mode has no field");
        return;
    }
    _fieldController = std::make_unique<FieldController>(store, backpack, bundle);
}

bool FieldScreenStandIn::TapCell(int column, int row, std::string& what) {
    if (!_fieldController) {
        what = "no field";
        return false;
    }
    auto* store = _fieldController->GameFieldDataController();
    auto cell = store ? store->GetObject(column, row) : nullptr;
    if (!cell) {
        what = "empty slot";
        return false;
    }
    // This test comes before the availability test, so an object that is already selected goes to
    // the rules even if it has become unavailable since. An expired selection locks to null and
    // cannot match, as `cell` is not null here. True means that the activation was tried.
    if (_selected.lock() == cell) {
        _fieldController->TryActivateFieldObject(cell.get());
        what = "activate " + cell->Id;
        return true;
    }
    // A refused tap leaves the earlier selection as it was.
    if (!cell->Available) {
        what = "unavailable " + cell->Id;
        return false;
    }
    _selected = cell;
    what = "select " + cell->Id;
    return true;
}

bool FieldScreenStandIn::Drag(int c1, int r1, int c2, int r2, std::string& what) {
    if (!_fieldController) {
        what = "no field";
        return false;
    }
    auto* store = _fieldController->GameFieldDataController();
    auto cell = store ? store->GetObject(c1, r1) : nullptr;
    if (!cell) {
        what = "empty slot";
        return false;
    }
    // Only an active and available object can be picked up.
    if (!cell->ActiveAndAvailbale()) {
        what = "not draggable " + cell->Id;
        return false;
    }
    // The dragged object becomes the selection before the rules run, so it stays selected when the
    // drop does not end in a merge.
    _selected = cell;
    FieldObjectCell* merged = nullptr;
    _fieldController->TryPutObjectInCell({c2, r2}, cell.get(), merged);
    if (merged) {
        // The rules hand back a raw pointer, while the selection needs the store's shared one, so
        // the absorbing object is looked up again by its own slot. Without a merge `merged` stays
        // null and the text is "drop", wherever the object ended up.
        _selected = store->GetObject(merged->Collumn(), merged->Row());
        what = "merge into " + merged->Id;
    } else {
        what = "drop " + cell->Id;
    }
    return true;
}

void FieldScreenStandIn::SaveGameData() {
    auto* store = GameDataController::GameFieldDataController();
    if (!store) return;
    store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(false);
    // The time is stamped again so that the second save carries the moment of its own call.
    store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(true);
}

void FieldScreenStandIn::OnApplicationPause(bool paused) {
    // Without a rules object there is nothing to save: either Build gave up or Close has already
    // saved and released it.
    if (paused && _fieldController) SaveGameData();
}

void FieldScreenStandIn::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && _fieldController) SaveGameData();
}

void FieldScreenStandIn::OnApplicationQuit() { Close(); }

void FieldScreenStandIn::OnDestroy() { Close(); }

// Quit and destruction both end here, and the first call wins. The slot is cleared only if it
// still holds this component, so a newer field stays registered. Reset comes before the save,
// which therefore stores the state Reset leaves, and the rules object is released last.
void FieldScreenStandIn::Close() {
    if (_closed) return;
    _closed = true;
    if (TheSlot().instance.get() == this) TheSlot().instance = {};
    if (!_fieldController) return;
    _fieldController->Reset();
    SaveGameData();
    _fieldController.reset();
}

void FieldScreenStandIn::RegisterScriptCommands(engine::Runtime& runtime) {
    auto& commands = engine::ScriptCommands::Of(runtime);
    commands.Register<CellArgs>(
        "tap-cell", "tap-cell C R",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<CellArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 2, e)) return std::nullopt;
            auto c = Coord(w[0], true, e);
            // The row is parsed only after a good column, so the error text of the first bad word
            // is the one reported.
            auto r = c ? Coord(w[1], false, e) : std::nullopt;
            if (!c || !r) return std::nullopt;
            return CellArgs{*c, *r};
        },
        [](engine::ScriptContext&, const CellArgs& a) {
            auto* field = Instance();
            if (!field) return NoField();
            std::string what;
            // The result is not checked: a refused tap is only logged and the script goes on. Just
            // a missing field fails the command.
            field->TapCell(a.column, a.row, what);
            engine::Log::Info("Script -> tap-cell {0} {1} -> {2}", a.column, a.row, what);
            return engine::ScriptResult::Next();
        });
    commands.Register<DragArgs>(
        "drag", "drag C1 R1 C2 R2",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<DragArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 4, e)) return std::nullopt;
            DragArgs a;
            int* out[] = {&a.c1, &a.r1, &a.c2, &a.r2};
            for (int i = 0; i < 4; ++i) {
                // Even positions are columns and odd ones rows, so "drag 1 2 3 4" gives c1 = 1, r1
                // = 2, c2 = 3 and r2 = 4, each checked against its own range.
                auto v = Coord(w[static_cast<size_t>(i)], i % 2 == 0, e);
                if (!v) return std::nullopt;
                *out[i] = *v;
            }
            return a;
        },
        [](engine::ScriptContext&, const DragArgs& a) {
            auto* field = Instance();
            if (!field) return NoField();
            std::string what;
            field->Drag(a.c1, a.r1, a.c2, a.r2, what);
            engine::Log::Info("Script -> drag {0} {1} {2} {3} -> {4}", a.c1, a.r1, a.c2, a.r2, what);
            return engine::ScriptResult::Next();
        });
}

}  // namespace game
