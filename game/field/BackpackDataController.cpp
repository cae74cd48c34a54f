/*
 * Keeps the objects stored in the backpack, its capacity and the moves between it and the field.
 * Initialize must run first: it takes the cells from the save, gives them their configuration rows
 * and works out the capacity. After that, objects enter through AddObject and leave through Take,
 * with events telling listeners about additions and removals. Capacity lives in the preferences,
 * apart from the saved objects, so the two are reconciled on loading.
 */
#include "game/field/BackpackDataController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackSaveModel.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialData.h"

namespace game {

namespace {
constexpr size_t InitialRoom = 50;
}

BackpackDataController::BackpackDataController() { _objects.reserve(InitialRoom); }

// The store and config pointers are kept for later calls and must outlive their use here; the save
// model is only read during this call. It may be null, which gives an empty backpack.
void BackpackDataController::Initialize(const BackpackSaveModel* saveModel, GameFieldDataController* store,
                                        const BackpackConfig* config, const ObjectsConfig* objectsConfig) {
    _backpackConfig = config;
    _gameFieldDataController = store;
    _objects.clear();
    _objects.reserve(InitialRoom);
    if (saveModel) {
        for (const auto& cell : saveModel->BackpackObjects) {
            if (!cell) continue;
            // Objects without a configuration row are skipped, since the rest of the game needs
            // their model. Without an objects config this applies to every saved cell.
            const ObjectItemModel* row = objectsConfig ? objectsConfig->GetObjectItemById(cell->Id) : nullptr;
            if (!row) {
                engine::Log::Error("BackpackDataController -> Initialize -> unknown object '{0}' left out of play",
                                   cell->ToString());
                continue;
            }
            cell->SetModel(row);
            // Both coordinates are -1 for an object that is not on the field. The qualified call
            // below runs the base class version directly, bypassing any override.
            if (cell->Collumn() != -1 || cell->Row() != -1) {
                engine::Log::Error("BackpackDataController -> Initialize -> position of '{0}' cleared",
                                   cell->ToString());
                cell->BaseObjectCellData::ChangePostition(-1, -1, false);
            }
            _objects.push_back(cell);
        }
    }
    const int defaultCapacity = config ? config->DefaultCapacity() : 0;
    // Used when no capacity is stored. With a default of 10 and 14 saved objects the fallback is
    // 14, so a missing value does not by itself push objects out.
    const int fallback = std::max(defaultCapacity, static_cast<int>(_objects.size()));
    const int stored = PrefsManager::GetInt(EPrefsKey::backpack_capacity, fallback);
    // The free cells are owned whatever an older or damaged value says.
    BackpackCapacity = config ? config->NormalizeCapacity(stored) : std::max(stored, 0);
    if (BackpackCapacity != stored)
        engine::Log::Error("BackpackDataController -> Initialize -> stored capacity '{0}' read as '{1}'", stored,
                           BackpackCapacity);
    _displaced.clear();
    if (static_cast<int>(_objects.size()) > BackpackCapacity) {
        engine::Log::Error("BackpackDataController -> Initialize -> '{0}' saved objects for '{1}' cells, the rest displaced",
                           _objects.size(), BackpackCapacity);
        // The overflow is set aside rather than dropped: with 12 objects and 10 cells, the first
        // 10 stay and the last 2 go to _displaced, in their saved order.
        _displaced.assign(_objects.begin() + BackpackCapacity, _objects.end());
        _objects.resize(BackpackCapacity);
    }
}

// An empty backpack accepts its first object only once the backpack tutorial step is done.
// AddObject checks just for null and room, so this tutorial rule has to be asked for here.
bool BackpackDataController::CanAddObject() const {
    if (static_cast<int>(_objects.size()) >= BackpackCapacity) return false;
    if (_objects.empty()) return TutorialData::IsDoneTutorialStep(ETutorialStep::S11_backpack);
    return true;
}

bool BackpackDataController::AddObject(const CellPtr& obj) {
    if (!obj || static_cast<int>(_objects.size()) >= BackpackCapacity) return false;
    _objects.push_back(obj);
    // Raised after the object is in the list, so listeners that read the backpack find it there.
    OnAddObject(obj.get());
    AnalyticsController::TrackBackpackAction("put", obj->Id, EAnalyticsFlags::AppMetrica);
    return true;
}

BackpackDataController::CellPtr BackpackDataController::Take(FieldObjectCell* obj) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [obj](const CellPtr& c) { return c.get() == obj; });
    if (it == _objects.end()) return nullptr;
    // Copied before the erase, so the object stays alive for the caller even if the list held the
    // last owner. Null means it was not here. No event is raised; that is left to the callers.
    CellPtr keep = *it;
    _objects.erase(it);
    return keep;
}

