/*
 * Keeps alpha, scale, turn and punch as separate values and reapplies them to the renderers and
 * transform from stored bases, so repeated steps do not accumulate. Collect has to run before
 * fades can affect any picture.
 */
#include "game/locations/UpgradeLookVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace game {

namespace {
// Below this a look counts as gone.
constexpr float kVisibleAlpha = 0.01f;
}  // namespace

// Call it at full alpha: the colours read here are the base for later fades, so a half-faded look
// would keep that as its full colour.
void UpgradeLookVisual::Collect() {
    _renderers.clear();
    _colors.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        _renderers.emplace_back(r);
        _colors.push_back(r->color);
    }
}

void UpgradeLookVisual::SetAlpha(float alpha) {
    _alpha = alpha;
    if (switchesOff) {
        const bool visible = alpha > kVisibleAlpha;
        if (gameObject()->activeSelf() != visible) {
            // SetActive can trigger OnEnable or OnDisable, and the flag stops them from resetting
            // the fade in progress.
            _animating = true;
            gameObject()->SetActive(visible);
            _animating = false;
        }
        if (!visible) return;
    }
    ApplyColors();
}

void UpgradeLookVisual::SetScale(float scale) {
    _scale = scale;
    ApplyTransform();
}

void UpgradeLookVisual::SetRotation(float degrees) {
    _rotation = degrees;
    ApplyTransform();
}

void UpgradeLookVisual::SetPunch(float punch) {
    _punch = punch;
    ApplyTransform();
}

void UpgradeLookVisual::OnEnable() {
    // Switched on by the scene rather than by a fade: the look shows whole.
    if (!_animating) Reset();
}

void UpgradeLookVisual::OnDisable() {
    if (!_animating) Reset();
}

void UpgradeLookVisual::Reset() {
    // Nothing to restore when all values are at rest.
    if (_alpha == 1 && _scale == 1 && _rotation == 0 && _punch == 1) return;
    _alpha = 1;
    _scale = 1;
    _rotation = 0;
    _punch = 1;
    ApplyColors();
    ApplyTransform();
}

void UpgradeLookVisual::ApplyColors() {
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (auto* r = _renderers[i].get()) {
            engine::Color c = _colors[i];
            // A picture stored with alpha 0.8 shows 0.4 at a look alpha of 0.5.
            c.a *= _alpha;
            r->color = c;
        }
}

void UpgradeLookVisual::ApplyTransform() {
    if (auto* t = transform()) {
        // Scale and punch multiply, so 0.5 with a punch of 1.2 gives 0.6.
        const float s = _scale * _punch;
        t->set_localScale({s, s, 1});
        t->set_localRotation(_rotation);
    }
}

}  // namespace game
