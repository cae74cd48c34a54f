#include "game/field/GameFieldDataController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/field/RewardQueueDataController.h"
#include "game/online/AnalyticsController.h"

namespace game {

GameFieldDataController::~GameFieldDataController() {
    // A store that goes away while its runtime lives must not stay on the shared event.
    if (_subscribedEmpty && engine::Runtime::HasCurrent()) Unsubscribe();
    for (auto& c : _objectCells)
        if (c && c->FieldDataController() == this) c->SetFieldDataController(nullptr);
}

const ObjectItemModel* GameFieldDataController::FindRow(const std::string& id) const {
    if (!_gameConfigModel) return nullptr;
    return _gameConfigModel->ObjectsConfig().GetObjectItemById(id);
}

void GameFieldDataController::PutInSlot(int index, const CellPtr& cell) {
    _objectCells[static_cast<size_t>(index)] = cell;
    cell->BaseObjectCellData::ChangePostition(FieldSize::Column(index), FieldSize::Row(index), false);
}

int GameFieldDataController::FirstFreeIndex() const {
    for (int i = 0; i < FieldSize::Slots; ++i)
        if (!_objectCells[static_cast<size_t>(i)]) return i;
    return -1;
}

void GameFieldDataController::Initialize(const GameFieldSaveModel* saveModel,
                                         const std::vector<InitialFieldStateObjectModel>& initialRows, bool anyProgress,
                                         const GameConfigModel* gameConfigModel) {
    _gameConfigModel = gameConfigModel;
    _objectCells = {};
    _displacedObjects.clear();
    LastActiveDate = engine::DateTime::MaxValue();

    if (!anyProgress) {
        for (const auto& r : initialRows) {
            const ObjectItemModel* row = FindRow(r.Object);
            if (!row) {
                engine::Log::Error("GameFieldDataController -> Initialize -> unknown initial object '{0}' left out",
                                   r.Object);
                continue;
            }
            if (!CheckRowCol(r.YPos, r.XPos) || _objectCells[static_cast<size_t>(r.Slot())]) {
                engine::Log::Error("GameFieldDataController -> Initialize -> initial object '{0}' at {1}x{2} has no free slot",
                                   r.Object, r.XPos, r.YPos);
                continue;
            }
            auto cell = std::make_shared<FieldObjectCell>(row, r);
            cell->SetInitialIfInactive();
            _objectCells[static_cast<size_t>(r.Slot())] = cell;
        }
        if (saveModel) _energyUsed = saveModel->EnergyUsed;
    } else if (saveModel) {
        std::vector<CellPtr> misplaced;
        for (const auto& cell : saveModel->FieldObjectCells) {
            if (!cell) continue;
            const ObjectItemModel* row = FindRow(cell->Id);
            if (!row) {
                engine::Log::Error("GameFieldDataController -> Initialize -> unknown object '{0}' left out of play",
                                   cell->ToString());
                continue;
            }
            cell->SetModel(row);
            if (CheckByIndex2(cell->Row(), cell->Collumn()))
                _objectCells[static_cast<size_t>(IndexByColRow(cell->Collumn(), cell->Row()))] = cell;
            else
                misplaced.push_back(cell);
        }
        // Bad or doubled positions go to the first free slot once every sound one is placed.
        for (const auto& cell : misplaced) {
            const int index = FirstFreeIndex();
            if (index < 0) {
                engine::Log::Error("GameFieldDataController -> Initialize -> no slot for '{0}', handed on", cell->ToString());
                cell->BaseObjectCellData::ChangePostition(-1, -1, false);
                _displacedObjects.push_back(cell);
                continue;
            }
            const std::string was = cell->ToString();
            PutInSlot(index, cell);
            engine::Log::Error("GameFieldDataController -> Initialize -> bad or taken position of '{0}', moved to '{1}'",
                               was, cell->ToString());
        }
        UnlockedInitialField = saveModel->UnlockedInitialField;
        WasLevelFinishedSent = saveModel->WasLevelFinishedSent;
        LastActiveDate = saveModel->LastActiveDate == engine::DateTime::MinValue() ? engine::DateTime::MaxValue()
                                                                                   : saveModel->LastActiveDate;
        _maxOpenedChainObjectsDict = saveModel->MaxOpenedChainObjectsDict;
        _claimedRewardForChains = {saveModel->ClaimedRewardForChains.begin(), saveModel->ClaimedRewardForChains.end()};
        if (_gameConfigModel) {
            for (const auto& type : _gameConfigModel->ObjectsConfig().GetAllObjectsTypes()) {
                if (!PrefsManager::HasKey(EPrefsKey::objects_chain_opened, type)) continue;
                SetMaxOpenedObject(type, PrefsManager::GetInt(EPrefsKey::objects_chain_opened, type, 1), false);
                PrefsManager::DeleteKey(EPrefsKey::objects_chain_opened, type, false, true);
            }
        }
    }
    _energyUsed = saveModel ? saveModel->EnergyUsed : 0;

    for (auto& c : _objectCells)
        if (c) SubscribeOnObject(c.get());
    FieldObjectCell::OnEmptyGenerator().Remove(this, &GameFieldDataController::OnEmptyGenerator);
    FieldObjectCell::OnEmptyGenerator().Add(this, &GameFieldDataController::OnEmptyGenerator);
    _subscribedEmpty = true;
}

void GameFieldDataController::SubscribeOnObject(FieldObjectCell* cell) {
    if (!cell) return;
    cell->SetFieldDataController(this);
    cell->OnTryGeneratedObject.Remove(this);
    cell->OnTryGeneratedObject.Add(this, [this](const GenerateObjectData& d, bool& placed) { placed = OnTryGeneratedObject(d); });
    cell->OnPositionChanged.Remove(this, &GameFieldDataController::CellChangePos);
    cell->OnPositionChanged.Add(this, &GameFieldDataController::CellChangePos);
    cell->OnActiveReloadingFinish.Remove(this);
    cell->OnActiveReloadingFinish.Add(this, [this](FieldObjectCell* c) { OnObjectReloadFinish(c); });
    cell->OnFeeded.Remove(this);
    cell->OnFeeded.Add(this, [this](FieldObjectCell* c) { OnObjectFeeded(c); });
}

void GameFieldDataController::Unsubscribe() {
    FieldObjectCell::OnEmptyGenerator().Remove(this, &GameFieldDataController::OnEmptyGenerator);
    _subscribedEmpty = false;
}

void GameFieldDataController::ResetSubscribers() {
    OnAddObject.Clear();
    OnRemoveObject.Clear();
    OnObjectReloadFinish.Clear();
    OnObjectGenerated.Clear();
    OnObjectActivate.Clear();
}

GameFieldDataController::CellPtr GameFieldDataController::GetObject(int column, int row) const {
    if (!CheckRowCol(row, column)) return nullptr;
    return _objectCells[static_cast<size_t>(IndexByColRow(column, row))];
}

int GameFieldDataController::CountActiveObjects() const {
    int n = 0;
    for (const auto& c : _objectCells) n += c ? 1 : 0;
    return n;
}

void GameFieldDataController::CellChangePos(int column, int row, FieldObjectCell* cell) {
    for (auto& c : _objectCells)
        if (c.get() == cell) {
            CellPtr keep = c;
            c.reset();
            if (CheckRowCol(row, column)) _objectCells[static_cast<size_t>(IndexByColRow(column, row))] = keep;
            else engine::Log::Error("GameFieldData -> CellChangePos -> position {0}x{1} outside the field", column, row);
            return;
        }
    if (cell && CheckRowCol(row, column)) {
        if (auto self = cell->weak_from_this().lock())
            _objectCells[static_cast<size_t>(IndexByColRow(column, row))] = self;
    }
}

bool GameFieldDataController::AddObjectOnField(const std::string& objectId, CellPtr& cell, FieldObjectCell* sourceCell,
                                               bool searchNearest) {
    cell = nullptr;
    if (IsFull()) {
        engine::Log::Error("GameFieldData -> AddObjectOnField -> Field Is Full");
        return false;
    }
    const ObjectItemModel* row = objectId.empty() ? nullptr : FindRow(objectId);
    if (!row) {
        engine::Log::Error("GameFieldData -> AddObjectOnField -> unknown object '{0}'", objectId);
        return false;
    }
    int index = -1;
    if (sourceCell && (searchNearest || sourceCell->AutoGen())) {
        index = FindEmptyNearestCell(sourceCell->Collumn(), sourceCell->Row(), sourceCell->AutoGen());
        if (index < 0 && sourceCell->AutoGen()) return false;
    }
    if (index < 0) {
        engine::Log::Error("GameFieldData -> AddObjectOnField -> Cant find nearest empty");
        auto& rand = engine::Runtime::Current().Rand();
        for (int i = 0; i < 500 && index < 0; ++i) {
            const int k = rand.Range(0, FieldSize::Slots);
            if (!_objectCells[static_cast<size_t>(k)]) index = k;
        }
        if (index < 0) index = FirstFreeIndex();
    }
    auto created = std::make_shared<FieldObjectCell>(row, std::pair{FieldSize::Column(index), FieldSize::Row(index)});
    _objectCells[static_cast<size_t>(index)] = created;
    SubscribeOnObject(created.get());
    OnAddObject(created.get());
    cell = created;
    if (sourceCell) OnObjectGenerated(created.get(), sourceCell);
    return true;
}

int GameFieldDataController::FindEmptyNearestCell(int column, int row, bool depth1) const {
    // The rays reach as far as the field's longer side.
    const int last = depth1 ? 1 : std::max(FieldSize::Columns, FieldSize::Rows);
    for (int d = 1; d <= last; ++d) {
        const int probes[8][2] = {{column - d, row},     {column + d, row},     {column, row - d},
                                  {column, row + d},     {column + d, row - d}, {column + d, row + d},
                                  {column - d, row - d}, {column - d, row + d}};
        for (const auto& p : probes)
            if (CheckByIndex2(p[1], p[0])) return IndexByColRow(p[0], p[1]);
    }
    return -1;
}

bool GameFieldDataController::OnTryGeneratedObject(const GenerateObjectData& data) {
    CellPtr created;
    if (!AddObjectOnField(data.GeneratedObject, created, data.Cell, false)) return false;
    created->SetObtainType(EObtainType::generate);
    if (!data.ActiveGeneratedObject) created->SetActive(false);
    if (_gameConfigModel && data.Cell) _gameConfigModel->ObjectsConfig().IncGenObjectByType(data.Cell->Type);
    SetMaxOpenedObject(created->ItemModel());
    return true;
}

bool GameFieldDataController::OnTryGeneratedObjectDev(const std::string& objectId) {
    CellPtr created;
    if (!AddObjectOnField(objectId, created, nullptr, false)) return false;
    created->SetObtainType(EObtainType::dev);
    return true;
}

bool GameFieldDataController::TryAddObjectOnField(const CellPtr& cell) {
    if (!cell) return false;
    const int index = FirstFreeIndex();
    if (index < 0) return false;
    cell->Release();
    _objectCells[static_cast<size_t>(index)] = cell;
    SubscribeOnObject(cell.get());
    cell->ChangePostition(FieldSize::Column(index), FieldSize::Row(index), true);
    OnAddObject(cell.get());
    cell->Appear();
    return true;
}

bool GameFieldDataController::TryAddObjectOnField(const CellPtr& cell, std::pair<int, int> position) {
    if (!cell || !CheckByIndex2(position.second, position.first)) return false;
    cell->Release();
    _objectCells[static_cast<size_t>(IndexByColRow(position.first, position.second))] = cell;
    SubscribeOnObject(cell.get());
    cell->ChangePostition(position.first, position.second, true);
    OnAddObject(cell.get());
    return true;
}

bool GameFieldDataController::ReturnSoldObjet(const CellPtr& cell) {
    if (!cell) return true;
    const int column = cell->Collumn();
    const int row = cell->Row();
    if (!CheckRowCol(row, column)) {
        engine::Log::Error("GameFieldData -> ReturnSoldObjet -> position {0}x{1} outside the field", column, row);
        return true;
    }
    const int index = IndexByColRow(column, row);
    CellPtr occupant = _objectCells[static_cast<size_t>(index)];
    if (occupant && occupant != cell) {
        // The newcomer is not lost: the reward queue hands it out again.
        SendToRewardQueue(occupant);
        RemoveObjectFromField(occupant.get());
        occupant->Release();
    }
    _objectCells[static_cast<size_t>(index)] = cell;
    SubscribeOnObject(cell.get());
    OnAddObject(cell.get());
    return true;
}

void GameFieldDataController::SendToRewardQueue(const CellPtr& cell) {
    if (RewardQueueDataController* queue = GameDataController::RewardQueueDataController()) {
        queue->AddRewardObjects({cell->Id});
        return;
    }
    // No game state to queue it in: kept with the displaced objects, which the queue takes later.
    engine::Log::Warning("GameFieldData -> ReturnSoldObjet -> no reward queue for '{0}'", cell->Id);
    _displacedObjects.push_back(cell);
}

void GameFieldDataController::RemoveObjectFromField(FieldObjectCell* cell) {
    if (!cell) return;
    CellPtr keep;
    const bool onField = CheckRowCol(cell->Row(), cell->Collumn());
    if (onField) keep = _objectCells[static_cast<size_t>(IndexByColRow(cell->Collumn(), cell->Row()))];
    if (!keep) engine::Log::Error("GameFieldData -> RemoveObjectFromField -> not contain {0}", cell->ToString());
    if (onField) _objectCells[static_cast<size_t>(IndexByColRow(cell->Collumn(), cell->Row()))].reset();
    // Off this field it no longer places items here; the next store to take it links itself.
    if (cell->FieldDataController() == this) cell->SetFieldDataController(nullptr);
    OnRemoveObject(cell);
}

void GameFieldDataController::RemoveObjectFromFieldByBackPack(FieldObjectCell* cell) {
    if (!cell) return;
    const bool onField = CheckRowCol(cell->Row(), cell->Collumn());
    if (!onField || !_objectCells[static_cast<size_t>(IndexByColRow(cell->Collumn(), cell->Row()))])
        engine::Log::Error("GameFieldData -> RemoveObjectFromFieldByBackPack -> not contain {0}", cell->ToString());
    if (onField) _objectCells[static_cast<size_t>(IndexByColRow(cell->Collumn(), cell->Row()))].reset();
    if (cell->FieldDataController() == this) cell->SetFieldDataController(nullptr);
}

void GameFieldDataController::ClearField() {
    for (auto& slot : _objectCells) {
        if (!slot) continue;
        CellPtr keep = slot;
        keep->Release();
        RemoveObjectFromField(keep.get());
    }
}

FieldObjectCell* GameFieldDataController::FindObject(const std::string& id, bool findActive, bool findAvailable,
                                                     bool findBubble) const {
    for (const auto& c : _objectCells)
        if (c && c->Id == id && (!findActive || c->Active) && (!findAvailable || c->Available) &&
            (!findBubble || c->IsBubble()))
            return c.get();
    return nullptr;
}

std::vector<FieldObjectCell*> GameFieldDataController::FindAllObject(const std::string& id, bool findActive,
                                                                    bool findAvailable) const {
    std::vector<FieldObjectCell*> out;
    out.reserve(5);
    for (const auto& c : _objectCells)
        if (c && c->Id == id && (!findActive || c->Active) && (!findAvailable || c->Available)) out.push_back(c.get());
    return out;
}

bool GameFieldDataController::IsObjectActiveOnField(const std::string& id) const {
    const FieldObjectCell* c = FindObject(id, true, true, false);
    return c && c->CanBeUsedForQuest();
}

int GameFieldDataController::CountObjectActiveAndMark(const std::string& id) {
    int n = 0;
    for (auto& c : _objectCells)
        if (c && c->Id == id && c->CanBeUsedForQuest()) {
            ++n;
            c->SetMark(true);
        }
    return n;
}

void GameFieldDataController::ClearMarks() {
    for (auto& c : _objectCells)
        if (c) c->SetMark(false);
}

int GameFieldDataController::CheckCountOfType(const std::string& type, bool onlyGens) const {
    int n = 0;
    for (const auto& c : _objectCells)
        if (c && c->Type == type && c->ActiveAndAvailbale() && !c->IsBubble() && (!onlyGens || c->IsGen())) ++n;
    return n;
}

int GameFieldDataController::CountInitialCellsOnField() const {
    int n = 0;
    for (const auto& c : _objectCells)
        if (c && c->InitialInactiveCell() && (!c->Active || !c->Available)) ++n;
    return n;
}

int GameFieldDataController::CountActiveGens() const {
    int n = 0;
    for (const auto& c : _objectCells)
        if (c && (c->ActiveGenerator() || (c->CanBeFeeded() && c->FullyFeeded()))) ++n;
    return n;
}

int GameFieldDataController::CountInactiveGens() const {
    int n = 0;
    for (const auto& c : _objectCells)
        if (c && (c->CanSpeedUp() || (c->CanBeFeeded() && !c->FullyFeeded()))) ++n;
    return n;
}

int GameFieldDataController::CountBoosterAcceleratorGens(const FieldObjectCell& cell) const {
    int n = 0;
    for (const auto& c : _objectCells)
        if (c && c.get() != &cell && c->IsGen() && c->ActiveAndAvailbale() && cell.Is9Neighbor(*c)) ++n;
    return n;
}

int GameFieldDataController::CountEmptyNearestCell(int column, int row) const {
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && CheckByIndex2(row + dr, column + dc)) ++n;
    return n;
}

