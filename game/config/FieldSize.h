#pragma once
// The merge field's size, the one place it is declared: 7 columns by 9 rows, 63 slots. A slot index
// is column + row * Columns (row 0 at the top); the balances' initial layout, the field store, the
// rules and the views all count slots this way.
namespace game {

struct FieldSize {
    static constexpr int Columns = 7;
    static constexpr int Rows = 9;
    static constexpr int Slots = Columns * Rows;

    static constexpr int Index(int column, int row) { return column + row * Columns; }
    static constexpr int Column(int index) { return index % Columns; }
    static constexpr int Row(int index) { return index / Columns; }
    static constexpr bool Contains(int column, int row) {
        return column >= 0 && column < Columns && row >= 0 && row < Rows;
    }
    static constexpr bool ContainsIndex(int index) { return index >= 0 && index < Slots; }
};

}  // namespace game
