/*
 * Fills a balance from its JSON document, drops the rows that lack an id or a usable kind, and
 * compares the result with an older balance. Reading stops at the first badly shaped part, while
 * the checks only thin out lists that were already read, so FromJson has to run before CheckData.
 * The comparison sees the rows as they stand at that moment: a row that a check has removed counts
 * as lost if the older balance holds its UID.
 */
#include "game/config/BalanceModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/rewards/RewardsConverter.h"

namespace game {

namespace {

// A missing or null list is allowed and leaves `rows` empty. On a bad row the function returns at
// once, and the rows before it stay in `rows`.
template <class T>
bool ReadRows(const nlohmann::ordered_json& doc, const char* name, std::vector<std::shared_ptr<T>>& rows, std::string& error) {
    rows.clear();
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + ": expected a list";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        auto row = std::make_shared<T>();
        std::string rowError;
        if (!engine::Json::TryFromJson((*it)[i], *row, rowError)) {
            // The index counts from 0, so a fault in the second task is reported as "Tasks[1]:
            // ...".
            error = std::string(name) + "[" + std::to_string(i) + "]: " + rowError;
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// Keeps the order of the old list and ignores null rows on both sides. Each old row is searched
// for in the whole new list, so the cost grows with the product of both sizes.
template <class T, class UidOf>
std::vector<std::string> Lost(const std::vector<std::shared_ptr<T>>& oldRows, const std::vector<std::shared_ptr<T>>& rows,
                              UidOf uidOf) {
    std::vector<std::string> lost;
    for (auto& old : oldRows) {
        if (!old) continue;
        bool found = std::any_of(rows.begin(), rows.end(), [&](auto& r) { return r && uidOf(*r) == uidOf(*old); });
        if (!found) lost.push_back(uidOf(*old));
    }
    return lost;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

}  // namespace

bool BalanceModel::FromJson(const nlohmann::ordered_json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!ReadRows(doc, "Tasks", Tasks, error)) return false;
    if (!ReadRows(doc, "Conditions", Conditions, error)) return false;
    try {
        // An exception from the conversion becomes the error text, so callers see one way of
        // failing. Tasks and Conditions are already replaced by then.
        Rewards = doc.contains("Rewards") ? RewardsConverter::Read(doc["Rewards"]) : decltype(Rewards){};
    } catch (const std::exception& e) {
        error = std::string("Rewards: ") + e.what();
        return false;
    }
    return true;
}

void BalanceModel::CheckData() {
    CheckTasks();
    CheckRewards();
    CheckConditions();
}

void BalanceModel::CheckTasks() {
    std::vector<std::shared_ptr<AchievementTaskModel>> kept;
    for (auto& t : Tasks) {
        if (!t || t->UID().empty() || t->AchievementIdText().empty() || t->TypeText().empty()) continue;
        // A row needs its texts and also enum values other than none; filled texts alone do not
        // keep it.
        if (t->AchievementId() == EAchievementTaskItem::none || t->Type() == EAchievementType::none) continue;
        kept.push_back(t);
    }
    Tasks = std::move(kept);
}

void BalanceModel::CheckRewards() {
    std::vector<std::shared_ptr<RewardModel>> kept;
    for (auto& r : Rewards) {
        if (!r) continue;
        // The bundle's own check runs first, so the tests below judge its ids and items as that
        // check leaves them.
        r->CheckData();
        if (r->UID().empty() || r->RewardId().empty() || r->RewardItems.empty()) continue;
        kept.push_back(r);
    }
    Rewards = std::move(kept);
}

void BalanceModel::CheckConditions() {
    std::vector<std::shared_ptr<MTaskConditionItem>> kept;
    for (auto& c : Conditions) {
        if (!c || c->UID.empty() || c->Relation == ETaskConditionRelation::NONE || c->Field == ETaskConditionField::NONE)
            continue;
        kept.push_back(c);
    }
    Conditions = std::move(kept);
}

bool BalanceModel::CheckLostItems(const BalanceModel* oldBalance, std::optional<std::string>& problems) const {
    problems.reset();
    // Without an older balance nothing can be lost.
    if (!oldBalance) return true;
    std::string text;
    auto append = [&](const char* typeName, const std::vector<std::string>& lost) {
        if (lost.empty()) return;
        // The line break goes between groups only: two lost tasks a and b and one lost reward c
        // give "AchievementTaskModel: a, b", then "RewardModel: c" on the next line.
        if (!text.empty()) text += "\n";
        text += std::string(typeName) + ": " + Join(lost, ", ");
    };
    append("AchievementTaskModel", Lost(oldBalance->Tasks, Tasks, [](const AchievementTaskModel& t) { return t.UID(); }));
    append("RewardModel", Lost(oldBalance->Rewards, Rewards, [](const RewardModel& r) { return r.UID(); }));
    append("MTaskConditionItem", Lost(oldBalance->Conditions, Conditions, [](const MTaskConditionItem& c) { return c.UID; }));
    if (text.empty()) return true;
    problems = text;
    engine::Log::Error("BalanceModel -> CheckLostItems -> problems = '{0}'", text);
    return false;
}

}  // namespace game
