/*
 * Reads a document of balance tables into typed rows and splits their text columns into lists. For
 * the tables kept per balance, ReadBalances walks the balance names, ReadRows converts the rows,
 * and a finishing step for each table parses columns and checks the result; the flat tables go
 * through ReadList. A bad row or column is dropped, patched or just reported in the problems list
 * that all steps share, so it does not cost the rest of the table. GetConfigNames then tells which
 * balances were found.
 */
#include "game/config/GameConfigRawModel.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/config/FieldSize.h"
#include "game/config/ImportListParser.h"
#include "game/config/QuestsConfig.h"
#include "game/config/SideQuestConfig.h"

namespace game {

namespace {

using OJ = nlohmann::ordered_json;

// Gives, for example, 'Balances/a' Quests[easy] row '4'. A flat table passes an empty key and gets
// no brackets. Rows count from zero in the list the caller is working on.
std::string Where(const std::string& source, const std::string& table, const std::string& key, size_t row) {
    std::string w = "'" + source + "' " + table;
    if (!key.empty()) w += "[" + key + "]";
    return w + " row '" + std::to_string(row) + "'";
}

template <class T>
std::vector<T> ReadRows(const OJ& list, const std::string& source, const std::string& table, const std::string& key,
                        std::vector<std::string>& problems) {
    std::vector<T> rows;
    // Null counts as an empty table and is not reported, unlike any other value that is not a
    // list.
    if (list.is_null()) return rows;
    if (!list.is_array()) {
        problems.push_back("'" + source + "' " + table + (key.empty() ? "" : "[" + key + "]") + " -> expected a list");
        return rows;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // A fresh row each time, so a member missing from one row cannot take over the value of
        // the row before.
        T row{};
        std::string error;
        if (!engine::Json::TryFromJson(list[i], row, error)) {
            problems.push_back(Where(source, table, key, i) + " -> " + error);
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first row with an id stays and later ones are reported and dropped; the order of the kept
// rows does not change.
template <class Row, class IdOf>
void DropDuplicates(std::vector<Row>& rows, IdOf idOf, const std::string& source, const std::string& table,
                    const std::string& key, std::vector<std::string>& problems) {
    std::set<std::string> seen;
    std::vector<Row> kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A reference into the row: the set copies the id before the row is moved away, and the id
        // is not used after that.
        const std::string& id = idOf(rows[i]);
        if (!seen.insert(id).second) {
            problems.push_back(Where(source, table, key, i) + " -> duplicate id '" + id + "'");
            continue;
        }
        kept.push_back(std::move(rows[i]));
    }
    rows = std::move(kept);
}

// The dictionary member: balance name -> {wrapperMember: [rows]}.
template <class Wrapper, class Row>
void ReadBalances(const OJ& doc, const char* name, const char* member, std::vector<Row> Wrapper::*rowsOf,
                  BalanceDictionary<Wrapper>& out, const std::string& source, std::vector<std::string>& problems,
                  const std::function<void(std::vector<Row>&, const std::string&)>& finish) {
    // The member pointer rowsOf tells where a wrapper keeps its rows, so one function serves all
    // the balance tables. A section that is missing or null is skipped without a problem.
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_object()) {
        problems.push_back("'" + source + "' " + name + " -> expected balance names");
        return;
    }
    for (auto b = it->begin(); b != it->end(); ++b) {
        Wrapper wrapper;
        const OJ& body = b.value();
        if (!body.is_object()) {
            problems.push_back("'" + source + "' " + name + "[" + b.key() + "] -> expected {\"" + member + "\": [...]}");
            continue;
        }
        auto rows = body.find(member);
        // A balance without the inner member still gets an entry with no rows, so its name is
        // known to the model.
        if (rows != body.end()) wrapper.*rowsOf = ReadRows<Row>(*rows, source, name, b.key(), problems);
        // Has to run before Set, which takes the wrapper away.
        if (finish) finish(wrapper.*rowsOf, b.key());
        out.Set(b.key(), std::move(wrapper));
    }
}

// Flat tables have no balance name, hence the empty key in their messages.
template <class T>
std::vector<T> ReadList(const OJ& doc, const char* name, const std::string& source, std::vector<std::string>& problems) {
    auto it = doc.find(name);
    if (it == doc.end()) return {};
    return ReadRows<T>(*it, source, name, "", problems);
}

// Appends without clearing, so that several reward columns can gather in one list; callers clear
// it first.
void AddNonEmpty(std::vector<std::string>& out, const std::string& text) {
    for (auto& id : ImportListParser::SplitIds(text)) out.push_back(id);
}

void ParseObject(ObjectItemModel& o, const std::string& where, std::vector<std::string>& problems) {
    o.GenObjectsArray = ImportListParser::SplitIds(o.GenObjects);
    if (!ImportListParser::SplitInts(o.Probability, o.ProbabilityArray))
        problems.push_back(where + " -> probability '" + o.Probability + "' holds no whole number");
    // Only generators need one count for each object. On a mismatch the list is cut or filled up
    // with 1: counts 5, 3 for three objects become 5, 3, 1.
    if (o.IsGen && o.ProbabilityArray.size() != o.GenObjectsArray.size()) {
        problems.push_back(where + " -> '" + std::to_string(o.GenObjectsArray.size()) + "' gen_objects but '" +
                           std::to_string(o.ProbabilityArray.size()) + "' probability counts");
        o.ProbabilityArray.resize(o.GenObjectsArray.size(), 1);
    }
    auto groups = ImportListParser::SplitIdGroups(o.FeedObjects);
    // With no groups the array is left unset rather than empty, so readers have to test it before
    // use.
    if (groups.empty()) o.FeedObjectsArray.reset();
    else o.FeedObjectsArray = groups;
    if (!ImportListParser::SplitIntGroups(o.FeedObjectsCount, o.FeedObjectsCountArray))
        problems.push_back(where + " -> feed_count '" + o.FeedObjectsCount + "' holds no whole number");
    if (!ImportListParser::SplitInts(o.FeedProbabilities, o.FeedProbabilitesArray))
        problems.push_back(where + " -> feed_prob '" + o.FeedProbabilities + "' holds no whole number");
    size_t n = groups.size();
    // The three feed columns must agree: one count list and one probability for each group, and
    // one count for each object in a group. The loop runs only while shapeOk holds, which keeps
    // the index g inside the count array.
    bool shapeOk = o.FeedObjectsCountArray.size() == n && o.FeedProbabilitesArray.size() == n;
    for (size_t g = 0; shapeOk && g < n; ++g) shapeOk = o.FeedObjectsCountArray[g].List.size() == groups[g].List.size();
    if (!shapeOk) {
        problems.push_back(where + " -> feed_objs, feed_count and feed_prob differ in shape");
        // Keeps the values that fit and fills the gaps with 1. For groups of 2 and 1 objects with
        // a single count list holding 3, the counts become 3, 1 for the first group and 1 for the
        // second.
        o.FeedObjectsCountArray.resize(n);
        for (size_t g = 0; g < n; ++g) o.FeedObjectsCountArray[g].List.resize(groups[g].List.size(), 1);
        o.FeedProbabilitesArray.resize(n, 1);
    }
    auto kind = engine::ParseEnumName<EInventoryItem>(o.ObjectClass, true);
    // A class name that matches no member gives NONE, without a problem entry.
    o.InventoryItem = kind ? *kind : EInventoryItem::NONE;
}

void ParseQuest(BaseQuestItem& q) {
    q.Objects.clear();
    // An object column is taken whole as one id, while a reward column may hold several. Blank
    // columns are skipped, so a, blank, c gives two objects and an ObjectsCount of 2.
    for (auto* column : {&q.GetObject1, &q.GetObject2, &q.GetObject3})
        if (!column->empty()) q.Objects.push_back(*column);
    q.ObjectsCount = static_cast<int32_t>(q.Objects.size());
    q.Rewards.clear();
    for (auto* column : {&q.Reward1, &q.Reward2, &q.Reward3}) AddNonEmpty(q.Rewards, *column);
}

}  // namespace

// Converts by way of text to the ordered type. A plain nlohmann::json has already sorted its
// members by name, so the order of the source file does not come back.
bool GameConfigRawModel::Read(const nlohmann::json& doc, const std::string& source, std::vector<std::string>& problems) {
    return Read(engine::JsonReader::Parse<OJ>(doc.dump()), source, problems);
}

bool GameConfigRawModel::Read(const OJ& doc, const std::string& source, std::vector<std::string>& problems) {
    // The only case that returns false; everything found further down goes into problems.
    if (!doc.is_object()) {
        problems.push_back("'" + source + "' -> expected an object of tables");
        return false;
    }
    ReadBalances<ObjectItemModelList, ObjectItemModel>(
        doc, "Objects", "Objects", &ObjectItemModelList::Objects, ObjectsData, source, problems,
        [&](std::vector<ObjectItemModel>& rows, const std::string& key) {
            // Duplicates go first, so a dropped row is not parsed and adds no further problems.
            DropDuplicates(rows, [](auto& r) -> const std::string& { return r.Id; }, source, "Objects", key, problems);
            for (size_t i = 0; i < rows.size(); ++i) ParseObject(rows[i], Where(source, "Objects", key, i), problems);
        });
    ReadBalances<QuestItemModelList, QuestItemModel>(
        doc, "Quests", "Quests", &QuestItemModelList::Quests, QuestsData, source, problems,
        [&](std::vector<QuestItemModel>& rows, const std::string& key) {
            DropDuplicates(rows, [](auto& r) -> const std::string& { return r.Id; }, source, "Quests", key, problems);
            for (auto& q : rows) ParseQuest(q);
            // The rows pass through a temporary QuestsConfig and come back as it holds them, so
            // whatever its constructor does to the list also shows in the raw model. The side
            // quests below do the same with SideQuestConfig.
            rows = QuestsConfig(std::move(rows), key).QuestItemModels();
        });
    ReadBalances<SideQuestItemModelList, SideQuestModel>(
        doc, "SideQuests", "SideQuests", &SideQuestItemModelList::SideQuests, SideQuestData, source, problems,
        [&](std::vector<SideQuestModel>& rows, const std::string& key) {
            DropDuplicates(rows, [](auto& r) -> const std::string& { return r.Id; }, source, "SideQuests", key, problems);
            for (auto& q : rows) ParseQuest(q);
            rows = SideQuestConfig(std::move(rows)).Quests();
        });
    ReadBalances<InitialFieldStateObjectsList, InitialFieldStateObjectModel>(
        doc, "InitFieldObjects", "InitFieldObjects", &InitialFieldStateObjectsList::InitFieldObjects,
        InitialFieldState, source, problems, [&](std::vector<InitialFieldStateObjectModel>& rows, const std::string& key) {
            std::set<int> slots;
            std::vector<InitialFieldStateObjectModel> kept;
            for (size_t i = 0; i < rows.size(); ++i) {
                auto& r = rows[i];
                // Must be tested before the slot, because a cell off the field can share an index
                // with a real one: column 7 in row 0 gives 7 + 0 * 7 = 7, which is also column 0
                // in row 1.
                if (!FieldSize::Contains(r.XPos, r.YPos)) {
                    problems.push_back(Where(source, "InitFieldObjects", key, i) + " -> cell '" + std::to_string(r.XPos) +
                                       "," + std::to_string(r.YPos) + "' is off the field");
                    continue;
                }
                // Two objects cannot start in one slot; the first row keeps it.
                if (!slots.insert(r.Slot()).second) {
                    problems.push_back(Where(source, "InitFieldObjects", key, i) + " -> slot '" +
                                       std::to_string(r.Slot()) + "' is taken twice");
                    continue;
                }
                kept.push_back(std::move(r));
            }
            rows = std::move(kept);
        });
    ReadBalances<LevelsObjectsList, LevelItemModel>(
        doc, "Levels", "Levels", &LevelsObjectsList::Levels, LevelData, source, problems,
        [&](std::vector<LevelItemModel>& rows, const std::string& key) {
            for (size_t i = 0; i < rows.size(); ++i) {
                auto& r = rows[i];
                r.Rewards.clear();
                for (auto* column : {&r.Reward1, &r.Reward2, &r.Reward3}) AddNonEmpty(r.Rewards, *column);
                // The row is reported but kept, and the next one is compared with it. Levels 1, 5,
                // 3, 4 give one problem, at row 2, since 4 is above 3 again.
                if (i > 0 && r.Level <= rows[i - 1].Level)
                    problems.push_back(Where(source, "Levels", key, i) + " -> level '" + std::to_string(r.Level) +
                                       "' is not above the previous row's");
                if (r.Exp < 0) problems.push_back(Where(source, "Levels", key, i) + " -> negative exp");
            }
        });
    auto queues = ReadList<GenQueueModel>(doc, "GenQueues", source, problems);
    for (auto& q : queues) {
        q.ObjectsArray = ImportListParser::SplitIds(q.Objects);
        // Searches the model's own list, so a type also counts as taken when an earlier Read on
        // the same model added it. The first queue stays.
        bool twice = std::any_of(GenQueueModelList.begin(), GenQueueModelList.end(), [&](auto& o) { return o.Type == q.Type; });
        if (twice) problems.push_back("'" + source + "' GenQueues -> type '" + q.Type + "' has a queue already");
        else GenQueueModelList.push_back(std::move(q));
    }
    auto prices = ReadList<BackpackCellPriceModel>(doc, "BackpackCellPrice", source, problems);
    // Added in document order and not checked here; the BackpackConfig built from them may still
    // refuse them.
    BackpackCellPriceList.insert(BackpackCellPriceList.end(), prices.begin(), prices.end());
    auto offers = ReadList<ShopSpecialOfferItemModel>(doc, "ShopOffers", source, problems);
    for (size_t i = 0; i < offers.size(); ++i) {
        auto& o = offers[i];
        o.Items = ImportListParser::SplitIds(o.ItemsString);
        // Unreadable counts and a wrong number of them are handled alike: the list is cut or
        // filled up with 1 to the number of items, so both lists can be walked by one index.
        // Counts 5, 2 for three items become 5, 2, 1.
        if (!ImportListParser::SplitInts(o.ItemsCountString, o.ItemsCount) || o.ItemsCount.size() != o.Items.size()) {
            problems.push_back(Where(source, "ShopOffers", "", i) + " -> items_count '" + o.ItemsCountString +
                               "' does not match items");
            o.ItemsCount.resize(o.Items.size(), 1);
        }
        ShopSpecialOfferItemList.push_back(std::move(o));
    }
    auto themes = ReadList<ChainCollectionModel>(doc, "Library", source, problems);
    for (size_t i = 0; i < themes.size(); ++i) {
        auto& t = themes[i];
        t.ChainsArray = ImportListParser::SplitIds(t.ChainsString);
        t.RewardsArray = ImportListParser::SplitIds(t.RewardsString);
        // Only reported: neither list is cut or filled, so code that pairs chains with rewards
        // must check both lengths.
        if (t.RewardsArray.size() != t.ChainsArray.size())
            problems.push_back(Where(source, "Library", "", i) + " -> '" + std::to_string(t.ChainsArray.size()) +
                               "' chains but '" + std::to_string(t.RewardsArray.size()) + "' rewards");
        ChainCollectionList.push_back(std::move(t));
    }
    return true;
}

// Names stand in the order they are first met, objects before quests before side quests. The order
// matters, because GameConfig::ImportBalance falls back to the first name when none matches.
std::vector<std::string> GameConfigRawModel::GetConfigNames() const {
    std::vector<std::string> names;
    auto add = [&](const std::vector<std::string>& keys) {
        for (auto& k : keys)
            if (std::find(names.begin(), names.end(), k) == names.end()) names.push_back(k);
    };
    add(ObjectsData.Keys());
    add(QuestsData.Keys());
    add(SideQuestData.Keys());
    return names;
}

}  // namespace game
