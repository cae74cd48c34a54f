#pragma once
// A field object with its slot (a column and row of FieldSize), or -1, -1 while it is off the field.
#include <string>
#include <utility>

#include "game/config/InitialFieldStateObjectModel.h"
#include "game/field/ObjectItemData.h"

namespace game {

class BaseObjectCellData : public ObjectItemData {
public:
    BaseObjectCellData() = default;
    BaseObjectCellData(const ObjectItemModel* row, std::pair<int, int> position);
    BaseObjectCellData(const ObjectItemModel* row, const InitialFieldStateObjectModel& initial);

    int Collumn() const { return _collumn; }
    int Row() const { return _row; }
    std::pair<int, int> Position() const { return {_collumn, _row}; }

    virtual std::string ToString() const;
    virtual void ChangePostition(int column, int row, bool sendEvent);
    // Empty at this layer by design; the field object ticks its timers.
    virtual void OnUpdate(float minutes, bool accelerated);

    void ClearPosition() { ChangePostition(-1, -1, false); }
    bool SamePosition(int column, int row) const { return _collumn == column && _row == row; }
    bool SamePosition(const BaseObjectCellData& other) const { return SamePosition(other._collumn, other._row); }
    bool SameType(const BaseObjectCellData* other) const { return other && other->Type == Type; }
    bool Is9Neighbor(const BaseObjectCellData& other) const;

    nlohmann::ordered_json ToJson() const;
    // Reads an instance; false when the text is not an object with an "id" text.
    bool FromJson(const nlohmann::json& j);

protected:
    int _collumn = -1;
    int _row = -1;
};

}  // namespace game
