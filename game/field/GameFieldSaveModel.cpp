/*
 * Converts the progress of a field between the live store, a plain copy and a JSON object with
 * short keys. The constructor takes the copy from a GameFieldDataController, ToJson writes it, and
 * FromJson starts from the member defaults and overwrites what it can read, so one bad entry does
 * not cost the rest. Field objects convert themselves, one array element each, while the date
 * passes through the text pair DateToText and DateFromText.
 */
#include "game/field/GameFieldSaveModel.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/field/GameFieldDataController.h"

namespace game {

GameFieldSaveModel::GameFieldSaveModel(const GameFieldDataController& store) {
    // The pointers are shared, not the cells copied: a cell changed after this point is written by
    // ToJson in its changed state. Empty slots are skipped, so an index in the list is not a slot
    // number.
    for (const auto& cell : store.ObjectCells())
        if (cell) FieldObjectCells.push_back(cell);
    UnlockedInitialField = store.UnlockedInitialField;
    WasLevelFinishedSent = store.WasLevelFinishedSent;
    LastActiveDate = store.LastActiveDate;
    MaxOpenedChainObjectsDict = store.MaxOpenedChainObjectsDict();
    ClaimedRewardForChains.assign(store.ClaimedRewardForChains().begin(), store.ClaimedRewardForChains().end());
    EnergyUsed = store.EnergyUsed();
}

std::string GameFieldSaveModel::DateToText(const engine::DateTime& d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.Year(), d.Month(), d.Day(), d.Hour(),
                  d.Minute(), d.Second(), d.Millisecond());
    return buf;
}

std::optional<engine::DateTime> GameFieldSaveModel::DateFromText(const std::string& text) {
    int y = 0, mo = 0, da = 0, h = 0, mi = 0, s = 0, ms = 0;
    char tail = 0;
    // The extra %c catches trailing text: it matches only if something follows, which raises the
    // count and fails the test. "2024-03-05T07:08:09.045" gives 7 and passes, the same text with
    // "Z" gives 8 and is refused. The second form must give exactly 6, and ms is cleared first
    // because the failed attempt may have filled it.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &da, &h, &mi, &s, &ms, &tail) == 7 ||
        (ms = 0, std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &da, &h, &mi, &s, &tail) == 6))
        return engine::DateTime::FromCivil(y, mo, da, h, mi, s, ms);
    return std::nullopt;
}

nlohmann::ordered_json GameFieldSaveModel::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // An ordered_json object keeps its members in a vector, so adding a key can move the earlier
    // ones. This reference, like mocod below, must be used up before the next key is added to j.
    auto& cls = j["cls"] = nlohmann::ordered_json::array();
    for (const auto& c : FieldObjectCells)
        if (c) cls.push_back(c->ToJson());
    j["uif"] = UnlockedInitialField;
    j["wlfs"] = WasLevelFinishedSent;
    j["lad"] = DateToText(LastActiveDate);
    auto& mocod = j["mocod"] = nlohmann::ordered_json::object();
    for (const auto& [type, level] : MaxOpenedChainObjectsDict) mocod[type] = level;
    j["crfc"] = ClaimedRewardForChains;
    j["eu"] = EnergyUsed;
    return j;
}

GameFieldSaveModel GameFieldSaveModel::FromJson(const nlohmann::json& j) {
    GameFieldSaveModel m;
    if (!j.is_object()) {
        engine::Log::Error("GameFieldSaveModel -> FromJson -> not an object, empty field");
        return m;
    }
    if (auto it = j.find("cls"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            // Each entry is read into a fresh cell, so a refused one is released without leaving a
            // gap in the list.
            auto cell = std::make_shared<FieldObjectCell>();
            if (cell->FromJson(e))
                m.FieldObjectCells.push_back(std::move(cell));
            else
                engine::Log::Error("GameFieldSaveModel -> FromJson -> object dropped: '{0}'",
                                   engine::Log::Excerpt(e.dump()));
        }
    } else if (it != j.end()) {
        engine::Log::Error("GameFieldSaveModel -> FromJson -> 'cls' is not a list, empty field");
    }
    if (auto it = j.find("uif"); it != j.end() && it->is_boolean()) m.UnlockedInitialField = it->get<bool>();
    if (auto it = j.find("wlfs"); it != j.end() && it->is_boolean()) m.WasLevelFinishedSent = it->get<bool>();
    if (auto it = j.find("lad"); it != j.end() && it->is_string()) {
        // An unreadable date leaves LastActiveDate at MinValue.
        if (auto d = DateFromText(it->get<std::string>()))
            m.LastActiveDate = *d;
        else
            engine::Log::Error("GameFieldSaveModel -> FromJson -> bad date '{0}', never active",
                               it->get<std::string>());
    }
    if (auto it = j.find("mocod"); it != j.end() && it->is_object()) {
        for (auto e = it->begin(); e != it->end(); ++e) {
            // The range is checked in 64 bits before narrowing. An unsigned number above the
            // int64_t range turns negative in get and is refused as well.
            if (e->is_number_integer() && e->get<int64_t>() >= 0 && e->get<int64_t>() <= INT32_MAX)
                m.MaxOpenedChainObjectsDict[e.key()] = static_cast<int32_t>(e->get<int64_t>());
            else
                engine::Log::Error("GameFieldSaveModel -> FromJson -> bad level of chain '{0}' dropped", e.key());
        }
    }
    // Order and duplicates are kept; entries that are not strings are skipped.
    if (auto it = j.find("crfc"); it != j.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_string()) m.ClaimedRewardForChains.push_back(e.get<std::string>());
    if (auto it = j.find("eu"); it != j.end() && it->is_number_integer()) {
        m.EnergyUsed = it->get<int64_t>();
        if (m.EnergyUsed < 0) {
            engine::Log::Error("GameFieldSaveModel -> FromJson -> negative energy used '{0}', read as 0", m.EnergyUsed);
            m.EnergyUsed = 0;
        }
    }
    return m;
}

}  // namespace game
