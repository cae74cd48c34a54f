/*
 * Derives stencil settings from the number of enabled masks above the image and puts them on a
 * copy of its own material. GetModifiedMaterial takes them from GetMaskedMaterial, which in turn
 * asks MaskDepth; neither changes the material it is given.
 */
#include "game/screens/CustomMaterialForMaskingImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"

namespace game {

namespace {
// Must match the names GetMaskedMaterial sets: one it doesn't set would be copied as 0, or as the
// base material's value.
const char* const kStencilProperties[] = {"_Stencil", "_StencilComp", "_StencilOp", "_StencilWriteMask",
                                          "_StencilReadMask"};
}

float CustomMaterialForMaskingImage::Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    // An unset property reads as 0; HasProperty tells the two apart.
    return it == _floats.end() ? 0.f : it->second;
}

int CustomMaterialForMaskingImage::MaskDepth() const {
    int depth = 0;
    // Starts at the parent, so a mask on the image's own object doesn't count.
    for (const engine::GameObject* go = gameObject()->parent(); go; go = go->parent()) {
        auto* mask = go->GetComponent<engine::Mask>();
        if (mask && mask->isActiveAndEnabled()) ++depth;
    }
    return depth;
}

CustomMaterialForMaskingImage::MaterialPtr CustomMaterialForMaskingImage::GetMaskedMaterial(
    const MaterialPtr& baseMaterial) const {
    auto masked = baseMaterial ? std::make_shared<Material>(*baseMaterial) : std::make_shared<Material>();
    const int depth = MaskDepth();
    // Inside n masks a pixel passes where all n mask bits are set; the image writes none of them.
    const float bits = depth > 0 ? static_cast<float>((1 << depth) - 1) : 0.f;
    // Two masks give bits (1 << 2) - 1 = 3: the pixel passes where the stencil's low two bits
    // equal 3. Without masks the comparison passes everywhere.
    masked->SetFloat("_Stencil", bits);
    masked->SetFloat("_StencilComp", depth > 0 ? kCompareEqual : kCompareAlways);
    masked->SetFloat("_StencilOp", kStencilKeep);
    masked->SetFloat("_StencilWriteMask", 0);
    masked->SetFloat("_StencilReadMask", depth > 0 ? bits : 255.f);
    return masked;
}

CustomMaterialForMaskingImage::MaterialPtr CustomMaterialForMaskingImage::GetModifiedMaterial(
    const MaterialPtr& baseMaterial) const {
    MaterialPtr masked = GetMaskedMaterial(baseMaterial);
    auto copy = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
    // Only the stencil values are overwritten; the effect's other settings survive.
    for (const char* name : kStencilProperties) copy->SetFloat(name, masked->GetFloat(name));
    return copy;
}

}  // namespace game
