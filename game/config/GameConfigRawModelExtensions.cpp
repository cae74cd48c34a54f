/*
 * Checks the imported balance tables against each other and adds a line of text to a report for
 * each problem, leaving the tables unchanged. Validate clears the report and then runs the checks
 * in a fixed order; the checks themselves only append, so one called alone adds to whatever the
 * string already holds. That string is the only state they share. Each check writes through a
 * Section, and object lookups go through HasObject, with ObjectsOf picking the table where a
 * fallback to the default balance is wanted.
 */
#include "game/config/GameConfigRawModelExtensions.h"

#include <algorithm>

namespace game {

namespace {

// Appends the header before a check's first problem.
class Section {
public:
    // Keeps a reference to the report and the bare header pointer, so both must outlive the
    // Section; the callers pass string literals as headers.
    Section(std::string& sb, const char* header) : _sb(sb), _header(header) {}
    void Add(const std::string& line) {
        // The header waits for the first problem, so a check that finds none leaves the report
        // untouched and an empty report can stand for success.
        if (!_started) {
            _sb += _header;
            _sb += "\n";
            _started = true;
        }
        _sb += line;
        _sb += "\n";
    }

private:
    std::string& _sb;
    const char* _header;
    bool _started = false;
};

// The two list types name their rows differently; these overloads hide that, so one generic lambda
// can check main and side quests alike.
const std::vector<QuestItemModel>& list_rows(const QuestItemModelList& l) { return l.Quests; }
const std::vector<SideQuestModel>& list_rows(const SideQuestItemModelList& l) { return l.SideQuests; }

// Compares with fixed ASCII ranges rather than the locale, so "wood01" passes while a blank, a
// hyphen or a UTF-8 Cyrillic letter fails. An empty id passes too, since all_of is true over no
// characters.
bool ValidId(const std::string& id) {
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A null table counts as holding nothing, so when ObjectsOf finds no table at all, each id looked
// up is reported as missing.
bool HasObject(const ObjectItemModelList* table, const std::string& id) {
    if (!table) return false;
    return std::any_of(table->Objects.begin(), table->Objects.end(), [&](auto& o) { return o.Id == id; });
}

// The objects table of balance `key` and the balance it came from.
const ObjectItemModelList* ObjectsOf(const GameConfigRawModel& m, const std::string& key, const std::string& def,
                                     std::string& used) {
    if (auto* t = m.ObjectsData.Find(key)) {
        used = key;
        return t;
    }
    // Set even when the default table is absent as well, so the report line can name the balance
    // that was tried last.
    used = def;
    return m.ObjectsData.Find(def);
}

}  // namespace

void GameConfigRawModelExtensions::Validate(const GameConfigRawModel& model, std::string& errorSB,
                                            const std::string& defaultConfigName, const ValidationSprites& sprites) {
    errorSB.clear();
    ValidateRawInitialFieldState(model, errorSB, defaultConfigName);
    ValidateRawQuests(model, errorSB, defaultConfigName);
    ValidateRawConfigsNames(model, errorSB, defaultConfigName);
    ValidateRawIds(model, errorSB, defaultConfigName);
    ValidateRawGeneratorsItems(model, errorSB, defaultConfigName);
    ValidateRawSideQuestsConditions(model, errorSB, defaultConfigName);
    ValidateRawSideQuestAccesebility(model, errorSB, defaultConfigName);
    ValidateObjectIcons(model, errorSB, defaultConfigName, sprites);
    ValidateSideQuestIcons(model, errorSB, defaultConfigName, sprites);
}

void GameConfigRawModelExtensions::ValidateRawInitialFieldState(const GameConfigRawModel& m, std::string& sb,
                                                                const std::string& def) {
    Section s(sb, "---ValidateRawInitialFieldState---");
    for (auto& [b, list] : m.InitialFieldState) {
        std::string o;
        // A balance with its own objects table is checked against that alone. The default table
        // steps in when there is no own table, not for single ids missing from it.
        const ObjectItemModelList* objects = ObjectsOf(m, b, def, o);
        for (auto& row : list.InitFieldObjects)
            if (!HasObject(objects, row.Object))
                s.Add("Нету предмета '" + row.Id + "' из InitialFieldState[" + b + "] в Objects[" + o + "]");
    }
}

void GameConfigRawModelExtensions::ValidateRawQuests(const GameConfigRawModel& m, std::string& sb, const std::string&) {
    auto check = [&](const auto& balances) {
        // Built inside the lambda, so main and side quests each get a header of their own when
        // both have problems.
        Section s(sb, "---ValidateRawQuests---");
        for (auto& [b, list] : balances) {
            const ObjectItemModelList* objects = m.ObjectsData.Find(b);
            // Only the balance's own table counts here. A balance without one is skipped, and
            // ValidateRawGeneratorsItems checks its quests against the default objects instead.
            if (!objects) continue;
            for (auto& q : list_rows(list)) {
                for (auto* ids : {&q.Objects, &q.Rewards})
                    for (auto& id : *ids)
                        if (!HasObject(objects, id))
                            s.Add("Нету предмета '" + id + "' в Objects[" + b + "] (quest-'" + q.Id + "'[" + b + "])");
            }
        }
    };
    check(m.QuestsData);
    check(m.SideQuestData);
}

void GameConfigRawModelExtensions::ValidateRawConfigsNames(const GameConfigRawModel& m, std::string& sb,
                                                           const std::string&) {
    Section s(sb, "---ValidateConfigsNames---");
    // A balance needs both an objects and a quests table, and each loop catches what the other
    // cannot see. With objects for A and B but quests for B and C, the first loop reports A and
    // the second C.
    for (auto& [key, list] : m.ObjectsData)
        if (!m.QuestsData.ContainsKey(key)) s.Add("Нету конфига квестов с именем '" + key + "'");
    for (auto& [key, list] : m.QuestsData)
        if (!m.ObjectsData.ContainsKey(key)) s.Add("Нету конфига объектов с именем '" + key + "'");
}

void GameConfigRawModelExtensions::ValidateRawIds(const GameConfigRawModel& m, std::string& sb, const std::string&) {
    Section s(sb, "---ValidateIds---");
    for (auto& [b, list] : m.QuestsData)
        for (auto& q : list.Quests) {
            if (!ValidId(q.Id)) s.Add("Неверные символы в id квеста '" + q.Id + "' Конфиг-'" + b + "'");
            for (auto& id : q.Objects)
                if (!ValidId(id))
                    s.Add("Неверные символы в id объекта для квеста '" + id + "' (" + q.Id + ") Конфиг-'" + b + "'");
            for (auto& id : q.Rewards)
                if (!ValidId(id))
                    s.Add("Неверные символы в id награды для квеста '" + id + "' (" + q.Id + ") Конфиг-'" + b + "'");
        }
    for (auto& [b, list] : m.SideQuestData)
        for (auto& q : list.SideQuests) {
            if (!ValidId(q.Id)) s.Add("Неверные символы в id сайдквесте '" + q.Id + "' Конфиг-'" + b + "'");
            for (auto& id : q.Objects)
                if (!ValidId(id))
                    s.Add("Неверные символы в id объекта для сайдквеста '" + id + "' (" + q.Id + ") Конфиг-'" + b + "'");
            for (auto& id : q.Rewards)
                if (!ValidId(id))
                    s.Add("Неверные символы в id награды для сайдквеста '" + id + "' (" + q.Id + ") Конфиг-'" + b + "'");
        }
    for (auto& [b, list] : m.ObjectsData)
        for (auto& o : list.Objects) {
            if (!ValidId(o.Id)) s.Add("Неверные символы в id объекта '" + o.Id + "' Конфиг-" + b);
            // The generator columns are read only for generators, so ids left in them on other
            // objects are not checked.
            if (!o.IsGen) continue;
            for (auto& id : o.GenObjectsArray)
                if (!ValidId(id)) s.Add("Неверные символы в id объекта для генератора '" + id + "' (" + o.Id + ") Конфиг-" + b);
            // The feed list is optional. Its grouping does not matter here, as only the characters
            // of each id are tested.
            if (o.FeedObjectsArray)
                for (auto& group : *o.FeedObjectsArray)
                    for (auto& id : group.List)
                        if (!ValidId(id)) s.Add("Неверные символы в id объекта для фида '" + id + "' (" + o.Id + ") Конфиг-" + b);
        }
}

void GameConfigRawModelExtensions::ValidateRawGeneratorsItems(const GameConfigRawModel& m, std::string& sb,
                                                              const std::string& def) {
    Section s(sb, "---ValidateRawGeneratorsItems---");
    // One walk serves both quest kinds. The texts passed as `what` and `reward` must start with
    // "]", because they close the bracket opened before the balance name.
    auto check = [&](const auto& balances, const char* what, const char* reward) {
        for (auto& [b, list] : balances) {
            std::string o;
            // Unlike ValidateRawQuests, this falls back to the default objects, so quests of a
            // balance without its own objects are still checked. An id missing from an own table
            // therefore appears in both sections.
            const ObjectItemModelList* objects = ObjectsOf(m, b, def, o);
            for (auto& q : list_rows(list)) {
                for (auto& id : q.Objects)
                    if (!HasObject(objects, id))
                        s.Add("В конфиге объектов[" + o + what + q.Id + "'[" + b + "] - '" + id + "'");
                for (auto& id : q.Rewards)
                    if (!HasObject(objects, id))
                        s.Add("В конфиге объектов[" + o + reward + q.Id + "'[" + b + "] - '" + id + "'");
            }
        }
    };
    check(m.QuestsData, "] нету предмета из квеста-'", "] нету предмета-награды из квеста-'");
    check(m.SideQuestData, "] нету предмета из сайдквеста-'", "] нету предмета-награды из сайдквеста-'");
}

void GameConfigRawModelExtensions::ValidateRawSideQuestsConditions(const GameConfigRawModel& m, std::string& sb,
                                                                   const std::string& def) {
    Section s(sb, "---ValidateSideQuests---");
    for (auto& [b, list] : m.SideQuestData) {
        // The chosen name is kept beside the table because the report line says which quests were
        // searched.
        const std::string q = m.QuestsData.ContainsKey(b) ? b : def;
        const QuestItemModelList* mains = m.QuestsData.Find(q);
        for (auto& side : list.SideQuests) {
            for (auto* c : {&side.Condition1, &side.Condition2}) {
                // An empty condition asks for nothing and "not_reachable" is a reserved word, so
                // neither is looked up as a quest id.
                if (c->empty() || *c == "not_reachable") continue;
                // Any side quest of the same balance will do, even the quest itself. A quest
                // waiting on itself shows up in ValidateRawSideQuestAccesebility, provided the
                // condition is flagged as a side quest.
                if (std::any_of(list.SideQuests.begin(), list.SideQuests.end(), [&](auto& o) { return o.Id == *c; }))
                    continue;
                // Without a quests table, only side quests can satisfy a condition.
                if (mains && std::any_of(mains->Quests.begin(), mains->Quests.end(), [&](auto& o) { return o.Id == *c; }))
                    continue;
                s.Add("Нету квеста '" + *c + "' в Quests[" + q + "] и в SideQuests[" + b + "] нужного для '" + side.Id +
                      "'[" + b + "]");
            }
        }
    }
}

void GameConfigRawModelExtensions::ValidateRawSideQuestAccesebility(const GameConfigRawModel& m, std::string& sb,
                                                                    const std::string&) {
    Section s(sb, "---ValidateSideQuestAccesebility---");
    for (auto& [b, list] : m.SideQuestData) {
        // Holds the quests not yet shown to be reachable. Quests with no side quest condition
        // never enter it and so count as reachable, whatever main quest they name.
        std::vector<std::string> left;
        for (auto& q : list.SideQuests)
            if (q.Condition1IsQuestSide || q.Condition2IsQuestSide) left.push_back(q.Id);
        auto inList = [&](const std::string& id) { return std::find(left.begin(), left.end(), id) != left.end(); };
        int cursor = static_cast<int>(left.size());
        // A quest leaves once none of its side conditions is still listed. Say A waits on a side
        // quest outside the list, B on A and C on B: the first sweep visits C, B, A and removes A,
        // the second removes B, the third C. Quests in a cycle hold each other for good, and then
        // only the step limit ends the loop.
        for (int step = 0; step < 1000 && !left.empty(); ++step) {
            // The sweep runs backwards and wraps at the front. Erasing shifts only the entries
            // after the cursor, which this sweep has already visited, so stepping down skips none.
            --cursor;
            if (cursor < 0) cursor = static_cast<int>(left.size()) - 1;
            if (cursor >= static_cast<int>(left.size())) cursor = static_cast<int>(left.size()) - 1;
            const std::string id = left[static_cast<size_t>(cursor)];
            const SideQuestModel* q = nullptr;
            // If an id is repeated, the conditions of its first row decide.
            for (auto& o : list.SideQuests)
                if (o.Id == id) {
                    q = &o;
                    break;
                }
            if (!q) continue;
            // One listed condition is enough to hold the quest. An unknown id is never in the list
            // and holds nothing; ValidateRawSideQuestsConditions reports those.
            bool held = (q->Condition1IsQuestSide && inList(q->Condition1)) ||
                        (q->Condition2IsQuestSide && inList(q->Condition2));
            if (!held) left.erase(left.begin() + cursor);
        }
        // The survivors go on one line per balance, since a cycle can only be understood with its
        // members together. Quests that merely wait on a cycle are named too.
        if (left.empty()) continue;
        std::string ids;
        for (size_t i = 0; i < left.size(); ++i) ids += (i ? "," : "") + left[i];
        s.Add("Квесты '" + ids + "'['" + b + "'] не досягаяемы по логике включения. Проверить");
    }
}

void GameConfigRawModelExtensions::ValidateObjectIcons(const GameConfigRawModel& m, std::string& sb, const std::string&,
                                                       const ValidationSprites& sprites) {
    Section s(sb, "---ValidateIcons---");
    // With no sprite lookup supplied, every object is reported. Testing the function first also
    // avoids the exception that calling an empty std::function throws.
    for (auto& [b, list] : m.ObjectsData)
        for (auto& o : list.Objects)
            if (!sprites.HasObjectSprite || !sprites.HasObjectSprite(o.IconPath()))
                s.Add("Нету иконки для '" + o.Id + "(icon_path-" + o.IconPath() + ")' Конфиг-" + b);
}

void GameConfigRawModelExtensions::ValidateSideQuestIcons(const GameConfigRawModel& m, std::string& sb,
                                                          const std::string&, const ValidationSprites& sprites) {
    // The header is the same as for object icons, so a report can contain it twice.
    Section s(sb, "---ValidateIcons---");
    for (auto& [b, list] : m.SideQuestData)
        for (auto& q : list.SideQuests)
            if (!sprites.HasSideQuestIcon || !sprites.HasSideQuestIcon(q.IconPath))
                s.Add("Нету иконки для '" + q.Id + "(icon_path-" + q.IconPath + ")' Конфиг-" + b);
}

}  // namespace game
