#pragma once
// A named picture that its owner can destroy while others still hold it: after Destroy every holder
// sees an empty texture. A view shows it by registering image() with RuntimeImages.
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
public:
    explicit Texture(std::shared_ptr<const Bitmap> image, std::string name = {})
        : _image(std::move(image)), _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    // Null once destroyed.
    const std::shared_ptr<const Bitmap>& image() const { return _image; }
    int width() const { return _image ? _image->width() : 0; }
    int height() const { return _image ? _image->height() : 0; }
    void Destroy() { _image.reset(); }
    bool IsDestroyed() const { return !_image; }

private:
    std::shared_ptr<const Bitmap> _image;
    std::string _name;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
