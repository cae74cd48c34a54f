#pragma once
// A fuzz target: one reader of outside data (a save document, a file in the data folder, an asset,
// a play script) fed with the bytes it would read. Each target is a static FuzzTarget in its own
// file under fuzz/targets/. The fuzz build runs it under libFuzzer; the tests replay its corpus
// (fuzz/corpus/<name>/ and the seed files it names) through the same entry with the normal compiler.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class FuzzTarget {
public:
    // Reads `bytes` the way the game reads them; a fault aborts (a sanitizer report, or Require).
    using Entry = void (*)(std::string_view bytes);

    // `seeds`: files or folders below the source tree whose files start the corpus (shipped assets,
    // test data); the committed corpus folder fuzz/corpus/<name>/ always does.
    FuzzTarget(std::string name, Entry entry, std::vector<std::string> seeds = {});
    FuzzTarget(const FuzzTarget&) = delete;
    FuzzTarget& operator=(const FuzzTarget&) = delete;

    // Every target, in name order.
    static std::vector<const FuzzTarget*> All();
    static const FuzzTarget* Find(std::string_view name);

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Seeds() const { return _seeds; }
    void Run(std::string_view bytes) const { _entry(bytes); }

private:
    std::string _name;
    Entry _entry;
    std::vector<std::string> _seeds;
};

// An invariant of a reader that must hold whatever the input: when it does not, the run stops as a
// crash does, naming `what`, so the fuzzer keeps the input.
void Require(bool condition, std::string_view what);

}  // namespace fuzz
