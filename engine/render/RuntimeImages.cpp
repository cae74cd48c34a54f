/*
 * Keeps a map from generated sprite names to shared pictures, one registry per runtime, from which
 * drawing code can look a picture up by name.
 */
#include "engine/render/RuntimeImages.h"

#include "engine/core/Runtime.h"

namespace engine {

RuntimeImages& RuntimeImages::Of(Runtime& runtime) { return runtime.Service<RuntimeImages>(); }

RuntimeImages* RuntimeImages::Current() { return Runtime::HasCurrent() ? &Of(Runtime::Current()) : nullptr; }

bool RuntimeImages::IsRuntimeName(const std::string& sprite) { return sprite.rfind(kPrefix, 0) == 0; }

std::string RuntimeImages::Register(std::shared_ptr<const Bitmap> image) {
    if (!image || image->empty()) return {};
    // Ids only count up, so a released name does not come back for a later picture.
    std::string name = kPrefix + std::to_string(_nextId++);
    _images.emplace(name, std::move(image));
    return name;
}

// Drops the registry's own reference; a caller still holding the picture keeps it alive.
bool RuntimeImages::Release(const std::string& sprite) { return _images.erase(sprite) != 0; }

std::shared_ptr<const Bitmap> RuntimeImages::Find(const std::string& sprite) const {
    auto it = _images.find(sprite);
    return it == _images.end() ? nullptr : it->second;
}

}  // namespace engine
