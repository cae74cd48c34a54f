#pragma once
// Pictures made while the game runs (screenshots of the field) that UI images draw by a sprite name
// of the form "runtime:<id>". Held in the runtime: RuntimeImages::Of(runtime).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Runtime;

class RuntimeImages {
public:
    static constexpr const char* kPrefix = "runtime:";

    static RuntimeImages& Of(Runtime& runtime);
    // The current runtime's registry, or null without a runtime.
    static RuntimeImages* Current();
    static bool IsRuntimeName(const std::string& sprite);

    // The sprite name under which `image` draws; empty for a null or empty image.
    std::string Register(std::shared_ptr<const Bitmap> image);
    // False when the name is unknown.
    bool Release(const std::string& sprite);
    // Null for a name that is not registered.
    std::shared_ptr<const Bitmap> Find(const std::string& sprite) const;
    size_t Count() const { return _images.size(); }

private:
    uint64_t _nextId = 1;
    std::map<std::string, std::shared_ptr<const Bitmap>> _images;
};

}  // namespace engine
