/*
 * Reads the build's version data from a JSON document and hands it out through static getters that
 * also work without the asset. Each of these asks Instance() and falls back when it is null.
 */
#include "game/dev/BuildPipelineSettingsConfig.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "BuildSettingsPath.h"
#include "engine/core/Application.h"

namespace game {

std::string BuildPipelineSettingsConfig::DefaultRoot() { return BRINDLEMOOR_BUILD_SETTINGS_ROOT; }

// Nothing is assigned until every check has passed, so a failed read leaves the former values. The
// version text and code are required; a missing flag counts as false.
bool BuildPipelineSettingsConfig::Read(const nlohmann::json& doc) {
    auto text = doc.find("_buildVersion");
    auto code = doc.find("_versionCode");
    auto debug = doc.find("_debugBuild");
    auto dev = doc.find("_devUI");
    if (text == doc.end() || !text->is_string()) return false;
    if (code == doc.end() || !code->is_number_integer()) return false;
    if (debug != doc.end() && !debug->is_boolean()) return false;
    if (dev != doc.end() && !dev->is_boolean()) return false;
    const auto value = code->get<long long>();
    // Compared before the narrowing cast: a code of 3000000000 is refused rather than cut to an
    // int.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    _buildVersion = text->get<std::string>();
    _versionCode = static_cast<int>(value);
    _debugBuild = debug != doc.end() && debug->get<bool>();
    _devUI = dev != doc.end() && dev->get<bool>();
    return true;
}

std::string BuildPipelineSettingsConfig::SafeFullVersion() {
    auto* asset = Instance();
    return asset ? asset->_buildVersion + "(" + std::to_string(asset->_versionCode) + ")" : engine::Application::version();
}

std::string BuildPipelineSettingsConfig::SafeBuildVersion() {
    auto* asset = Instance();
    return asset ? asset->_buildVersion : engine::Application::version();
}

int BuildPipelineSettingsConfig::SafeVersionCode() {
    auto* asset = Instance();
    // Minus one differs from 0, the field's value before a read.
    return asset ? asset->_versionCode : -1;
}

bool BuildPipelineSettingsConfig::SafeDebugBuild() {
    auto* asset = Instance();
    return asset && asset->_debugBuild;
}

bool BuildPipelineSettingsConfig::SafeDevUI() {
    auto* asset = Instance();
    return asset && asset->_devUI;
}

}  // namespace game
