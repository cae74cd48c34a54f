#pragma once
// Resources by path under the assets folder: JSON configuration assets ("Configs/GameConfig" is
// assets/Configs/GameConfig.json), raw files, and prefabs (builders registered under a path).
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

class ResourceRequest : public AsyncOperation {
public:
    // The loaded document, or null when it was missing or unreadable.
    const nlohmann::json* asset() const { return _asset ? &*_asset : nullptr; }

private:
    friend class Resources;
    std::optional<nlohmann::json> _asset;
};
using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

class Resources {
public:
    using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

    explicit Resources(std::string root = {});
    void SetRoot(std::string root);
    const std::string& Root() const { return _root; }
    // Full file path of a resource path and extension.
    std::string FilePath(const std::string& path, const std::string& extension = ".json") const;

    // Parsed once and cached; a missing or unreadable file logs an error and answers null.
    const nlohmann::json* LoadJson(const std::string& path);
    std::optional<std::string> LoadText(const std::string& path, const std::string& extension = ".json") const;
    bool Exists(const std::string& path, const std::string& extension = ".json") const;
    // Completes on a later frame (failed when the document is missing or unreadable); concurrent
    // requests for one path share one load.
    ResourceRequestPtr LoadJsonAsync(const std::string& path);
    void ClearCache();

    void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    bool HasPrefab(const std::string& path) const;
    // Builds the prefab under `parent`; an unknown path logs an error and answers null.
    GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

    // The resource pass of a frame (completes pending async loads).
    void Tick();

private:
    std::string _root;
    std::map<std::string, std::optional<nlohmann::json>> _cache;
    std::map<std::string, ResourceRequestPtr> _pending;
    std::map<std::string, PrefabBuilder> _prefabs;
};

}  // namespace engine
