#pragma once
// One result row of a statement on the game's own tables (IPrefsStore::Execute). Columns count from
// 0; a text is valid until the handler returns.
#include <cstdint>
#include <functional>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt* stmt) : _stmt(stmt) {}

    int Columns() const;
    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string_view Text(int column) const;

private:
    sqlite3_stmt* _stmt;
};

using SqlRowHandler = std::function<void(const SqlRow&)>;

}  // namespace engine
