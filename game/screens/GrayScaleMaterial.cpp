/*
 * Tints attached UI images between their own colour and its grey. SetFloat stores a property and,
 * for the effect amount, repaints each attached image from the colour saved by Attach, so repeated
 * changes never build up on one another.
 */
#include "game/screens/GrayScaleMaterial.h"

#include <algorithm>
#include <functional>

namespace game {

namespace {
const int kEffectAmount = GrayScaleMaterial::PropertyToID("_EffectAmount");
}  // namespace

int GrayScaleMaterial::PropertyToID(const std::string& name) {
    // FNV-1a: the same on every run, unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

// Takes over the property values but none of the attached images, which stay with the source.
std::shared_ptr<GrayScaleMaterial> GrayScaleMaterial::Copy() const {
    auto copy = std::make_shared<GrayScaleMaterial>();
    copy->_floats = _floats;
    return copy;
}

void GrayScaleMaterial::SetFloat(int id, float value) {
    _floats[id] = value;
    if (id == kEffectAmount) Apply();
}

float GrayScaleMaterial::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.f : it->second;
}

void GrayScaleMaterial::Attach(engine::Image* image) {
    // _images and _fullColors are matched by index, so both must grow together.
    if (!image) return;
    _images.emplace_back(image);
    _fullColors.push_back(image->color);
    Apply();
}

void GrayScaleMaterial::Apply() {
    const float amount = std::clamp(GetFloat(kEffectAmount), 0.f, 1.f);
    for (size_t i = 0; i < _images.size(); ++i) {
        engine::Image* image = _images[i].get();
        if (!image) continue;
        const engine::Color c = _fullColors[i];
        // Luma weights: pure red at amount 0.5 has grey 0.299 and becomes about (0.65, 0.15,
        // 0.15).
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        image->color = engine::Color(c.r + (grey - c.r) * amount, c.g + (grey - c.g) * amount,
                                     c.b + (grey - c.b) * amount, c.a);
    }
}

}  // namespace game
