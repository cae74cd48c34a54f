#pragma once
// A value bound to a parameter of a statement on the game's own tables (IPrefsStore::Execute):
// SQL NULL, an integer, a real or a text. Values are bound by position, never spliced into the SQL.
// A text is borrowed: it must outlive the call it is passed to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SqlValue {
public:
    using Value = std::variant<std::nullptr_t, int64_t, double, std::string_view>;

    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : _value(int64_t{v}) {}
    SqlValue(long v) : _value(int64_t{v}) {}
    SqlValue(long long v) : _value(static_cast<int64_t>(v)) {}
    SqlValue(double v) : _value(v) {}
    SqlValue(std::string_view v) : _value(v) {}
    SqlValue(const std::string& v) : _value(std::string_view(v)) {}
    SqlValue(const char* v) {
        if (v) _value = std::string_view(v);
    }

    const Value& Get() const { return _value; }

private:
    Value _value;
};

}  // namespace engine
