/*
 * Reads product and exchange settings from JSON into the catalogue and answers lookups on it. Both
 * the project config and the later settings texts end in ApplyShopInfo and ApplyExchangeInfo, so
 * they share one format and one set of checks. Products are merged into what is there, whereas
 * exchanges are replaced as a whole. An entry that reads well but breaks a reward or price rule is
 * dropped alone; an entry of the wrong shape throws and ends that pass, keeping the entries
 * already applied.
 */
#include "game/shop/ShopDataConfigs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace game {

namespace {

using Doc = nlohmann::ordered_json;

bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return engine::AsciiEqualsIgnoreCase(a, b); }

// A missing key and a null both give no value, while an empty text counts as a value. Another type
// throws, which ends the caller's whole pass.
std::optional<std::string> OptText(const Doc& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return it->get<std::string>();
}

int32_t Int32(const Doc& v, const std::string& what) {
    if (!v.is_number_integer()) throw std::runtime_error("'" + what + "' is not a whole number");
    const int64_t n = v.get<int64_t>();
    // The range is checked in 64 bits before narrowing, so 2147483648 is refused rather than
    // wrapped to a negative count.
    if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("'" + what + "' is out of range");
    return static_cast<int32_t>(n);
}

// One product's settings; false (with `why`) for an entry that must be dropped.
InappItemModel ReadProduct(const Doc& j) {
    // Throwing here stops ApplyShopInfo at this product, so the ones after it are not read.
    // Problems that should cost only the one product are left to RefusedRewards.
    if (!j.is_object()) throw std::runtime_error("a product is not an object");
    InappItemModel m;
    auto ids = j.find("product_ids");
    if (ids == j.end() || !ids->is_object()) throw std::runtime_error("'product_ids' is missing");
    m.hasProductIds = true;
    m.android = OptText(*ids, "android");
    m.ios = OptText(*ids, "ios");
    m.price = OptText(j, "price");
    // The category may be a name or a number. An unknown name falls back to none, but a value that
    // is neither throws.
    if (auto it = j.find("category"); it != j.end() && !it->is_null()) {
        if (it->is_string())
            m.category = engine::ParseEnum<EIAPCategory>(it->get<std::string>()).value_or(EIAPCategory::none);
        else
            m.category = static_cast<EIAPCategory>(Int32(*it, "category"));
    }
    if (auto it = j.find("discount"); it != j.end() && !it->is_null()) m.discount = Int32(*it, "discount");
    m.profitText = OptText(j, "profit_text");
    if (auto it = j.find("consumable"); it != j.end() && !it->is_null()) {
        if (!it->is_boolean()) throw std::runtime_error("'consumable' is not true or false");
        m.consumable = it->get<bool>();
    }
    if (auto it = j.find("rewards"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("'rewards' is not an object");
        // Collected apart and moved in at the end, so an empty object gives an empty list, while a
        // missing or null 'rewards' leaves the field unset.
        std::vector<std::pair<EInventoryItem, int32_t>> rewards;
        for (auto r = it->begin(); r != it->end(); ++r) {
            // Skipped keys never have their count read, so a malformed count under an unknown or
            // repeated kind does not throw. Which repeat comes first follows the text's order for
            // the settings texts, but sorted key order for FromJson, whose input type sorts its
            // keys.
            auto kind = engine::ParseEnum<EInventoryItem>(r.key(), true);
            if (!kind) continue;  // names no kind: dropped, as the enum-keyed reader does
            if (std::any_of(rewards.begin(), rewards.end(), [&](const auto& e) { return e.first == *kind; }))
                continue;  // the first of two spellings of one kind is kept
            rewards.emplace_back(*kind, Int32(r.value(), r.key()));
        }
        m.rewards = std::move(rewards);
    }
    return m;
}

// Why a product entry cannot be granted as written; empty when it can.
std::string RefusedRewards(const InappItemModel& m) {
    // A product without rewards passes. A count of 0 passes too, unlike in RefusedExchange, where
    // both prices and rewards must be positive.
    if (!m.rewards) return {};
    for (const auto& [kind, count] : *m.rewards) {
        if (count < 0) return "reward " + engine::EnumToString(kind) + " has the count " + std::to_string(count);
        if (!ShopDataConfigs::PackRewardKind(kind)) return "reward " + engine::EnumToString(kind) + " cannot be granted";
    }
    return {};
}

ExchangeItemModel ReadExchange(const Doc& j) {
    if (!j.is_object()) throw std::runtime_error("an exchange is not an object");
    ExchangeItemModel m;
    // A missing id becomes an empty text, whereas the four lists below are required and throw when
    // absent.
    m.id = j.value("id", std::string());
    auto texts = [&](const char* key) {
        std::vector<std::string> out;
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
        // An entry that is not a text is kept as its JSON form, so the number 5 becomes "5".
        for (const auto& e : *it) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        return out;
    };
    auto counts = [&](const char* key) {
        std::vector<int32_t> out;
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
        for (const auto& e : *it) out.push_back(Int32(e, key));
        return out;
    };
    m.price_types = texts("price_types");
    m.price_counts = counts("price_counts");
    m.reward_types = texts("reward_types");
    m.reward_counts = counts("reward_counts");
    return m;
}

// Works on the built ExchangeItem rather than the raw model, so it judges the kinds as that class
// holds them. The first broken rule is the one reported.
std::string RefusedExchange(const ExchangeItem& e) {
    if (e.PriceTypes().empty() || e.PriceCounts().empty() || e.RewardTypes().empty() || e.RewardCounts().empty())
        return "a price or reward is missing";
    for (int32_t c : e.PriceCounts())
        if (c <= 0) return "price count " + std::to_string(c);
    for (int32_t c : e.RewardCounts())
        if (c <= 0) return "reward count " + std::to_string(c);
    for (EInventoryItem k : e.PriceTypes())
        if (!ShopDataConfigs::WalletKind(k)) return "price kind " + engine::EnumToString(k) + " cannot be paid";
    for (EInventoryItem k : e.RewardTypes())
        if (!ShopDataConfigs::WalletKind(k)) return "reward kind " + engine::EnumToString(k) + " cannot be granted";
    return {};
}

Doc ParseText(const std::string& text, const char* what) {
    Doc doc;
    std::string error;
    if (!engine::JsonReader::TryParse(text, doc, error)) {
        engine::Log::Error("ShopDataConfigs -> {0} -> unreadable settings, the catalogue is kept: {1}", what, error);
        // A null document tells the Apply methods to stop without a second log entry, since the
        // parse error is already reported.
        return Doc();
    }
    return doc;
}

}  // namespace

