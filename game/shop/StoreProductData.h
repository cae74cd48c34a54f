/*
 * Carries one product's store details as a value that is filled once by the constructor and then
 * read through const accessors. There are no setters, so a change means replacing the whole
 * object.
 */
#pragma once
// The store's data of one product, copied once the store has started.
#include <string>

namespace game {

class StoreProductData {
public:
    // The strings are taken by value and moved into the fields. The transaction id is the last
    // parameter but the first field, so take care with the order: six of the seven arguments are
    // strings, and swapped ones would still compile.
    StoreProductData(std::string storeProductId, float storePrice, std::string storePriceLabel,
                     std::string storeCurrencyCode, std::string storeTitle, std::string storeDescription,
                     std::string transactionId)
        : _transactionId(std::move(transactionId)),
          _storeProductId(std::move(storeProductId)),
          _storePrice(storePrice),
          _storePriceLabel(std::move(storePriceLabel)),
          _storeCurrencyCode(std::move(storeCurrencyCode)),
          _storeTitle(std::move(storeTitle)),
          _storeDescription(std::move(storeDescription)) {}

    // The string accessors return references into this object, which must outlive them.
    const std::string& TransactionId() const { return _transactionId; }
    const std::string& StoreProductId() const { return _storeProductId; }
    float StorePrice() const { return _storePrice; }
    const std::string& StorePriceLabel() const { return _storePriceLabel; }
    const std::string& StoreCurrencyCode() const { return _storeCurrencyCode; }
    const std::string& StoreTitle() const { return _storeTitle; }
    const std::string& StoreDescription() const { return _storeDescription; }

private:
    std::string _transactionId;
    std::string _storeProductId;
    float _storePrice;
    std::string _storePriceLabel;
    std::string _storeCurrencyCode;
    std::string _storeTitle;
    std::string _storeDescription;
};

}  // namespace game
