/*
 * Works out folder names from options, the environment and the running executable, and checks
 * folders on disk. DataDir only forms a name, so EnsureDir has to follow before the folder is
 * used. AssetsDir tests just the candidates near the executable; an explicit or source folder
 * comes back untested, and the caller checks it.
 */
#include "engine/app/AppPaths.h"

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

std::string AppPaths::DataDir(const std::string& explicitDir, const Env& env) {
    if (!explicitDir.empty()) return explicitDir;
    auto get = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : nullptr;
        return v ? std::string(v) : std::string();
    };
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    std::string xdg = get("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "brindlemoor").string();
    std::string home = get("HOME");
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "brindlemoor").string();
    return {};
}

bool AppPaths::EnsureDir(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder named";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder's presence decides, not ec, so one that already exists passes.
    if (IsDir(dir)) return true;
    error = ec ? ec.message() : "exists and is not a folder";
    return false;
}

std::string AppPaths::AssetsDir(const std::string& explicitDir, const std::string& executableDir,
                                const std::string& sourceAssets) {
    if (!explicitDir.empty()) return explicitDir;
    if (!executableDir.empty()) {
        fs::path exe(executableDir);
        // For "/opt/game/" parent_path gives "/opt/game", so without this step both candidates
        // would be "/opt/game/assets".
        if (!exe.has_filename()) exe = exe.parent_path();  // "dir/" names the same folder as "dir"
        for (const fs::path& candidate : {exe / "assets", exe.parent_path() / "assets"})
            if (IsDir(candidate.string())) return candidate.string();
    }
    return sourceAssets;
}

bool AppPaths::IsDir(const std::string& path) {
    // With an error code, a path that cannot be examined answers false instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string AppPaths::ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        if (!argv0 || !*argv0) return {};
        // A relative argv[0] is resolved against the current folder.
        self = fs::absolute(argv0, ec);
        if (ec) return {};
    }
    return self.parent_path().string();
}

}  // namespace engine