// Lets the field choose the cell. The object leaves the backpack only after the field has accepted
// it, so a refusal keeps it in the list.
void BackpackDataController::MoveObjectOnField(FieldObjectCell* obj) {
    if (!obj || !_gameFieldDataController || !_gameFieldDataController->CheckPosibilityToAddObject()) return;
    auto it = std::find_if(_objects.begin(), _objects.end(), [obj](const CellPtr& c) { return c.get() == obj; });
    if (it == _objects.end()) {
        engine::Log::Error("BackpackDataController -> MoveObjectOnField -> '{0}' is not in the backpack",
                           obj->ToString());
        return;
    }
    // This owning copy keeps obj valid through the removal, the event and the analytics call
    // below.
    CellPtr cell = *it;
    cell->Release();
    if (!_gameFieldDataController->TryAddObjectOnField(cell)) {
        engine::Log::Error("BackpackDataController -> MoveObjectOnField -> some thing wrong");
        return;
    }
    Take(obj);
    OnRemoveObject(obj);
    AnalyticsController::TrackBackpackAction("take", obj->Id, EAnalyticsFlags::AppMetrica);
}

// Same order of steps as the move above, but to a given cell, which must be free, and with the
// outcome returned to the caller.
bool BackpackDataController::MoveObjectOnField(FieldObjectCell* obj, std::pair<int, int> index) {
    if (!obj || !_gameFieldDataController || !_gameFieldDataController->IsCellFreeAtIndex(index.first, index.second))
        return false;
    auto it = std::find_if(_objects.begin(), _objects.end(), [obj](const CellPtr& c) { return c.get() == obj; });
    if (it == _objects.end()) {
        engine::Log::Error("BackpackDataController -> MoveObjectOnField -> '{0}' is not in the backpack",
                           obj->ToString());
        return false;
    }
    CellPtr cell = *it;
    cell->Release();
    if (!_gameFieldDataController->TryAddObjectOnField(cell, index)) {
        engine::Log::Error("BackpackDataController -> MoveObjectOnField -> some thing wrong");
        return false;
    }
    Take(obj);
    OnRemoveObject(obj);
    AnalyticsController::TrackBackpackAction("take", obj->Id, EAnalyticsFlags::AppMetrica);
    return true;
}

bool BackpackDataController::IsObjectActiveInBackPack(const std::string& id) const {
    return std::any_of(_objects.begin(), _objects.end(),
                       [&id](const CellPtr& c) { return c && c->Id == id && c->CanBeUsedForQuest(); });
}

// Counts and marks in one pass, using the same test as IsObjectActiveInBackPack. The marks stay
// until ClearMarks; earlier marks on other ids are not touched.
int BackpackDataController::CountObjectActiveAndMark(const std::string& id) {
    int count = 0;
    for (const auto& c : _objects) {
        if (!c || c->Id != id || !c->CanBeUsedForQuest()) continue;
        ++count;
        c->SetMark(true);
    }
    return count;
}

// Returns the first match in list order, or null. The test is ActiveAndAvailbale, not the quest
// test used by the two methods above. The backpack keeps ownership of the result.
FieldObjectCell* BackpackDataController::FindObject(const std::string& id) const {
    for (const auto& c : _objects)
        if (c && c->Id == id && c->ActiveAndAvailbale()) return c.get();
    return nullptr;
}

// Unlike a move to the field, this sends no analytics action.
void BackpackDataController::RemoveObjectByQuest(FieldObjectCell* obj) {
    if (!obj) return;
    // Kept alive until the listeners have heard of it.
    CellPtr keep = Take(obj);
    if (!keep)
        engine::Log::Error("BackpackDataController -> RemoveObjectByQuest -> '{0}' is not in the backpack",
                           obj->ToString());
    OnRemoveObject(obj);
}

void BackpackDataController::ClearMarks() {
    for (const auto& c : _objects)
        if (c) c->SetMark(false);
}

bool BackpackDataController::CanBuyCell() const {
    return _backpackConfig && BackpackCapacity < _backpackConfig->MaxCapacity();
}

// Prices the next cell: with 10 owned it asks for number 11. Zero also stands for a missing config
// or price, so CanBuyCell is what tells whether a cell is for sale.
int BackpackDataController::BuyCellPrice() const {
    if (!_backpackConfig) return 0;
    return _backpackConfig->GetPriceForNumber(BackpackCapacity + 1).value_or(0);
}

// Takes no payment; charging BuyCellPrice is up to the caller, who must read it before this call
// because the price depends on the capacity raised here. The new value is stored at once for the
// next Initialize.
bool BackpackDataController::BuyCell() {
    if (!CanBuyCell()) return false;
    ++BackpackCapacity;
    PrefsManager::SetInt(EPrefsKey::backpack_capacity, BackpackCapacity, false, true);
    return true;
}

// Drops the listeners of both events, whoever added them; anyone still interested has to subscribe
// again.
void BackpackDataController::ResetSubscribers() {
    OnAddObject.Clear();
    OnRemoveObject.Clear();
}

}  // namespace game