// Packs may also hold daily spins; exchanges are held to the wallet kinds on both the price and
// the reward side.
bool ShopDataConfigs::PackRewardKind(EInventoryItem kind) {
    return WalletKind(kind) || kind == EInventoryItem::DAILY_SPIN;
}

bool ShopDataConfigs::WalletKind(EInventoryItem kind) {
    return kind == EInventoryItem::COINS || kind == EInventoryItem::GEM || kind == EInventoryItem::ENERGY ||
           kind == EInventoryItem::EXP;
}

bool ShopDataConfigs::FromJson(const nlohmann::json& json, std::string& error) {
    // The copy switches to the key-ordered JSON type that the Apply methods take.
    const Doc document(json);
    if (!document.is_object()) {
        error = "not an object";
        return false;
    }
    // Cleared only once the document is known to be an object, so a refused one leaves the old
    // catalogue intact. Failures inside the two sections are logged there and do not change the
    // true returned here.
    _inappItems.clear();
    _exchangeItems.clear();
    if (auto it = document.find("_inappItems"); it != document.end()) ApplyShopInfo(*it);
    if (auto it = document.find("_exchangeItems"); it != document.end()) ApplyExchangeInfo(*it);
    _inappsJson = document.value("_inappsJson", std::string());
    _exchangesJson = document.value("_exchangesJson", std::string());
    return true;
}

std::shared_ptr<InappItem> ShopDataConfigs::GetStoreItemByItemId(EInAppPurchaseItem itemId) const {
    for (const auto& item : _inappItems)
        if (item->ItemId() == itemId) return item;
    return nullptr;
}

std::shared_ptr<InappItem> ShopDataConfigs::GetStoreItemById(const std::string& id) const {
    for (const auto& item : _inappItems)
        if (EqualsIgnoreCase(item->ProductId(), id)) return item;
    return nullptr;
}

