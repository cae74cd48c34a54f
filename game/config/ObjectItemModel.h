/*
 * Holds the imported columns of a row as plain data and derives small answers from them: which
 * icon and text keys to use, what a sale pays, whether the object can be fed. JsonFields ties
 * column names to members, and its numbers and flags go through NullIgnoredConverter so that empty
 * cells keep the defaults set here. Members without an entry there, such as the parsed arrays, are
 * not touched by that mapping. Other config classes keep pointers to these rows, so a row must
 * stay in place while they are in use.
 */
#pragma once
// One object of the merge field: a row of a balance's objects table. Rows of one Type form a chain
// ordered by ChainLevel. The *Array members are parsed from the imported text columns by the import
// step (ImportListParser); the game reads only the arrays.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/config/IntList.h"
#include "game/config/NullIgnoredConverter.h"
#include "game/config/StringList.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

struct ObjectItemModel {
    std::string Id;
    std::string CustomIconPath;
    std::string ObjectClass;
    std::string Type;
    // ObjectGroup sorts by this and also uses it as the index of the following row, so a chain
    // should count 1, 2, 3 and so on.
    int32_t ChainLevel = 0;
    int32_t CoinPrice = 0;
    int32_t GemPrice = 0;
    int32_t RechargeGemsPrice = 0;
    int32_t SalesCoinPrice = 0;
    int32_t SalesGemPrice = 0;
    bool IsGen = false;
    // Filled from the column named gen_power, see JsonFields.
    bool DestroyOnEmpty = false;
    int32_t RecoveryTime = 0;
    float Recovery1Time = 0;
    int32_t CapSize = 0;
    int32_t MaxCapSize = 0;
    bool AutoGen = false;
    std::string GenObjects;
    std::vector<std::string> GenObjectsArray;
    std::string Probability;
    std::vector<int32_t> ProbabilityArray;
    int32_t EnergyGen = 0;
    int32_t Count = 0;
    // Has no entry in JsonFields, so reading a row through them leaves it at NONE.
    EInventoryItem InventoryItem = EInventoryItem::NONE;
    bool ActiveDrop = false;
    std::string FeedObjects;
    // Unset and empty both mean that the object takes no food, see CanBeFeeded.
    std::optional<std::vector<StringList>> FeedObjectsArray;
    std::string FeedObjectsCount;
    std::vector<IntList> FeedObjectsCountArray;
    std::string FeedProbabilities;
    std::vector<int32_t> FeedProbabilitesArray;

    const std::string& IconPath() const { return CustomIconPath.empty() ? Id : CustomIconPath; }
    bool CanBeInSale() const { return SalesCoinPrice > 0 || SalesGemPrice > 0; }
    // Gems win when both prices are set: coins 50 and gems 2 sell for 2 GEM. Must choose by the
    // same test as SalePriceCount, or the amount would be paid in the wrong currency. A row
    // without a sale price gives COINS and 0, so ask CanBeInSale first.
    EInventoryItem SalePriceInventoryitem() const { return SalesGemPrice > 0 ? EInventoryItem::GEM : EInventoryItem::COINS; }
    int32_t SalePriceCount() const { return SalesGemPrice > 0 ? SalesGemPrice : SalesCoinPrice; }
    bool ShowInventoryItem() const { return InventoryItem != EInventoryItem::NONE; }
    // Compares with exactly 1, so the default 0 also gives true.
    bool ShowCount() const { return Count != 1; }
    bool CanBeFeeded() const { return FeedObjectsArray && !FeedObjectsArray->empty(); }
    // True for these four kinds only; a BOOSTER_ACCEL object, for one, gives false.
    bool CanBeObtained() const {
        return InventoryItem == EInventoryItem::COINS || InventoryItem == EInventoryItem::GEM ||
               InventoryItem == EInventoryItem::ENERGY || InventoryItem == EInventoryItem::EXP;
    }
    // Text keys are built from the Id, so renaming a row also changes the keys it looks up.
    std::string ItemLocName() const { return Id + "_name"; }
    std::string ItemLocDesc() const { return Id + "_desc"; }
    // Built from Type, so all rows of a chain share one title and one description.
    std::string GroupLocTitle() const { return Type + "_title"; }
    std::string GroupLocDesc() const { return Type + "_desc"; }
    const std::string& ToString() const { return Id; }

    // The import columns. The parsed arrays are filled by the import step.
    static auto JsonFields() {
        using engine::JsonField;
        using M = ObjectItemModel;
        NullIgnoredConverter n;
        // The strings are the column names of the tables; changing one detaches the member from
        // its column.
        return std::tuple{
            JsonField("id", &M::Id),
            JsonField("icon_path", &M::CustomIconPath).OmitDefault(),
            JsonField("obj_class", &M::ObjectClass).OmitDefault(),
            JsonField("type", &M::Type),
            JsonField("chain_level", &M::ChainLevel).With(n),
            JsonField("coin_price", &M::CoinPrice).With(n).OmitDefault(),
            JsonField("gem_price", &M::GemPrice).With(n).OmitDefault(),
            JsonField("recharge_gems", &M::RechargeGemsPrice).With(n).OmitDefault(),
            JsonField("sales_coin", &M::SalesCoinPrice).With(n).OmitDefault(),
            JsonField("sales_gem", &M::SalesGemPrice).With(n).OmitDefault(),
            JsonField("is_gen", &M::IsGen).With(n).OmitDefault(),
            JsonField("gen_power", &M::DestroyOnEmpty).With(n).OmitDefault(),
            JsonField("recovery_time", &M::RecoveryTime).With(n).OmitDefault(),
            JsonField("recovery_1_time", &M::Recovery1Time).With(n).OmitDefault(),
            JsonField("cap_size", &M::CapSize).With(n).OmitDefault(),
            JsonField("maxcap_size", &M::MaxCapSize).With(n).OmitDefault(),
            JsonField("autogen", &M::AutoGen).With(n).OmitDefault(),
            JsonField("gen_objects", &M::GenObjects).OmitDefault(),
            JsonField("probability", &M::Probability).OmitDefault(),
            JsonField("energy_gen", &M::EnergyGen).With(n).OmitDefault(),
            JsonField("count", &M::Count).With(n).OmitDefault(),
            JsonField("active_drop", &M::ActiveDrop).With(n).OmitDefault(),
            JsonField("feed_objs", &M::FeedObjects).OmitDefault(),
            JsonField("feed_count", &M::FeedObjectsCount).OmitDefault(),
            JsonField("feed_prob", &M::FeedProbabilities).OmitDefault(),
        };
    }
};

}  // namespace game
