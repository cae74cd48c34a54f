/*
 * Answers what a product costs and which id it goes by, with the store's data first and the
 * catalogue as the fallback. The numeric price is the store's number or, failing that, the display
 * text cut up by SplitPrice and read by ParsePriceNumber.
 */
#include "game/shop/BaseShopItem.h"

#include <charconv>
#include <regex>

namespace game {

std::string BaseShopItem::Price() const {
    if (_storeProductData && !_storeProductData->StorePriceLabel().empty()) return _storeProductData->StorePriceLabel();
    return _price;
}

std::string BaseShopItem::ProductId() const {
    std::string store = StoreProductId();
    if (!store.empty()) return store;
    return engine::EnumToString(_itemId);
}

std::string BaseShopItem::StoreProductId() const {
    // Only an id that was found is cached; while there is none, each call looks again.
    if (_currentProductId.empty()) {
        auto it = _productIds.find(RuntimePlatformDictionary::CurrentPlatform());
        if (it != _productIds.end() && it->second) _currentProductId = *it->second;
    }
    return _currentProductId;
}

bool BaseShopItem::SplitPrice(const std::string& text, std::string& price, std::string& prefix, std::string& postfix) {
    // The first number may hold one separator: "4.99 USD" gives an empty prefix, the price "4.99"
    // and the postfix " USD".
    static const std::regex pattern(R"(([\s\S]*?)(\d+[\.\,]?\d*)([\s\S]*?)($))");
    std::smatch m;
    if (text.empty() || !std::regex_search(text, m, pattern)) {
        price.clear();
        prefix.clear();
        postfix.clear();
        return false;
    }
    prefix = m[1].str();
    price = m[2].str();
    postfix = m[3].str();
    return true;
}

bool BaseShopItem::TryGetPriceString(std::string& price, std::string& prefix, std::string& postfix) const {
    return SplitPrice(Price(), price, prefix, postfix);
}

float BaseShopItem::ParsePriceNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (b < e && text[b] == '+') ++b;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    if (ec != std::errc() || ptr != text.data() + e) return 0.f;
    return static_cast<float>(value);
}

float BaseShopItem::GetPriceNumber() const {
    float value = 0.f;
    if (_storeProductData) value = _storeProductData->StorePrice();
    // A store price of 0 counts as not known, and the text decides.
    if (value != 0.f) return value;
    std::string price, prefix, postfix;
    if (TryGetPriceString(price, prefix, postfix)) return ParsePriceNumber(price);
    return 0.f;
}

}  // namespace game
