#pragma once
// The build settings asset the build writes ("BuildPipeline/BuildPipelineSettingsConfig"): the
// build's version, its version code, whether it is a debug build and whether the developer overlay
// starts active. Every safe read falls back when the asset is missing or garbled.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/dev/IConfig.h"

namespace game {

class BuildPipelineSettingsConfig : public IConfig<BuildPipelineSettingsConfig> {
public:
    static inline const std::string TEMPLATE_NAME = "BuildPipelineSettingsConfig";
    static inline const std::string FILE_PATH = "BuildPipeline/";
    // Where the build wrote the asset.
    static std::string DefaultRoot();

    const std::string& BuildVersion() const { return _buildVersion; }
    int VersionCode() const { return _versionCode; }
    bool DebugBuild() const { return _debugBuild; }
    bool DevUI() const { return _devUI; }

    // "1.2.3(45)", or the application's version without the asset.
    static std::string SafeFullVersion();
    static std::string SafeBuildVersion();
    static int SafeVersionCode();
    static bool SafeDebugBuild();
    static bool SafeDevUI();

    // False when a member is of the wrong type.
    bool Read(const nlohmann::json& doc);

private:
    std::string _buildVersion;
    int _versionCode = 0;
    bool _debugBuild = false;
    bool _devUI = false;
};

}  // namespace game
