// libFuzzer's side of the fuzz targets: one executable for all of them. The target is the name the
// executable is started under (a link named after it, as `make fuzz` makes) or
// BRINDLEMOOR_FUZZ_TARGET; `--list` names every target and `--seeds NAME` its seed folders.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "fuzz/FuzzTarget.h"

namespace {

const fuzz::FuzzTarget* g_target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc >= 2 && std::strcmp((*argv)[1], "--list") == 0) {
        for (auto* t : fuzz::FuzzTarget::All()) std::printf("%s\n", t->Name().c_str());
        std::exit(0);
    }
    if (*argc >= 3 && std::strcmp((*argv)[1], "--seeds") == 0) {
        const auto* t = fuzz::FuzzTarget::Find((*argv)[2]);
        if (!t) std::exit(2);
        for (auto& s : t->Seeds()) std::printf("%s/%s\n", BRINDLEMOOR_SOURCE_DIR, s.c_str());
        std::exit(0);
    }
    std::string name = std::filesystem::path((*argv)[0]).filename().string();
    if (const char* env = std::getenv("BRINDLEMOOR_FUZZ_TARGET")) name = env;
    g_target = fuzz::FuzzTarget::Find(name);
    if (!g_target) {
        std::fprintf(stderr, "fuzz: no target '%s'; start a link named after one of:\n", name.c_str());
        for (auto* t : fuzz::FuzzTarget::All()) std::fprintf(stderr, "  %s\n", t->Name().c_str());
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
