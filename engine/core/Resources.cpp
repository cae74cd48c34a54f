/*
 * Maps resource paths to files under a root folder and serves text, parsed JSON and prefabs.
 * LoadJson reads through LoadText and caches the outcome, failures included, until SetRoot or
 * ClearCache. LoadJsonAsync only queues a request, which a later Tick passes through LoadJson and
 * then completes or fails. Prefabs are independent of the files: they are builder functions kept
 * by path.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace {

// Resource paths are authored names below the assets folder: no root and no ".." step.
bool StaysInside(const std::string& path) {
    std::filesystem::path p(path);
    // Joining a rooted path onto _root would replace _root instead of extending it.
    if (p.has_root_path()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool Refuse(const std::string& path) {
    if (StaysInside(path)) return false;
    Log::Error("Resources -> Load -> path = '{0}' leaves the assets folder", path);
    return true;
}

}  // namespace

Resources::Resources(std::string root) : _root(std::move(root)) {}

void Resources::SetRoot(std::string root) {
    _root = std::move(root);
    // Cached documents came from the old root. Pointers handed out by LoadJson end here.
    _cache.clear();
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) const {
    // The extension is appended to the text, so a dot in the name survives: "a.b" becomes
    // "a.b.json".
    return (std::filesystem::path(_root) / (path + extension)).string();
}

bool Resources::Exists(const std::string& path, const std::string& extension) const {
    if (Refuse(path)) return false;
    // With an error code, a file system failure answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(path, extension), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& extension) const {
    if (Refuse(path)) return std::nullopt;
    std::ifstream in(FilePath(path, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    auto it = _cache.find(path);
    // An empty entry is a remembered failure: it answers null without reading or logging again, so
    // a file added later is not seen until the cache is cleared.
    if (it != _cache.end()) return it->second ? &*it->second : nullptr;
    std::optional<nlohmann::json> doc;
    if (auto text = LoadText(path)) {
        nlohmann::json parsed;
        std::string error;
        if (JsonReader::TryParse(*text, parsed, error))
            doc = std::move(parsed);
        else
            Log::Error("Resources -> LoadJson -> path = '{0}' -> {1}", path, error);
    } else if (StaysInside(path)) {
        // LoadText has already logged a refused path, so only paths inside the folder get this
        // message.
        Log::Error("Resources -> LoadJson -> path = '{0}' not found", path);
    }
    // Map entries do not move when others are added, so the returned pointer lasts until the cache
    // is cleared.
    auto& slot = _cache[path];
    slot = std::move(doc);
    return slot ? &*slot : nullptr;
}

ResourceRequestPtr Resources::LoadJsonAsync(const std::string& path) {
    auto it = _pending.find(path);
    if (it != _pending.end()) return it->second;
    auto req = std::make_shared<ResourceRequest>();
    _pending.emplace(path, req);
    return req;
}

void Resources::ClearCache() { _cache.clear(); }

void Resources::Tick() {
    if (_pending.empty()) return;
    // The batch is moved out first, so a request made during the loop waits for the next Tick and
    // does not disturb the iteration.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [path, req] : pending) {
        if (const auto* doc = LoadJson(path)) {
            // The request keeps its own copy, which outlives ClearCache.
            req->_asset = *doc;
            req->Complete();
        } else {
            req->Fail("resource '" + path + "' is missing or unreadable");
        }
    }
}

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) { _prefabs[path] = std::move(builder); }

bool Resources::HasPrefab(const std::string& path) const { return _prefabs.count(path) > 0; }

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    auto it = _prefabs.find(path);
    if (it == _prefabs.end()) {
        Log::Error("Resources -> Instantiate -> no prefab at path = '{0}'", path);
        return nullptr;
    }
    try {
        return it->second(parent);
    } catch (const std::exception& e) {
        Log::Exception(e, "Resources -> Instantiate");
        return nullptr;
    }
}

}  // namespace engine
