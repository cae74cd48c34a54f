#pragma once
// The loading screen's grey-scale material: one float property, "_EffectAmount" (1 fully grey,
// 0 full colour). Images given a copy draw their own colour moved towards its grey by that amount.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class GrayScaleMaterial {
public:
    // A stable id for a property name (the same name always gives the same id).
    static int PropertyToID(const std::string& name);

    std::shared_ptr<GrayScaleMaterial> Copy() const;

    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    bool HasProperty(int id) const { return _floats.count(id) > 0; }

    // The image draws with this material from now on; its colour at this moment is its full colour.
    void Attach(engine::Image* image);
    const std::vector<engine::Ref<engine::Image>>& Images() const { return _images; }

private:
    void Apply();
    std::map<int, float> _floats;
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Color> _fullColors;
};

}  // namespace game
