// Replays the corpus of a fuzz target through its entry, built by the normal compiler, so the tests
// need no fuzzing build: every file of fuzz/corpus/<name>/ and of the seeds the target names.
// Inputs under fuzz/pending/<name>/ crash through a fault being mended elsewhere: they are listed,
// not run, and move to the corpus with the fix. `--check` answers whether the targets and the
// corpus folders match.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(BRINDLEMOOR_SOURCE_DIR) / "fuzz" / "corpus";
const fs::path kPending = fs::path(BRINDLEMOOR_SOURCE_DIR) / "fuzz" / "pending";

std::vector<fs::path> FilesOf(const fs::path& path) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) files.push_back(path);
    else if (fs::is_directory(path, ec))
        for (const auto& e : fs::directory_iterator(path, ec))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

int Check() {
    std::set<std::string> targets, folders;
    for (auto* t : fuzz::FuzzTarget::All()) targets.insert(t->Name());
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kCorpus, ec))
        if (e.is_directory()) folders.insert(e.path().filename().string());
    int bad = 0;
    for (auto& t : targets)
        if (!folders.count(t)) std::printf("target '%s' has no folder %s/%s\n", t.c_str(), kCorpus.c_str(), t.c_str()), ++bad;
    for (auto& f : folders)
        if (!targets.count(f)) std::printf("folder %s/%s names no target\n", kCorpus.c_str(), f.c_str()), ++bad;
    for (const auto& e : fs::directory_iterator(kPending, ec))
        if (!targets.count(e.path().filename().string()))
            std::printf("folder %s names no target\n", e.path().c_str()), ++bad;
    for (auto* t : fuzz::FuzzTarget::All())
        for (auto& s : t->Seeds())
            if (FilesOf(fs::path(BRINDLEMOOR_SOURCE_DIR) / s).empty())
                std::printf("target '%s' names seeds '%s' that hold no file\n", t->Name().c_str(), s.c_str()), ++bad;
    return bad ? 1 : 0;
}

int Replay(const fuzz::FuzzTarget& target) {
    std::vector<fs::path> inputs = FilesOf(kCorpus / target.Name());
    for (auto& s : target.Seeds())
        for (auto& f : FilesOf(fs::path(BRINDLEMOOR_SOURCE_DIR) / s)) inputs.push_back(f);
    for (auto& input : inputs) {
        std::printf("%s: %s\n", target.Name().c_str(), input.c_str());
        std::fflush(stdout);
        target.Run(fuzz::ReadFileBytes(input.string()));
    }
    const auto pending = FilesOf(kPending / target.Name());
    for (auto& p : pending) std::printf("%s: waits for its fix, not run: %s\n", target.Name().c_str(), p.c_str());
    std::printf("%s: %zu inputs replayed, %zu waiting\n", target.Name().c_str(), inputs.size(), pending.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string arg = argc >= 2 ? argv[1] : "";
    if (arg == "--check") return Check();
    if (arg == "--list") {
        for (auto* t : fuzz::FuzzTarget::All()) std::printf("%s\n", t->Name().c_str());
        return 0;
    }
    const auto* target = fuzz::FuzzTarget::Find(arg);
    if (!target) {
        std::fprintf(stderr, "usage: %s --check | --list | TARGET\n", argv[0]);
        return 2;
    }
    return Replay(*target);
}
