/*
 * Loads a balance document by its path, imports it and keeps the result for later callers. The
 * first LoadConfig starts the request, and OnRequestDone ends the shared operation, either
 * directly or through the request's completion event.
 */
#include "game/config/ConfigAssetRefContainer.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/config/ConfigServices.h"
#include "game/config/GameConfig.h"

namespace game {

engine::AsyncOperationPtr ConfigAssetRefContainer::LoadConfig() {
    // The operation is never reset, so later calls get the same one, even after it has completed
    // or failed.
    if (_loadTask) return _loadTask;
    _loadTask = std::make_shared<engine::AsyncOperation>();
    auto request = engine::Runtime::Current().Assets().LoadJsonAsync(AssetReference);
    // Weak references keep a pending load from holding the container alive, and keep the request
    // from owning itself through its own callback.
    std::weak_ptr<ConfigAssetRefContainer> self = weak_from_this();
    std::weak_ptr<engine::ResourceRequest> weakRequest = request;
    auto onDone = [self, weakRequest](engine::AsyncOperation&) {
        auto container = self.lock();
        auto req = weakRequest.lock();
        if (container && req) container->OnRequestDone(req);
    };
    // A request that is already done is handled here directly, without subscribing to its event.
    if (request->isDone()) {
        OnRequestDone(request);
    } else {
        request->completed.Add(this, onDone);
    }
    return _loadTask;
}

void ConfigAssetRefContainer::OnRequestDone(const std::shared_ptr<engine::ResourceRequest>& request) {
    auto task = _loadTask;
    if (request->failed()) {
        engine::Log::Error("ConfigAssetRefContainer -> LoadConfig -> '{0}' -> {1}", AssetReference, request->error());
        // Only a failed request fails the operation. A missing document or a refused import still
        // completes it, so callers must look at Loaded.
        if (task) task->Fail(request->error());
        return;
    }
    if (const nlohmann::json* doc = request->asset()) {
        if (auto asset = GameConfig::ImportBalance(*doc, AssetReference, BalanceName)) {
            if (auto* config = GameConfig::Instance()) config->LogUnknownObjects(*asset, AssetReference);
            _asset = std::move(asset);
            if (!_loaded && ConfigServices::IsDevUser())
                engine::Log::Error("GameConfigModel -> '{0}' loaded", _asset->ConfigName);
            _loaded = true;
        }
    } else {
        engine::Log::Error("ConfigAssetRefContainer -> LoadConfig -> '{0}' -> missing or unreadable, the default balance serves",
                           AssetReference);
    }
    if (task) task->Complete();
}

}  // namespace game