std::shared_ptr<InappItem> ShopDataConfigs::GetStoreItemByStoreProductId(const std::string& storeProductId) const {
    for (const auto& item : _inappItems)
        if (EqualsIgnoreCase(item->StoreProductId(), storeProductId)) return item;
    return nullptr;
}

// One pass tests both ids on each product, so the earliest product matching either wins, even if a
// later one matches itemId.
std::shared_ptr<BaseShopItem> ShopDataConfigs::GetStoreItemByIds(const std::string& itemId,
                                                                 const std::string& storeProductId) const {
    for (const auto& item : _inappItems)
        if (EqualsIgnoreCase(item->ProductId(), itemId) || EqualsIgnoreCase(item->StoreProductId(), storeProductId))
            return item;
    return nullptr;
}

// The pointer leads into the vector, so it must not be kept across FromJson or SetExchangeInfo,
// which clear and refill it.
const ExchangeItem* ShopDataConfigs::GetExchangeItem(EExchangeItemId id) const {
    for (const auto& e : _exchangeItems)
        if (e.Type() == id) return &e;
    return nullptr;
}

bool ShopDataConfigs::ApplyShopInfo(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) {
        if (!doc.is_null()) engine::Log::Error("ShopDataConfigs -> SetShopInfo -> the settings are not an object");
        return false;
    }
    auto items = doc.find("items");
    if (items == doc.end() || items->is_null() || !items->is_object() || items->empty()) return false;
    try {
        for (auto it = items->begin(); it != items->end(); ++it) {
            const EInAppPurchaseItem id = engine::ParseEnum<EInAppPurchaseItem>(it.key()).value_or(EInAppPurchaseItem::NONE);
            const InappItemModel model = ReadProduct(it.value());
            // The check comes before the lookup, so a refused entry neither adds a product nor
            // alters the one already in the catalogue.
            if (std::string why = RefusedRewards(model); !why.empty()) {
                engine::Log::Error("ShopDataConfigs -> SetShopInfo -> product '{0}' dropped: {1}", it.key(), why);
                continue;
            }
            // A known product is updated in place, so holders of its shared pointer see the new
            // settings. With A and B in the catalogue and B and C in the text, A stays unchanged,
            // B is updated and C is appended.
            std::shared_ptr<InappItem> item = GetStoreItemByItemId(id);
            if (!item) {
                item = std::make_shared<InappItem>();
                _inappItems.push_back(item);
            }
            item->SetInappItemInfo(id, model, true);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("ShopDataConfigs -> SetShopInfo -> unreadable settings, the catalogue is kept as far as it got");
        engine::Log::Exception(e);
        return false;
    }
    return true;
}

bool ShopDataConfigs::ApplyExchangeInfo(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) {
        if (!doc.is_null()) engine::Log::Error("ShopDataConfigs -> SetExchangeInfo -> the settings are not an object");
        return false;
    }
    auto items = doc.find("items");
    if (items == doc.end() || !items->is_array() || items->empty()) return false;
    // The old exchanges go only after a non-empty list is found, so a missing or empty list keeps
    // them. From here on nothing restores them: only entries that pass the checks remain.
    _exchangeItems.clear();
    try {
        for (const auto& entry : *items) {
            ExchangeItem exchange(ReadExchange(entry));
            if (std::string why = RefusedExchange(exchange); !why.empty()) {
                engine::Log::Error("ShopDataConfigs -> SetExchangeInfo -> exchange '{0}' dropped: {1}",
                                   engine::EnumToString(exchange.Type()), why);
                continue;
            }
            _exchangeItems.push_back(std::move(exchange));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("ShopDataConfigs -> SetExchangeInfo -> unreadable settings, the entries before stay");
        engine::Log::Exception(e);
        return false;
    }
    return true;
}

void ShopDataConfigs::SetShopInfo(const std::string& text) {
    // An empty text means no settings and is passed over quietly; parsing it would log an error.
    if (text.empty()) return;
    ApplyShopInfo(ParseText(text, "SetShopInfo"));
}

void ShopDataConfigs::SetExchangeInfo(const std::string& text) {
    if (text.empty()) return;
    ApplyExchangeInfo(ParseText(text, "SetExchangeInfo"));
}

}  // namespace game
