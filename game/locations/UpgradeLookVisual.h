#pragma once
// What the location's animations move on a look: the alpha of its pictures (a look faded out is
// switched off, and comes back whole when something else switches it on), its scale and a turn,
// and a short punch of the tap animation on top of the scale.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class UpgradeLookVisual : public engine::Component {
public:
    // Off: a faded look stays on, only clear (the object's own switch belongs to someone else).
    bool switchesOff = true;

    // Takes the renderers below the object and their colours as full.
    void Collect();
    void SetAlpha(float alpha);
    void SetScale(float scale);
    void SetRotation(float degrees);
    void SetPunch(float punch);
    float Alpha() const { return _alpha; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset();
    void ApplyColors();
    void ApplyTransform();

    std::vector<engine::Ref<engine::SpriteRenderer>> _renderers;
    std::vector<engine::Color> _colors;
    float _alpha = 1, _scale = 1, _rotation = 0, _punch = 1;
    bool _animating = false;
};

}  // namespace game
