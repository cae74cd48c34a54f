/*
 * Loads the inventory counters, changes them and writes them back as one JSON text. OnWake fills
 * two documents: the current one from the preferences, or from the remote config when nothing
 * readable is stored, and the defaults from the remote config alone. GetCount reads the first;
 * prices and starting counts come from the second. Increment and Decrement update the current
 * document, save it if asked and then notify listeners.
 */
#include "game/rewards/InventoryController.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {
constexpr const char* BackupPostfix = "_backup";
}

void InventoryController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A component that is not the singleton's instance stops here, so it neither listens for
    // events nor loads the documents.
    if (!IsInstance()) return;
    SetDontDestroy();
    AppEventsController::onHappenedGlobalAction().Add(this, &InventoryController::OnGameEventHandler);
    _inventory = Load(true);
    _defaultInventory = Load(false);
}

void InventoryController::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    AppEventsController::RemoveListener(this);
}

void InventoryController::OnGameEventHandler(EAppEvent event, const std::any&) {
    // Both documents are members, so they go with the component instead of being reset entry by
    // entry.
    if (event == EAppEvent::ClearData) engine::GameObject::Destroy(gameObject());
}

std::optional<InventoryItemsModel> InventoryController::Parse(const std::string& text, const char* source) {
    // Empty text counts as nothing stored, so it is not logged as an error.
    if (text.empty()) return std::nullopt;
    InventoryItemsModel model;
    std::string error;
    if (engine::Json::TryRead(text, model, error)) return model;
    engine::Log::Error("InventoryController -> Load -> {0} '{1}'", source, error);
    return std::nullopt;
}

InventoryItemsModel InventoryController::Load(bool withPrefs) {
    const auto raw = withPrefs ? PrefsManager::GetRaw(EPrefsKey::inventory_items) : std::nullopt;
    if (raw) {
        // A value that is no text (a blob, NULL, a number) is kept aside as an unreadable one.
        const std::string& stored = raw->bytes;
        if (!raw->isText)
            engine::Log::Error("InventoryController -> Load -> the stored value is not a text");
        else if (auto model = Parse(stored, "stored"))
            return *model;
        // Reached by text that failed to parse and by values that are no text. An empty text holds
        // nothing to keep and goes straight on to the remote config.
        if (!stored.empty() || !raw->isText) {
            // The next save replaces the stored text; the player's counters must not go with it.
            PrefsManager::SetString(EPrefsKey::inventory_items, std::string(BackupPostfix), stored, false, true);
            engine::Log::Error("InventoryController -> Load -> unreadable stored inventory kept under '{0}'",
                               PrefsManager::GetKey(EPrefsKey::inventory_items, false, BackupPostfix));
        }
    }
    if (auto model = Parse(RemoteConfigValues::inventory_items(), "remote")) return *model;
    return InventoryItemsModel();
}

int InventoryController::GetCount(EInventoryItem kind) const {
    auto it = _inventory.Items().find(kind);
    return it == _inventory.Items().end() ? 0 : it->second.Count();
}

// The pointer refers into this controller's own documents: the caller must not delete it or keep
// it beyond the controller's life.
const InventoryItemModel* InventoryController::GetInventoryItem(EInventoryItem kind, bool checkCurrent,
                                                                bool checkDefault) const {
    if (checkCurrent) {
        auto it = _inventory.Items().find(kind);
        if (it != _inventory.Items().end()) return &it->second;
    }
    if (checkDefault) {
        auto it = _defaultInventory.Items().find(kind);
        if (it != _defaultInventory.Items().end()) return &it->second;
    }
    return nullptr;
}

int InventoryController::GetDefaultCount(EInventoryItem kind) const {
    const InventoryItemModel* item = GetInventoryItem(kind, false, true);
    return item ? item->DefaultCount() : 0;
}

int InventoryController::GetCoinsPrice(EInventoryItem kind) const {
    const InventoryItemModel* item = GetInventoryItem(kind, false, true);
    // A negative price in the defaults reads as 0, so -5 gives 0.
    return item ? std::max(item->CoinsPrice(), 0) : 0;
}

bool InventoryController::CanBuyByCoins(EInventoryItem kind) const {
    const InventoryItemModel* item = GetInventoryItem(kind, false, true);
    return item && item->CanBuyByCoins();
}

void InventoryController::Increment(EInventoryItem kind, int value, bool autoSave) {
    auto& items = _inventory.Items();
    // A kind without an entry gets one that starts from `value`.
    if (auto it = items.find(kind); it != items.end())
        it->second.Increment(value);
    else
        items.emplace(kind, InventoryItemModel(value));
    if (autoSave) Save();
    RaiseChange(kind);
}

void InventoryController::Decrement(EInventoryItem kind, int value, bool autoSave) {
    auto& items = _inventory.Items();
    // A kind without an entry is not created here, yet listeners are still told, with a count of
    // 0.
    if (auto it = items.find(kind); it != items.end()) it->second.Decrement(value);
    if (autoSave) Save();
    RaiseChange(kind);
}

void InventoryController::RaiseChange(EInventoryItem kind) {
    if (onChangeInventoryItemCount.Empty()) return;
    onChangeInventoryItemCount(kind, GetCount(kind));
}

void InventoryController::Save() {
    std::string text;
    std::string error;
    if (!engine::Json::TryWrite(_inventory, text, error)) {
        engine::Log::Error("InventoryController -> Save -> {0}", error);
        // Leaves the previously stored text in place; the changed counters stay in memory.
        return;
    }
    PrefsManager::SetString(EPrefsKey::inventory_items, text, false, true);
}

// Grants a kind's starting count once: a preference flag keyed by the kind's name turns later
// calls away. The result is true only when this call made the grant and the count is then above 0,
// so a kind with no count and a default of 0 gives false but still uses up its flag.
bool InventoryController::CheckInitInventoryItem(EInventoryItem kind) {
    const std::string postfix = engine::EnumToString(kind);
    if (PrefsManager::GetBool(EPrefsKey::set_default_inventory_item, postfix, false)) return false;
    // Set before the grant, so a listener that Increment notifies and that calls back in here
    // finds the flag and cannot grant twice.
    PrefsManager::SetBool(EPrefsKey::set_default_inventory_item, postfix, true, false, true);
    Increment(kind, GetDefaultCount(kind), true);
    return GetCount(kind) > 0;
}

void InventoryController::CheckInitInventoryItems() {
    // Walks the defaults while the grants change `_inventory`, so the map being iterated is not
    // altered.
    for (const auto& entry : _defaultInventory.Items()) CheckInitInventoryItem(entry.first);
}

}  // namespace game
