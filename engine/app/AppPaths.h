#pragma once
// Where the executable keeps its data and finds its assets.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class AppPaths {
public:
    using Env = std::function<const char*(const char* name)>;

    // `explicitDir`, else $XDG_DATA_HOME/brindlemoor (an absolute XDG_DATA_HOME only), else
    // $HOME/.local/share/brindlemoor. Empty when none can be named.
    static std::string DataDir(const std::string& explicitDir, const Env& env);
    // Makes the folder (and its parents); false with `error` set when it cannot be made or is not a folder.
    static bool EnsureDir(const std::string& dir, std::string& error);

    // `explicitDir`, else an "assets" folder next to the executable or one level up, else `sourceAssets`.
    static std::string AssetsDir(const std::string& explicitDir, const std::string& executableDir,
                                 const std::string& sourceAssets);
    static bool IsDir(const std::string& path);

    // The folder of the running executable (from /proc/self/exe, else from argv[0]).
    static std::string ExecutableDir(const char* argv0);
};

}  // namespace engine
