#pragma once
// The imported tables as one document, every balance table keyed by balance name ("DEFAULT" is the
// default balance). Reading a document also runs the import's column parsing and condition marks,
// so the rows are ready for the validation and for building the game's tables.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/config/BackpackCellPriceModel.h"
#include "game/config/BalanceDictionary.h"
#include "game/config/ChainCollectionModel.h"
#include "game/config/GenQueueModel.h"
#include "game/config/InitialFieldStateObjectsList.h"
#include "game/config/LevelsObjectsList.h"
#include "game/config/ObjectItemModelList.h"
#include "game/config/QuestItemModelList.h"
#include "game/config/ShopOfferItemModel.h"
#include "game/config/SideQuestItemModelList.h"

namespace game {

using ObjectBalanceRaw = BalanceDictionary<ObjectItemModelList>;
using QuestBalanceRaw = BalanceDictionary<QuestItemModelList>;
using SideQuestBalanceRaw = BalanceDictionary<SideQuestItemModelList>;
using InitialFieldStateObjectRaw = BalanceDictionary<InitialFieldStateObjectsList>;
using LevelsBalanceRaw = BalanceDictionary<LevelsObjectsList>;

class GameConfigRawModel {
public:
    ObjectBalanceRaw ObjectsData;
    QuestBalanceRaw QuestsData;
    SideQuestBalanceRaw SideQuestData;
    InitialFieldStateObjectRaw InitialFieldState;
    LevelsBalanceRaw LevelData;
    std::vector<GenQueueModel> GenQueueModelList;
    std::vector<BackpackCellPriceModel> BackpackCellPriceList;
    std::vector<ShopSpecialOfferItemModel> ShopSpecialOfferItemList;
    std::vector<ChainCollectionModel> ChainCollectionList;

    // Adds the tables of one document. Bad rows (wrong types, duplicate ids, unreadable columns) are
    // left out or repaired; each is one line in `problems` naming `source`, the table and the row.
    // False only when the document is no object.
    bool Read(const nlohmann::ordered_json& doc, const std::string& source, std::vector<std::string>& problems);
    bool Read(const nlohmann::json& doc, const std::string& source, std::vector<std::string>& problems);

    // Keys of ObjectsData, then QuestsData, then SideQuestData, each once.
    std::vector<std::string> GetConfigNames() const;
};

}  // namespace game
