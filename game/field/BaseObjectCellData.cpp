/*
 * Holds the column and row of a field object on top of its item data, and saves and loads both
 * together. Position changes go through one virtual method, which later layers can extend. Loading
 * insists on an object with a text id but is lenient about the position, which falls back to -1.
 */
#include "game/field/BaseObjectCellData.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace game {

BaseObjectCellData::BaseObjectCellData(const ObjectItemModel* row, std::pair<int, int> position)
    : ObjectItemData(row), _collumn(position.first), _row(position.second) {}

BaseObjectCellData::BaseObjectCellData(const ObjectItemModel* row, const InitialFieldStateObjectModel& initial)
    : ObjectItemData(row), _collumn(initial.XPos), _row(initial.YPos) {
    // The configuration marks the exceptions (inactive, not available) while the object stores the
    // positive state, so both flags are inverted.
    Active = !initial.Inactive;
    Available = !initial.NotAvailable;
}

std::string BaseObjectCellData::ToString() const {
    return std::to_string(_collumn) + "x" + std::to_string(_row) + "_" + Id;
}

// The event flag has no effect at this layer. ClearPosition also comes through here, so an
// override sees objects leaving the field as -1, -1.
void BaseObjectCellData::ChangePostition(int column, int row, bool) {
    _collumn = column;
    _row = row;
}

void BaseObjectCellData::OnUpdate(float, bool) {}

// Diagonals count, and so does the object itself: (2, 3) and (3, 4) are neighbours, (2, 3) and (4,
// 3) are not. Both objects should be on the field, since -1, -1 is compared like any other slot.
bool BaseObjectCellData::Is9Neighbor(const BaseObjectCellData& other) const {
    return std::abs(_row - other._row) <= 1 && std::abs(_collumn - other._collumn) <= 1;
}

nlohmann::ordered_json BaseObjectCellData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    WriteMembers(j);
    j["c"] = _collumn;
    j["r"] = _row;
    return j;
}

bool BaseObjectCellData::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
        engine::Log::Error("BaseObjectCellData -> FromJson -> not an object instance: '{0}'",
                           engine::Log::Excerpt(j.dump()));
        return false;
    }
    ReadMembers(j);
    // A missing key, a fraction, a text or a number outside int, such as 3000000000, gives -1. The
    // range is tested in 64 bits before the cast, so an oversized value is not cut down to a wrong
    // slot. Whether the slot lies on the field is not checked here.
    auto readPos = [&](const char* key, int& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_number_integer() && it->get<int64_t>() >= INT32_MIN &&
            it->get<int64_t>() <= INT32_MAX)
            out = static_cast<int>(it->get<int64_t>());
        else
            out = -1;
    };
    readPos("c", _collumn);
    readPos("r", _row);
    return true;
}

}  // namespace game
