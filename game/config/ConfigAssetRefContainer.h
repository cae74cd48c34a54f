#pragma once
// A balance asset loaded on demand by its resource path. Concurrent requests share one load.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "game/config/GameConfigAsset.h"

namespace engine {
class ResourceRequest;
}

namespace game {

class ConfigAssetRefContainer : public std::enable_shared_from_this<ConfigAssetRefContainer> {
public:
    explicit ConfigAssetRefContainer(std::string assetReference) : AssetReference(std::move(assetReference)) {}

    // The resource path of the balance document ("Balances/vorazadever").
    std::string AssetReference;

    bool Loaded() const { return _loaded; }
    GameConfigAsset* Config() const { return _loaded ? _asset.get() : nullptr; }
    const std::shared_ptr<GameConfigAsset>& ConfigPtr() const { return _asset; }

    // Completes once the asset is loaded, or the load ended without it (then Loaded stays false).
    engine::AsyncOperationPtr LoadConfig();

    // The balance name the loaded asset is filed under (lower case).
    std::string BalanceName;

private:
    void OnRequestDone(const std::shared_ptr<engine::ResourceRequest>& request);

    bool _loaded = false;
    std::shared_ptr<GameConfigAsset> _asset;
    engine::AsyncOperationPtr _loadTask;
};

}  // namespace game
