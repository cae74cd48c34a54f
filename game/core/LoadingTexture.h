#pragma once
// A download of the textures loader in flight: the holders' callbacks in request order and the
// routine that can be stopped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace game {

struct LoadingTexture {
    using LoadCallback = std::function<void(const std::string& uri, const engine::TexturePtr& texture)>;

    std::string Uri;
    std::vector<LoadCallback> Callback;
    engine::RoutineHandle routine;
    int Links = 0;
};

}  // namespace game
