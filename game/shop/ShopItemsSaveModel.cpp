/*
 * Carries the shop state between the controller and its JSON form. For saving, the model is built
 * from a ShopDataController and written by ToJson; for loading, FromJson fills a new model, which
 * ShopDataController::Initialize then takes over. Unreadable parts fall back to the new model's
 * values one by one, and the controller replaces lists that are too short. Both directions must
 * use the same short keys.
 */
#include "game/shop/ShopItemsSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/shop/ShopDataController.h"

namespace game {

ShopItemsSaveModel::ShopItemsSaveModel()
    : _boxesStates(std::make_shared<std::vector<ShopItemData>>()),
      _promItemsStates(std::make_shared<std::vector<ShopItemData>>()) {}

// Since the lists are shared, a change the controller makes in place before ToJson runs is written
// too, while the dates and the flag stay as they were at construction.
ShopItemsSaveModel::ShopItemsSaveModel(const ShopDataController& c)
    : _shopSaleItems(c.ShopSaleItems()),
      _activeSpecialOffersIds(c.ActiveSpecialOffersIds()),
      _completedSpecialOffersIds(c.CompletedSpecialOffersIds()),
      _saleItemsLastTimeUpdate(c.LastSaleItemsUpdated()),
      _lastBoxesUpdated(c.LastBoxesUpdated()),
      _boxesStates(c.BoxesStates()),
      _lastPromDayUpdated(c.LastPromDayUpdated()),
      _promItemsStates(c.PromItemsStates()),
      _starterPackActivationDate(c.StarterPackActivationDate),
      _lastShowStarterPack(c.LastShowStarterPack),
      _starterPackBought(c.StarterPackBought) {}

namespace {

// A null list becomes JSON null and an empty one []. On reading, null gives the default while []
// stays an empty list.
nlohmann::ordered_json ItemsToJson(const ShopItemsSaveModel::ItemList& list) {
    if (!list) return nullptr;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& item : *list) a.push_back(item.ToJson());
    return a;
}

nlohmann::ordered_json IdsToJson(const ShopItemsSaveModel::IdList& list) {
    if (!list) return nullptr;
    return nlohmann::ordered_json(*list);
}

// `dflt` is returned for an absent, null or non-list member. Entries that are not objects are
// dropped, which shortens the list: six sale items with one bad entry load as five, below
// SaleItemsCount, so Initialize does not accept them and a new sale is made.
ShopItemsSaveModel::ItemList ItemsFromJson(const nlohmann::json& j, const char* key, ShopItemsSaveModel::ItemList dflt) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return dflt;
    if (!it->is_array()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' is not a list: '{1}'", key, it->dump());
        return dflt;
    }
    auto list = std::make_shared<std::vector<ShopItemData>>();
    for (const auto& e : *it) {
        ShopItemData item;
        if (item.FromJson(e)) list->push_back(std::move(item));
    }
    return list;
}

// Null stands for no usable list; Initialize turns it into an empty one.
ShopItemsSaveModel::IdList IdsFromJson(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' is not a list: '{1}'", key, it->dump());
        return nullptr;
    }
    auto list = std::make_shared<std::vector<int32_t>>();
    for (const auto& e : *it) {
        // The range is tested at 64 bits before narrowing, so 3000000000 is dropped instead of
        // wrapping to another offer's id.
        if (e.is_number_integer() && e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX)
            list->push_back(static_cast<int32_t>(e.get<int64_t>()));
        else
            engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' entry dropped: '{1}'", key, e.dump());
    }
    return list;
}

// `out` is written only for text that parses, so otherwise it keeps the MinValue it has in a new
// model. Absent and null are silent; a number or malformed text is logged.
void DateFromJson(const nlohmann::json& j, const char* key, engine::DateTime& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    std::optional<engine::DateTime> d;
    if (it->is_string()) d = GameFieldSaveModel::DateFromText(it->get<std::string>());
    if (d)
        out = *d;
    else
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> bad date '{0}': '{1}', read as never", key, it->dump());
}

}  // namespace

// The ordered type keeps the members in the order they are assigned here.
nlohmann::ordered_json ShopItemsSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["si"] = ItemsToJson(_shopSaleItems);
    j["asoi"] = IdsToJson(_activeSpecialOffersIds);
    j["csoi"] = IdsToJson(_completedSpecialOffersIds);
    j["silu"] = GameFieldSaveModel::DateToText(_saleItemsLastTimeUpdate);
    j["blu"] = GameFieldSaveModel::DateToText(_lastBoxesUpdated);
    j["bs"] = ItemsToJson(_boxesStates);
    j["plu"] = GameFieldSaveModel::DateToText(_lastPromDayUpdated);
    j["ps"] = ItemsToJson(_promItemsStates);
    j["spad"] = GameFieldSaveModel::DateToText(_starterPackActivationDate);
    j["lssp"] = GameFieldSaveModel::DateToText(_lastShowStarterPack);
    j["spb"] = _starterPackBought;
    return j;
}

// Each member is read on its own, so a bad one does not affect the others.
ShopItemsSaveModel ShopItemsSaveModel::FromJson(const nlohmann::json& j) {
    ShopItemsSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> not an object, a new shop state");
        return m;
    }
    // The sale list defaults to null, while boxes and promotions below default to the empty lists
    // of the constructor. Initialize rejects either by size.
    m._shopSaleItems = ItemsFromJson(j, "si", nullptr);
    m._activeSpecialOffersIds = IdsFromJson(j, "asoi");
    m._completedSpecialOffersIds = IdsFromJson(j, "csoi");
    DateFromJson(j, "silu", m._saleItemsLastTimeUpdate);
    DateFromJson(j, "blu", m._lastBoxesUpdated);
    m._boxesStates = ItemsFromJson(j, "bs", m._boxesStates);
    DateFromJson(j, "plu", m._lastPromDayUpdated);
    m._promItemsStates = ItemsFromJson(j, "ps", m._promItemsStates);
    DateFromJson(j, "spad", m._starterPackActivationDate);
    DateFromJson(j, "lssp", m._lastShowStarterPack);
    if (auto it = j.find("spb"); it != j.end()) {
        // Unlike the dates, a null here is logged as bad.
        if (it->is_boolean())
            m._starterPackBought = it->get<bool>();
        else
            engine::Log::Error("ShopItemsSaveModel -> FromJson -> bad 'spb': '{0}', read as false", it->dump());
    }
    return m;
}

// The explicit conversion selects the other overload; passing `j` itself would call this one again
// without end.
ShopItemsSaveModel ShopItemsSaveModel::FromJson(const nlohmann::ordered_json& j) { return FromJson(nlohmann::json(j)); }

}  // namespace game
