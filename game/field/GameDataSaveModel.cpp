/*
 * Builds a mode's save document from its live controllers, turns it into JSON and reads it back.
 * Saving goes from the root through the constructor to ToJson; loading goes through FromJson,
 * which reads part by part, so one bad part does not cost the others. IsReadable is a separate
 * check that FromJson does not call, so a caller that needs a usable field has to ask for it
 * itself.
 */
#include "game/field/GameDataSaveModel.h"

#include "engine/core/Log.h"
#include "game/field/BackpackSaveModel.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/field/LocationDataSaveModel.h"
#include "game/field/LogErrorCounter.h"
#include "game/field/QuestDataSaveModel.h"
#include "game/field/RewardQueueSaveModel.h"
#include "game/locations/LocationDataController.h"
#include "game/field/QuestDataController.h"
#include "game/shop/ShopItemsSaveModel.h"

namespace game {

GameDataSaveModel::GameDataSaveModel() = default;
GameDataSaveModel::~GameDataSaveModel() = default;
// Copies are shallow: both documents point to the same parts, so a change made through one shows
// in the other.
GameDataSaveModel::GameDataSaveModel(const GameDataSaveModel&) = default;
GameDataSaveModel& GameDataSaveModel::operator=(const GameDataSaveModel&) = default;
GameDataSaveModel::GameDataSaveModel(GameDataSaveModel&&) noexcept = default;
GameDataSaveModel& GameDataSaveModel::operator=(GameDataSaveModel&&) noexcept = default;

// A missing store, location, quest or shop controller gives a default-built part instead of a null
// one, so ToJson writes all six keys. The backpack and reward queue models take the controller as
// a pointer, which is passed on unchecked.
GameDataSaveModel::GameDataSaveModel(const GameDataController& root) {
    if (auto* store = root.InstanceGameFieldDataController())
        f = std::make_shared<GameFieldSaveModel>(*store);
    else
        f = std::make_shared<GameFieldSaveModel>();
    bp = std::make_shared<BackpackSaveModel>(root.InstanceBackpackDataController());
    if (auto* loc = root.InstanceLocationDataController())
        ld = std::make_shared<LocationDataSaveModel>(*loc);
    else
        ld = std::make_shared<LocationDataSaveModel>();
    if (auto* quests = root.InstanceQuestDataController())
        qd = std::make_shared<QuestDataSaveModel>(*quests);
    else
        qd = std::make_shared<QuestDataSaveModel>();
    qs = std::make_shared<RewardQueueSaveModel>(root.InstanceRewardQueueDataController());
    if (auto* shop = root.InstanceShopDataController())
        ss = std::make_shared<ShopItemsSaveModel>(*shop);
    else
        ss = std::make_shared<ShopItemsSaveModel>();
}

nlohmann::ordered_json GameDataSaveModel::ToJson() const {
    // Starting from an object matters when all parts are null: the result is {}, which FromJson
    // accepts, while a default value would be JSON null, which it rejects. Keys keep the order of
    // insertion.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (f) j["f"] = f->ToJson();
    if (bp) j["bp"] = bp->ToJson();
    if (ld) j["ld"] = ld->ToJson();
    if (qd) j["qd"] = qd->ToJson();
    if (qs) j["qs"] = qs->ToJson();
    if (ss) j["ss"] = ss->ToJson();
    return j;
}

namespace {


// Only ever sets `repaired`, never clears it, so one flag can gather the results of several calls.
// An absent or null member gives null without counting as a repair.
template <class M>
std::shared_ptr<M> ReadMember(const nlohmann::ordered_json& j, const char* key, bool& repaired) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        engine::Log::Error("GameDataSaveModel -> FromJson -> member '{0}' is not an object: '{1}', read as null", key,
                           engine::Log::Excerpt(it->dump()));
        repaired = true;
        return nullptr;
    }
    // Must exist before the parse, as its count afterwards is what marks a member as repaired.
    LogErrorCounter errors;
    auto m = std::make_shared<M>(M::FromJson(nlohmann::json(*it)));
    if (errors.Count() > 0) repaired = true;
    return m;
}

}  // namespace

// `why` is written only on failure. {"f":{}} fails with "no object list in the field",
// {"f":{"cls":[]}} passes.
bool GameDataSaveModel::IsReadable(const nlohmann::ordered_json& j, std::string& why) {
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    auto f = j.find("f");
    if (f == j.end() || !f->is_object()) {
        why = "no field";
        return false;
    }
    auto cls = f->find("cls");
    if (cls == f->end() || !cls->is_array()) {
        why = "no object list in the field";
        return false;
    }
    return true;
}

GameDataSaveModel GameDataSaveModel::FromJson(const nlohmann::ordered_json& j, bool* repaired) {
    GameDataSaveModel m;
    bool fixed = false;
    if (!j.is_object()) {
        engine::Log::Error("GameDataSaveModel -> FromJson -> not an object, an empty document");
        if (repaired) *repaired = true;
        return m;
    }
    m.f = ReadMember<GameFieldSaveModel>(j, "f", fixed);
    m.bp = ReadMember<BackpackSaveModel>(j, "bp", fixed);
    m.ld = ReadMember<LocationDataSaveModel>(j, "ld", fixed);
    m.qd = ReadMember<QuestDataSaveModel>(j, "qd", fixed);
    m.qs = ReadMember<RewardQueueSaveModel>(j, "qs", fixed);
    // Read outside ReadMember because this model takes the ordered JSON itself, without the
    // conversion to plain json, which sorts keys.
    if (auto it = j.find("ss"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            engine::Log::Error("GameDataSaveModel -> FromJson -> member 'ss' is not an object: '{0}', read as null",
                               engine::Log::Excerpt(it->dump()));
            fixed = true;
        } else {
            LogErrorCounter errors;
            m.ss = std::make_shared<ShopItemsSaveModel>(ShopItemsSaveModel::FromJson(*it));
            if (errors.Count() > 0) fixed = true;
        }
    }
    if (repaired) *repaired = fixed;
    return m;
}

}  // namespace game
