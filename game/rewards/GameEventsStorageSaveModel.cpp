/*
 * Turns the live event state into plain lists, writes them as JSON and reads them back. The
 * constructor splits each map into two lists paired by position, ToJson writes them under fixed
 * keys, and FromJson rebuilds a model from a parsed record. Reading goes field by field, so a bad
 * field costs that field or entry and leaves the others readable. The pairing is the rule to keep:
 * removing an entry from one list of a pair alone would give the later ids the wrong counts.
 */
#include "game/rewards/GameEventsStorageSaveModel.h"

#include "engine/core/Log.h"
#include "game/rewards/GameEventData.h"

namespace game {

// Fills each optional, so a model built from live state holds empty lists where there is nothing
// to save, while a default-constructed one has them absent.
GameEventsStorageSaveModel::GameEventsStorageSaveModel(const std::vector<GameEventData*>& events,
                                                       const std::map<std::string, int>& rewards,
                                                       const std::map<EGameMode, int>& eventStartedCount,
                                                       int allEventsStartedCount, int lastEventCompletedQuestsCount)
    : AllEventsStartedCount(allEventsStartedCount), LastEventCompletedQuestsCount(lastEventCompletedQuestsCount) {
    auto& models = GameEventSaveDataModels.emplace();
    models.reserve(5);
    for (const auto* e : events)
        if (e) models.emplace_back(*e);
    auto& ids = RewardsObjects.emplace();
    auto& counts = RewardsObjectsCount.emplace();
    // Both lists grow in the same pass, so place i of one belongs to place i of the other: {"a":
    // 2, "b": 1} becomes ids [a, b] and counts [2, 1].
    for (const auto& [id, count] : rewards) {
        ids.push_back(id);
        counts.push_back(count);
    }
    auto& keys = EventStartedKey.emplace();
    auto& starts = EventStartedCount.emplace();
    for (const auto& [mode, count] : eventStartedCount) {
        // The mode is saved as its number, so renumbering EGameMode would make existing records
        // point at other modes.
        keys.push_back(static_cast<int32_t>(mode));
        starts.push_back(count);
    }
}

nlohmann::ordered_json GameEventsStorageSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (GameEventSaveDataModels) {
        // ordered_json keeps its members in a vector, so adding a key may move them; `a` is filled
        // before the next key is written.
        auto& a = j["events_data"] = nlohmann::ordered_json::array();
        for (const auto& m : *GameEventSaveDataModels) a.push_back(m.ToJson());
    } else {
        j["events_data"] = nullptr;
    }
    // An absent list is written as null, which the readers below take as absent again, whereas an
    // empty list is written as [] and comes back empty.
    j["rw_objs"] = RewardsObjects ? nlohmann::ordered_json(*RewardsObjects) : nlohmann::ordered_json(nullptr);
    j["rw_count"] = RewardsObjectsCount ? nlohmann::ordered_json(*RewardsObjectsCount) : nlohmann::ordered_json(nullptr);
    j["ev_started_key"] = EventStartedKey ? nlohmann::ordered_json(*EventStartedKey) : nlohmann::ordered_json(nullptr);
    j["ev_started_count"] =
        EventStartedCount ? nlohmann::ordered_json(*EventStartedCount) : nlohmann::ordered_json(nullptr);
    j["all_events_count"] = AllEventsStartedCount;
    // The key's spelling is part of the saved format; FromJson looks up the same text.
    j["last_qusts"] = LastEventCompletedQuestsCount;
    return j;
}

namespace {

std::optional<std::vector<int32_t>> IntList(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) {
        engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> '{0}' is not a list", key);
        return std::nullopt;
    }
    std::vector<int32_t> out;
    for (const auto& e : *it) {
        // The type test comes first because reading a text entry as a number would throw.
        // 3000000000 is an integer but above INT32_MAX, so it drops the list instead of wrapping.
        if (!e.is_number_integer() || e.get<int64_t>() < INT32_MIN || e.get<int64_t>() > INT32_MAX) {
            // A list with a bad entry no longer pairs with its partner list: drop it whole.
            engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> bad entry of '{0}': '{1}', list dropped",
                               key, e.dump());
            return std::nullopt;
        }
        out.push_back(static_cast<int32_t>(e.get<int64_t>()));
    }
    return out;
}

// The bag's counts pair with its ids place by place: an entry that is no whole number in range
// keeps its place as 0, which the restore leaves out (logged there).
std::optional<std::vector<int32_t>> CountList(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) {
        engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> '{0}' is not a list", key);
        return std::nullopt;
    }
    std::vector<int32_t> out;
    for (const auto& e : *it) {
        // [2, "x", 5] becomes [2, 0, 5], so the 5 stays with the third id.
        const bool whole = e.is_number_integer() && e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX;
        out.push_back(whole ? static_cast<int32_t>(e.get<int64_t>()) : 0);
        if (!whole)
            engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> bad entry of '{0}': '{1}', read as 0", key,
                               engine::Log::Excerpt(e.dump()));
    }
    return out;
}

// A missing key gives 0 silently; a present value that is no whole number from 0 to INT32_MAX,
// such as null or -1, gives 0 with a log line.
int32_t Int(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= INT32_MAX)
        return static_cast<int32_t>(it->get<int64_t>());
    engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> bad '{0}': '{1}', read as 0",
                       key, engine::Log::Excerpt(it->dump()));
    return 0;
}

}  // namespace

GameEventsStorageSaveModel GameEventsStorageSaveModel::FromJson(const nlohmann::json& j) {
    GameEventsStorageSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> not an object");
        return m;
    }
    if (auto it = j.find("events_data"); it != j.end() && it->is_array()) {
        auto& models = m.GameEventSaveDataModels.emplace();
        for (const auto& e : *it) {
            GameEventSaveDataModel model;
            if (model.FromJson(e)) models.push_back(std::move(model));
        }
    }
    if (auto it = j.find("rw_objs"); it != j.end() && it->is_array()) {
        std::vector<std::string> ids;
        bool sound = true;
        for (const auto& e : *it) {
            if (e.is_string())
                ids.push_back(e.get<std::string>());
            else
                sound = false;
        }
        // Skipping just the entry that is no text would shift the ids after it against rw_count,
        // so the list is stored only when all of it is text.
        if (sound)
            m.RewardsObjects = std::move(ids);
        else
            engine::Log::Error("GameEventsStorageSaveModel -> FromJson -> bad entry of 'rw_objs', list dropped");
    }
    m.RewardsObjectsCount = CountList(j, "rw_count");
    m.EventStartedKey = IntList(j, "ev_started_key");
    m.EventStartedCount = IntList(j, "ev_started_count");
    m.AllEventsStartedCount = Int(j, "all_events_count");
    m.LastEventCompletedQuestsCount = Int(j, "last_qusts");
    return m;
}

}  // namespace game
