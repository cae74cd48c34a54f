/*
 * Downloads textures by address and shares each one among its callers by counting links. An
 * address moves from _loadCallbacks, while its download runs, to _loadedTextures, and the links
 * gathered on the way move with it. Each LoadTexture adds a link that one UnloadTexture takes
 * back.
 */
#include "game/core/TexturesLoader.h"

#include "engine/core/Log.h"
#include "platform/net/HttpFetch.h"

namespace game {

void TexturesLoader::LoadTexture(const std::string& uri, Callback callback) {
    if (auto it = _loadedTextures.find(uri); it != _loadedTextures.end()) {
        ++it->second.Links;
        engine::TexturePtr texture = it->second.Texture;  // the callback may unload it
        // For a loaded texture the callback runs before LoadTexture returns.
        if (callback) callback(uri, texture);
        return;
    }
    if (auto it = _loadCallbacks.find(uri); it != _loadCallbacks.end()) {
        // Joins the running download. Two requests during one download give 2 links, so two
        // unloads are needed.
        ++it->second.Links;
        it->second.Callback.push_back(std::move(callback));
        return;
    }
    LoadingTexture record;
    record.Uri = uri;
    record.Links = 1;
    record.Callback.push_back(std::move(callback));
    _loadCallbacks[uri] = std::move(record);
    // Started after the record is in place: a download refused in its first step finds it. Its
    // callbacks may then have asked for the address again, and that newer record keeps its own routine.
    auto handle = StartCoroutine(LoadTextureRoutine(uri, [this](const std::string& u, const engine::TexturePtr& t) {
        OnLoadTexture(u, t);
    }));
    if (auto it = _loadCallbacks.find(uri); it != _loadCallbacks.end() && !it->second.routine)
        it->second.routine = handle;
}

// The address is taken by value because the coroutine outlives the call that started it.
engine::Routine TexturesLoader::LoadTextureRoutine(std::string uri, Callback callback) {
    auto request = platform::HttpFetch::Start(uri, platform::HttpFetch::Kind::Image);
    // A stopped routine gives up its transfer too.
    struct CancelOnExit {
        std::shared_ptr<platform::HttpFetch> fetch;
        ~CancelOnExit() {
            if (fetch && !fetch->isDone()) fetch->Cancel();
        }
    } guard{request};
    if (!request->isDone()) {
        auto done = engine::WaitUntil([request] { return request->isDone(); });
        co_await done;
    }
    engine::TexturePtr texture;
    const platform::HttpFetchResult& result = request->result();
    if (!result.ok) {
        engine::Log::Error("TexturesLoader -> LoadTextureRoutine -> {0}", result.error);
    } else {
        texture = std::make_shared<engine::Texture>(result.image, uri);
    }
    // Lets go of the finished transfer before the callback runs. The result reference above
    // belongs to the request and must not be read from here on.
    guard.fetch.reset();
    request.reset();
    if (callback) callback(uri, texture);
}

void TexturesLoader::OnLoadTexture(const std::string& uri, const engine::TexturePtr& texture) {
    auto it = _loadCallbacks.find(uri);
    if (it == _loadCallbacks.end()) {
        // The download was given up.
        if (texture) texture->Destroy();
        return;
    }
    // The record leaves the map before the callbacks run, so one that asks for this address again
    // finds the loaded entry and not a finished download.
    LoadingTexture record = std::move(it->second);
    _loadCallbacks.erase(it);
    if (!_loadedTextures.contains(uri)) _loadedTextures[uri] = LoadedTexture{uri, texture, record.Links};
    for (auto& cb : record.Callback)
        if (cb) cb(uri, texture);
}

void TexturesLoader::UnloadTexture(const std::string& uri, bool destroyTexture) {
    if (auto it = _loadCallbacks.find(uri); it != _loadCallbacks.end()) {
        if (--it->second.Links == 0) {
            // The handle is copied first, as erasing destroys the record that holds it. The
            // waiting callbacks are dropped uncalled.
            auto routine = it->second.routine;
            _loadCallbacks.erase(it);
            StopCoroutine(routine);
        }
    }
    if (auto it = _loadedTextures.find(uri); it != _loadedTextures.end()) {
        --it->second.Links;
        // With destroyTexture false the entry stays at 0 links, and a later request reuses it.
        if (it->second.Links <= 0 && destroyTexture) {
            if (it->second.Texture) it->second.Texture->Destroy();
            _loadedTextures.erase(it);
        }
    }
}

void TexturesLoader::ClearTextures() {
    // The records are moved out first, so the map is already empty while the routines are being
    // stopped. Loaded textures are destroyed whatever their link count.
    auto loading = std::move(_loadCallbacks);
    _loadCallbacks.clear();
    for (auto& [uri, record] : loading) StopCoroutine(record.routine);
    for (auto& [uri, loaded] : _loadedTextures)
        if (loaded.Texture) loaded.Texture->Destroy();
    _loadedTextures.clear();
}

void TexturesLoader::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    ClearTextures();
}

}  // namespace game
