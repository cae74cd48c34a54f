/*
 * Reads the columns of the row its statement stands on through SQLite's column calls, which
 * convert a value of another type instead of failing.
 */
#include "engine/prefs/SqlRow.h"

#include <sqlite3.h>

namespace engine {

int SqlRow::Columns() const { return sqlite3_column_count(_stmt); }
bool SqlRow::IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
int64_t SqlRow::Int(int column) const { return sqlite3_column_int64(_stmt, column); }
double SqlRow::Real(int column) const { return sqlite3_column_double(_stmt, column); }

std::string_view SqlRow::Text(int column) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (!p) return {};
    // Asked for after the text, whose conversion can change the byte count.
    return std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

}  // namespace engine
