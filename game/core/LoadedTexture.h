#pragma once
// A downloaded picture of the textures loader and how many hold it. Texture is null when the
// download failed.
#include <string>

#include "engine/render/Texture.h"

namespace game {

struct LoadedTexture {
    std::string Uri;
    engine::TexturePtr Texture;
    int Links = 0;
};

}  // namespace game