float GameFieldDataController::GetMaxRegenTimeInMin() const {
    float best = -1.f;
    for (const auto& c : _objectCells)
        if (c && c->IsGen() && !c->AutoGen() && !c->IsChest() && c->CurrentCap == 0 && c->ReloadingLeftTime > 0.f)
            best = std::max(best, c->ReloadingLeftTime);
    return best;
}

void GameFieldDataController::SetAvailableCellsNearMerged(const FieldObjectCell& cell) {
    const int probes[4][2] = {{cell.Collumn(), cell.Row() - 1},
                              {cell.Collumn(), cell.Row() + 1},
                              {cell.Collumn() - 1, cell.Row()},
                              {cell.Collumn() + 1, cell.Row()}};
    for (const auto& p : probes) {
        CellPtr n = GetObject(p[0], p[1]);
        if (n && n->SetAvailable()) OnObjectActivate(n.get());
    }
}

void GameFieldDataController::SetMaxOpenedObject(const std::string& type, int level, bool track) {
    auto it = _maxOpenedChainObjectsDict.find(type);
    if (track && _gameConfigModel) {
        const auto& group = _gameConfigModel->ObjectsConfig().GetObjectGroup(type);
        if (level >= group.LastItemLevel() && (it == _maxOpenedChainObjectsDict.end() || it->second < level) &&
            _gameConfigModel->ChainAlbumConfig().HaveTypeInChainCollection(type))
            AnalyticsController::TrackGalleryEvent("achieved", type, EAnalyticsFlags::AppMetrica);
    }
    if (it == _maxOpenedChainObjectsDict.end())
        _maxOpenedChainObjectsDict.emplace(type, level);
    else if (it->second < level)
        it->second = level;
}

void GameFieldDataController::SetMaxOpenedObject(const ObjectItemModel* row) {
    if (!row) {
        engine::Log::Error("GameFieldDataController -> SetMaxOpenedObject -> objectModel is null");
        return;
    }
    SetMaxOpenedObject(row->Type, row->ChainLevel, true);
}

void GameFieldDataController::SetMaxOpenedObject(const std::string& id) { SetMaxOpenedObject(FindRow(id)); }

int GameFieldDataController::GetMaxOpenedObject(const std::string& type) const {
    auto it = _maxOpenedChainObjectsDict.find(type);
    return it == _maxOpenedChainObjectsDict.end() ? 0 : it->second;
}

void GameFieldDataController::OnEmptyGenerator(FieldObjectCell*) {
    bool anyGen = false;
    for (const auto& c : _objectCells) {
        if (!c || !c->IsGen() || !c->ActiveAndAvailbale() || c->IsChest()) continue;
        if (c->HaveItemInCap()) return;
        anyGen = true;
    }
    if (anyGen) AppEventsController::LogAction(EAppEvent::AllGensAreEmpty);
}

}  // namespace game
