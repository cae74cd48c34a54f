/*
 * Turns the text of list columns into vectors, with SplitIds doing the cutting for the other three
 * methods. Blank items vanish, while bad numbers are skipped and signalled through the result.
 */
#include "game/config/ImportListParser.h"

#include <charconv>

namespace game {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::string> ImportListParser::SplitIds(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running up to and including the text's size lets the last item through without a closing
    // separator. "a,,b," gives a and b, so positions in the result need not match the column.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        std::string item = Trim(text.substr(start, end - start));
        if (!item.empty()) out.push_back(std::move(item));
        start = end + 1;
    }
    return out;
}

bool ImportListParser::SplitInts(const std::string& text, std::vector<int32_t>& out, char separator) {
    out.clear();
    bool ok = true;
    for (auto& item : SplitIds(text, separator)) {
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The whole item must be used up: "12x" and "3.5" stop early and fail, and a value beyond
        // 32 bits sets the error code.
        if (ec != std::errc() || ptr != item.data() + item.size()) {
            ok = false;
            continue;
        }
        out.push_back(value);
    }
    return ok;
}

std::vector<StringList> ImportListParser::SplitIdGroups(const std::string& text) {
    std::vector<StringList> out;
    for (auto& group : SplitIds(text, ';')) out.push_back(StringList{SplitIds(group)});
    return out;
}

bool ImportListParser::SplitIntGroups(const std::string& text, std::vector<IntList>& out) {
    out.clear();
    bool ok = true;
    for (auto& group : SplitIds(text, ';')) {
        IntList list;
        // SplitInts stands before `&& ok` so that later groups are still parsed after a failure.
        // "1,x;2" returns false but yields the groups 1 and 2.
        ok = SplitInts(group, list.List) && ok;
        out.push_back(std::move(list));
    }
    return ok;
}

}  // namespace game
