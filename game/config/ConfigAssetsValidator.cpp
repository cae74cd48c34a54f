/*
 * Gathers every problem of a configuration folder into one text instead of stopping at the first.
 * The game configuration comes first because it names the balance documents, and all of them are
 * read into one raw model. The later checks look up objects, chains, tutorial steps, events and
 * reward ids in what was read, so they depend on that order. Sprite names are collected last and
 * handed to the general validation, whose text follows the import problems.
 */
#include "game/config/ConfigAssetsValidator.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_set>

#include "engine/json/JsonReader.h"
#include "engine/render/SpriteCatalog.h"
#include "game/config/BackpackConfig.h"
#include "game/config/ShopOffersConfig.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/config/GameConfig.h"
#include "game/config/GameConfigRawModel.h"
#include "game/config/GameConfigRawModelExtensions.h"
#include "game/rewards/TutorialObjects.h"

namespace game {

namespace {

using OJ = nlohmann::ordered_json;

// Reads the whole file before parsing. On failure `error` names the path and the reason; on
// success it is left untouched.
bool ReadFile(const std::string& path, OJ& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "'" + path + "' -> missing or unreadable";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string problem;
    if (engine::JsonReader::TryParse(ss.str(), doc, problem)) return true;
    error = "'" + path + "' -> " + problem;
    return false;
}

// Sprite names of a catalogue document: its "sprites" and every name its "families" make.
void AddSpriteNames(const OJ& doc, std::unordered_set<std::string>& names) {
    if (auto s = doc.find("sprites"); s != doc.end() && s->is_object())
        for (auto it = s->begin(); it != s->end(); ++it) names.insert(it.key());
    if (auto f = doc.find("families"); f != doc.end() && f->is_array())
        for (auto& family : *f) {
            if (!family.is_object() || !family.contains("prefix") || !family.contains("glyphs")) continue;
            if (!family["prefix"].is_string() || !family["glyphs"].is_array()) continue;
            // Numbering starts at "first", or at 1 without it: the prefix "n" with three glyphs
            // gives n1, n2 and n3. Only the number of glyphs matters here.
            int first = family.value("first", 1);
            for (size_t i = 0; i < family["glyphs"].size(); ++i)
                names.insert(family["prefix"].get<std::string>() + std::to_string(first + static_cast<int>(i)));
        }
}

}  // namespace

std::string ConfigAssetsValidator::ValidateFolder(const std::string& assetsDir) {
    std::vector<std::string> problems;
    GameConfigRawModel raw;
    // Adds the slash only where it is needed: "data" becomes "data/", while an empty folder stays
    // empty and leaves the paths relative to the working directory.
    const std::string base = assetsDir.empty() || assetsDir.back() == '/' ? assetsDir : assetsDir + "/";

    OJ gameConfig;
    std::string error;
    std::set<std::string> balanceKeys;
    if (!ReadFile(base + GameConfig::TemplatePath() + ".json", gameConfig, error) || !gameConfig.is_object()) {
        // An empty error here means the file was parsed but holds something other than an object.
        problems.push_back(error.empty() ? "'" + GameConfig::TemplatePath() + "' -> expected an object" : error);
    } else {
        std::vector<std::string> paths;
        paths.push_back(gameConfig.value("DefaultConfigAsset", std::string("Balances/default")));
        auto keys = gameConfig.value("ConfigKeys", OJ::array());
        auto values = gameConfig.value("ConfigValues", OJ::array());
        // The lists are used separately below: keys are the balance names that events may use, and
        // values are the documents to read. A difference in length is reported but does not stop
        // the reading.
        if (keys.size() != values.size()) problems.push_back("'Configs/GameConfig' -> ConfigKeys and ConfigValues differ in length");
        for (auto& k : keys)
            if (k.is_string()) balanceKeys.insert(k.get<std::string>());
        for (auto& v : values)
            if (v.is_string()) paths.push_back(v.get<std::string>());
        std::set<std::string> seen;
        for (auto& path : paths) {
            // The default balance may also appear among the values. Skipping a repeated path keeps
            // a document from being imported twice.
            if (!seen.insert(path).second) continue;
            OJ doc;
            if (!ReadFile(base + path + ".json", doc, error)) {
                // One unreadable balance does not end the run; the others are still read and
                // checked.
                problems.push_back(error);
                continue;
            }
            raw.Read(doc, path, problems);
        }
        // These tables sit in the game configuration itself, so they are copied into a document of
        // their own and go through the same Read as the balances. A table that is absent is left
        // out.
        OJ tables = OJ::object();
        for (const char* name : {"BackpackCellPrice", "Library", "ShopOffers"})
            if (gameConfig.contains(name)) tables[name] = gameConfig[name];
        raw.Read(tables, "Configs/GameConfig", problems);
        try {
            // Built only to see whether its constructor accepts the price list; the object is
            // dropped at once and an exception becomes a problem line.
            BackpackConfig backpack(raw.BackpackCellPriceList);
        } catch (const std::exception& e) {
            problems.push_back(std::string("'Configs/GameConfig' BackpackCellPrice -> ") + e.what());
        }
    }

    // Objects named by the balance-independent tables live in the default balance.
    const ObjectItemModelList* defaults = raw.ObjectsData.Find(GameConfig::DefaultRawBalanceName);
    // `defaults` points into raw.ObjectsData, so nothing may be added to that table from here on.
    // Without a default balance each lookup fails and each id is reported as unknown.
    auto hasDefault = [&](const std::string& id) {
        if (!defaults) return false;
        for (auto& o : defaults->Objects)
            if (o.Id == id) return true;
        return false;
    };
    auto hasType = [&](const std::string& type) {
        if (!defaults) return false;
        for (auto& o : defaults->Objects)
            if (o.Type == type) return true;
        return false;
    };
    for (auto& offer : raw.ShopSpecialOfferItemList) {
        const std::string where = "'Configs/GameConfig' ShopOffers id '" + std::to_string(offer.Id) + "' -> ";
        for (auto& id : offer.Items)
            if (!hasDefault(id)) problems.push_back(where + "unknown object '" + id + "'");
        // An offer is sold as a catalogue product and shown in one pack of the carousel.
        if (!engine::ParseEnumName<EInAppPurchaseItem>(offer.IAPType))
            problems.push_back(where + "unknown product '" + offer.IAPType + "'");
        if (offer.Items.size() > ShopSpecialOfferConfig::MaxPackItems)
            problems.push_back(where + std::to_string(offer.Items.size()) + " items, a pack has " +
                               std::to_string(ShopSpecialOfferConfig::MaxPackItems) + " cells");
    }
    // A theme names its chains by object type but its rewards by object id, hence the two
    // different lookups.
    for (auto& theme : raw.ChainCollectionList) {
        for (auto& type : theme.ChainsArray)
            if (!hasType(type))
                problems.push_back("'Configs/GameConfig' Library id '" + std::to_string(theme.Id) + "' -> unknown chain '" + type + "'");
        for (auto& id : theme.RewardsArray)
            if (!hasDefault(id))
                problems.push_back("'Configs/GameConfig' Library id '" + std::to_string(theme.Id) + "' -> unknown object '" + id + "'");
    }
    for (auto& [key, list] : raw.ObjectsData)
        for (size_t i = 0; i < list.Objects.size(); ++i) {
            auto& o = list.Objects[i];
            const ObjectItemModelList* own = &list;
            // A balance may refer to its own objects or to those of the default balance, so its
            // own list is searched first.
            auto known = [&](const std::string& id) {
                for (auto& r : own->Objects)
                    if (r.Id == id) return true;
                return hasDefault(id);
            };
            for (auto& id : o.GenObjectsArray)
                if (!known(id)) problems.push_back("Objects[" + key + "] row '" + std::to_string(i) + "' (" + o.Id + ") -> unknown gen object '" + id + "'");
            // Feed objects are optional and come in groups; every id of every group must be known.
            if (o.FeedObjectsArray)
                for (auto& g : *o.FeedObjectsArray)
                    for (auto& id : g.List)
                        if (!known(id)) problems.push_back("Objects[" + key + "] row '" + std::to_string(i) + "' (" + o.Id + ") -> unknown feed object '" + id + "'");
        }

    // The tutorial points at objects by id: the default balance needs its steps' objects, every
    // other balance (an event's field) the feeding step's.
    for (auto& [key, list] : raw.ObjectsData) {
        const bool isDefault = key == GameConfig::DefaultRawBalanceName;
        auto has = [&](const char* id) {
            for (auto& r : list.Objects)
                if (r.Id == id) return true;
            // Only the other balances fall back to the default one. For the default balance its
            // own list has just been searched.
            return !isDefault && hasDefault(id);
        };
        auto check = [&](const auto& ids) {
            for (const char* id : ids)
                if (!has(id)) problems.push_back("Objects[" + key + "] -> no object '" + id + "' for the tutorial");
        };
        if (isDefault)
            check(TutorialObjects::DefaultMode);
        else
            check(TutorialObjects::EventMode);
    }

    OJ events;
    // Each event must use one of the ConfigKeys as its name; an event without a name is looked up
    // as empty text. If the file cannot be read, this check is skipped and no problem is added.
    if (ReadFile(base + "Configs/GameEventsConfig.json", events, error)) {
        for (auto& e : events.value("Events", OJ::array()))
            if (e.is_object() && !balanceKeys.count(e.value("EventName", std::string())))
                problems.push_back("'Configs/GameEventsConfig' -> event name '" + e.value("EventName", std::string()) +
                                   "' is no balance name of Configs/GameConfig");
    }

    // The goals and the calendar promise bundles by reward id: each id must have an active bundle
    // (one with a count above 0). Read as the import form, without the game's runtime.
    OJ goalsDoc, daysDoc;
    if (ReadFile(base + "Configs/BalanceConfigs.json", goalsDoc, error) && goalsDoc.is_object()) {
        // Accepts true or any number other than 0 as active. Text, null and other types count as
        // inactive.
        auto truthy = [](const OJ& v) { return v.is_boolean() ? v.get<bool>() : v.is_number() && v != 0; };
        std::set<std::string> active;
        for (auto& bundle : goalsDoc.value("Rewards", OJ::array())) {
            if (!bundle.is_object() || !truthy(bundle.value("active", OJ(false)))) continue;
            // Every numeric field above 0 counts as a payment, except the four descriptive ones.
            // An active bundle with the amounts 0 and 5 pays, while one with only zeros is not
            // entered in `active`.
            bool paying = false;
            for (auto& [key, value] : bundle.items())
                if (key != "uid" && key != "id" && key != "active" && key != "style" && value.is_number() && value > 0)
                    paying = true;
            if (paying && bundle.value("id", OJ()).is_string()) active.insert(bundle["id"].get<std::string>());
        }
        for (auto& row : goalsDoc.value("Tasks", OJ::array())) {
            if (!row.is_object() || !truthy(row.value("active", OJ(false)))) continue;
            const OJ count = row.value("count", OJ());
            // The count may be a number or text: "25" gives 25, and text that does not start with
            // a number gives 0. Tasks with a target of 0 or less are not checked for a reward.
            const double target = count.is_number() ? count.get<double>()
                                  : count.is_string() ? std::atof(count.get<std::string>().c_str()) : 0;
            const std::string rewardId = row.value("reward_id", OJ()).is_string() ? row["reward_id"].get<std::string>() : "";
            if (target > 0 && !active.count(rewardId))
                problems.push_back("'Configs/BalanceConfigs' task '" + row.value("uid", OJ()).dump() + "' -> reward id '" +
                                   rewardId + "' has no active bundle");
        }
        // Nested in the goals block because it needs the `active` set filled there; without the
        // goals document the calendar is not checked.
        if (ReadFile(base + "Configs/Daily7Config.json", daysDoc, error)) {
            const OJ ids = daysDoc.is_object() ? daysDoc.value("Rewards", OJ()) : OJ();
            if (!ids.is_array()) problems.push_back("'Configs/Daily7Config' -> no list of reward ids");
            for (size_t i = 0; ids.is_array() && i < ids.size(); ++i) {
                // An entry that is not text is looked up as an empty id. Days are reported from 1,
                // so index 0 appears as day '1'.
                const std::string id = ids[i].is_string() ? ids[i].get<std::string>() : std::string();
                if (!active.count(id))
                    problems.push_back("'Configs/Daily7Config' day '" + std::to_string(i + 1) + "' -> reward id '" + id +
                                       "' has no active bundle");
            }
        }
    }

    // All catalogue files feed one set, so a sprite counts as present whichever file names it. A
    // file that cannot be read adds no names and no problem line.
    std::unordered_set<std::string> sprites;
    std::vector<std::string> spriteFiles{base + "Sprites/SpriteCatalog.json"};
    for (const std::string& file : engine::SpriteCatalog::ExtraFiles(base + "Sprites")) spriteFiles.push_back(file);
    for (const std::string& file : spriteFiles) {
        OJ doc;
        if (ReadFile(file, doc, error)) AddSpriteNames(doc, sprites);
    }
    // Both lookups ask the same set. They capture it by reference, so it must outlive the Validate
    // call below.
    ValidationSprites lookup{[&](const std::string& n) { return sprites.count(n) != 0; },
                             [&](const std::string& n) { return sprites.count(n) != 0; }};

    // The import heading appears only when there are problems, so the report is empty exactly when
    // both parts are.
    std::string report;
    if (!problems.empty()) {
        report += "---Import---\n";
        for (auto& p : problems) report += p + "\n";
    }
    std::string validation;
    GameConfigRawModelExtensions::Validate(raw, validation, GameConfig::DefaultRawBalanceName, lookup);
    return report + validation;
}

}  // namespace game
