#include "game/shop/ShopItemsSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/field/LogErrorCounter.h"
#include "game/shop/ShopDataController.h"

namespace game {

ShopItemsSaveModel::ShopItemsSaveModel()
    : _boxesStates(std::make_shared<std::vector<ShopItemData>>()),
      _promItemsStates(std::make_shared<std::vector<ShopItemData>>()) {}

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
      _starterPackBought(c.StarterPackBought),
      _raw(c.RawSaveJson()) {}

namespace {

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

ShopItemsSaveModel::ItemList ItemsFromJson(const nlohmann::json& j, const char* key, ShopItemsSaveModel::ItemList dflt) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return dflt;
    if (!it->is_array()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' is not a list: '{1}'",
                           key, engine::Log::Excerpt(it->dump()));
        return dflt;
    }
    auto list = std::make_shared<std::vector<ShopItemData>>();
    for (const auto& e : *it) {
        ShopItemData item;
        if (item.FromJson(e)) list->push_back(std::move(item));
    }
    return list;
}

ShopItemsSaveModel::IdList IdsFromJson(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' is not a list: '{1}'",
                           key, engine::Log::Excerpt(it->dump()));
        return nullptr;
    }
    auto list = std::make_shared<std::vector<int32_t>>();
    for (const auto& e : *it) {
        if (e.is_number_integer() && e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX)
            list->push_back(static_cast<int32_t>(e.get<int64_t>()));
        else
            engine::Log::Error("ShopItemsSaveModel -> FromJson -> '{0}' entry dropped: '{1}'",
                               key, engine::Log::Excerpt(e.dump()));
    }
    return list;
}

void DateFromJson(const nlohmann::json& j, const char* key, engine::DateTime& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    std::optional<engine::DateTime> d;
    if (it->is_string()) d = GameFieldSaveModel::DateFromText(it->get<std::string>());
    if (d)
        out = *d;
    else
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> bad date '{0}': '{1}', read as never",
                           key, engine::Log::Excerpt(it->dump()));
}

}  // namespace

nlohmann::ordered_json ShopItemsSaveModel::ToJson() const {
    if (_raw) return *_raw;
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

ShopItemsSaveModel ShopItemsSaveModel::FromJson(const nlohmann::json& j) { return Read(j, nlohmann::ordered_json(j)); }

ShopItemsSaveModel ShopItemsSaveModel::FromJson(const nlohmann::ordered_json& j) { return Read(nlohmann::json(j), j); }

ShopItemsSaveModel ShopItemsSaveModel::Read(const nlohmann::json& j, const nlohmann::ordered_json& raw) {
    ShopItemsSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("ShopItemsSaveModel -> FromJson -> not an object, a new shop state");
        return m;
    }
    m._raw = raw;
    // A member whose reading logged a repair is kept as it reads now, else every start would
    // repair it again; the other members stay exactly as read.
    auto member = [&m](const char* key, auto read, auto write) {
        LogErrorCounter errors;
        read();
        if (errors.Count() > 0) (*m._raw)[key] = write();
    };
    auto dates = [&](const char* key, engine::DateTime& out) {
        member(key, [&] { DateFromJson(j, key, out); }, [&] { return GameFieldSaveModel::DateToText(out); });
    };
    member("si", [&] { m._shopSaleItems = ItemsFromJson(j, "si", nullptr); }, [&] { return ItemsToJson(m._shopSaleItems); });
    member("asoi", [&] { m._activeSpecialOffersIds = IdsFromJson(j, "asoi"); },
           [&] { return IdsToJson(m._activeSpecialOffersIds); });
    member("csoi", [&] { m._completedSpecialOffersIds = IdsFromJson(j, "csoi"); },
           [&] { return IdsToJson(m._completedSpecialOffersIds); });
    dates("silu", m._saleItemsLastTimeUpdate);
    dates("blu", m._lastBoxesUpdated);
    member("bs", [&] { m._boxesStates = ItemsFromJson(j, "bs", m._boxesStates); }, [&] { return ItemsToJson(m._boxesStates); });
    dates("plu", m._lastPromDayUpdated);
    member("ps", [&] { m._promItemsStates = ItemsFromJson(j, "ps", m._promItemsStates); },
           [&] { return ItemsToJson(m._promItemsStates); });
    dates("spad", m._starterPackActivationDate);
    dates("lssp", m._lastShowStarterPack);
    member("spb",
           [&] {
               if (auto it = j.find("spb"); it != j.end()) {
                   if (it->is_boolean())
                       m._starterPackBought = it->get<bool>();
                   else
                       engine::Log::Error("ShopItemsSaveModel -> FromJson -> bad 'spb': '{0}', read as false",
                                          engine::Log::Excerpt(it->dump()));
               }
           },
           [&] { return nlohmann::ordered_json(m._starterPackBought); });
    return m;
}

}  // namespace game
