#pragma once
// An image drawn with a material of its own (a custom effect) that still obeys the masks around it.
// The renderer clips every graphic by its enclosing masks; the material copy carries the stencil
// set-up of those masks, so the effect and the clipping agree.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Image.h"

namespace game {

class CustomMaterialForMaskingImage : public engine::ClonableComponent<CustomMaterialForMaskingImage, engine::Image> {
public:
    // A named set of float properties (shader settings).
    class Material {
    public:
        Material() = default;
        explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
        std::string shader;
        bool HasProperty(const std::string& name) const { return _floats.count(name) > 0; }
        float GetFloat(const std::string& name) const;
        void SetFloat(const std::string& name, float value) { _floats[name] = value; }

    private:
        std::map<std::string, float> _floats;
    };
    using MaterialPtr = std::shared_ptr<Material>;

    // Stencil values of the toolkit's masking.
    static constexpr float kCompareAlways = 8;
    static constexpr float kCompareEqual = 3;
    static constexpr float kStencilKeep = 0;

    // The image's own material; none: the toolkit's default.
    MaterialPtr material;

    // A new copy of the own material with the stencil properties of the masked base material.
    MaterialPtr GetModifiedMaterial(const MaterialPtr& baseMaterial) const;
    // What the toolkit itself would render with: the base with the stencil of the enclosing masks.
    MaterialPtr GetMaskedMaterial(const MaterialPtr& baseMaterial) const;
    // How many enabled masks lie around this image.
    int MaskDepth() const;
};

}  // namespace game
