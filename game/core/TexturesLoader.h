#pragma once
// Downloads pictures by address and shares one download and one texture between every holder of the
// same address, counting holders so that the texture can go when the last one lets go. A failed
// download is remembered as a loaded entry without texture. Made on first access.
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/LoadedTexture.h"
#include "game/core/LoadingTexture.h"

namespace game {

class TexturesLoader : public CreatedComponentSingleton<TexturesLoader> {
public:
    using Callback = LoadingTexture::LoadCallback;

    // The picture of `uri` now when loaded, else when its download ends; the caller holds it.
    void LoadTexture(const std::string& uri, Callback callback);
    // The caller stops holding `uri`.
    void UnloadTexture(const std::string& uri, bool destroyTexture);
    engine::Routine LoadTextureRoutine(std::string uri, Callback callback);
    void OnLoadTexture(const std::string& uri, const engine::TexturePtr& texture);
    // Stops every download and destroys every loaded texture.
    void ClearTextures();

    const std::map<std::string, LoadedTexture>& loadedTextures() const { return _loadedTextures; }
    const std::map<std::string, LoadingTexture>& loadCallbacks() const { return _loadCallbacks; }

    void OnDestroyed() override;

private:
    std::map<std::string, LoadedTexture> _loadedTextures;
    std::map<std::string, LoadingTexture> _loadCallbacks;
};

}  // namespace game
