/*
 * Turns registered sprite renderers into draw commands for one camera. HasWork and Draw share the
 * Drawn filter, but only Draw tests the screen bounds, so HasWork can answer true for a pass that
 * emits nothing. _renderers lasts between frames, while _work is scratch that Draw refills, sorts
 * and then walks back to front.
 */
#include "engine/world/WorldRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/DrawBuilder.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

// A glyph fills this share of its rectangle's height.
constexpr float kGlyphFill = 0.82f;

bool Drawn(const SpriteRenderer* r, int mask) {
    const GameObject* go = r->gameObject();
    return go && go->activeInHierarchy() && (mask & (1 << go->layer())) != 0 && r->color.a > 0 && r->size.x > 0 &&
           r->size.y > 0;
}

}  // namespace

WorldRenderer& WorldRenderer::Instance() { return Runtime::Current().Service<WorldRenderer>(); }

WorldRenderer* WorldRenderer::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().Singletons().Find<WorldRenderer>() : nullptr;
}

uint64_t WorldRenderer::Add(SpriteRenderer* renderer) {
    if (std::find(_renderers.begin(), _renderers.end(), renderer) == _renderers.end()) _renderers.push_back(renderer);
    // A renderer already listed is not listed twice, yet it gets a fresh number and so moves
    // behind its equals in the tie-break.
    return _nextOrder++;
}

void WorldRenderer::Remove(SpriteRenderer* renderer) {
    std::erase(_renderers, renderer);
    // _work still holds the last pass's pointers, so the renderer must leave both lists.
    std::erase(_work, renderer);
}

bool WorldRenderer::HasWork(const Camera& camera) const {
    if (camera.clearFlags == CameraClearFlags::SolidColor) return true;
    for (const SpriteRenderer* r : _renderers)
        if (Drawn(r, camera.cullingMask)) return true;
    return false;
}

void WorldRenderer::Draw(const Camera& camera, DrawBuilder& builder, Vector2 screenSize) {
    builder.alpha = 1;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        builder.localToScreen = Affine2D::Identity();
        // Emitted ahead of the empty-list return, so the background is filled even when no
        // renderer passes the filter.
        builder.EmitRect({0, 0, screenSize.x, screenSize.y}, camera.backgroundColor);
    }
    _work.clear();
    for (SpriteRenderer* r : _renderers)
        if (Drawn(r, camera.cullingMask)) _work.push_back(r);
    if (_work.empty()) return;
    // Insertion sort: stable, allocation-free, and the list barely changes between frames.
    auto before = [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        // Greater z goes first so that nearer pictures are painted over it, the reverse of the hit
        // order in Physics2D.
        if (za != zb) return za > zb;
        return a->enableOrder() < b->enableOrder();
    };
    for (size_t i = 1; i < _work.size(); ++i) {
        SpriteRenderer* r = _work[i];
        size_t j = i;
        while (j > 0 && before(r, _work[j - 1])) {
            _work[j] = _work[j - 1];
            --j;
        }
        _work[j] = r;
    }
    const float cameraZ = camera.transform() ? camera.transform()->position().z : 0.f;
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    for (SpriteRenderer* r : _work) {
        const GameObject* go = r->gameObject();
        const float distance = go->transform()->position().z - cameraZ;
        // A perspective camera skips what lies level with it or behind: camera z -10 and object z
        // -12 give -2. An orthographic camera keeps such objects.
        if (!camera.orthographic && distance <= 0) continue;
        // Local to world first, then world to screen at this object's distance. Set anew for each
        // object before its bounds are measured.
        builder.localToScreen = camera.WorldToScreenMap(distance) * CanvasUpdateRegistry::WorldAffine(go);
        const Rect local = r->LocalRect();
        const Rect bounds = builder.ScreenBounds(local);
        // Strict comparisons keep a rectangle that merely touches the screen's edge.
        if (bounds.xMax() < screen.x || bounds.x > screen.xMax() || bounds.yMax() < screen.y || bounds.y > screen.yMax())
            continue;
        if (!r->sprite.empty()) {
            builder.EmitSprite(local, r->sprite, r->color);
        } else if (!r->glyph.empty()) {
            TextStyle style;
            // A rectangle 1 unit high at a pixel scale of 100 gives size 82; tiny ones stop at 1.
            style.fontSize = std::max(1.f, local.height * builder.PixelScale() * kGlyphFill);
            style.bold = false;
            style.wrap = false;
            style.richText = false;
            builder.EmitText(local, r->glyph, style, r->color);
        } else if (r->shape != SpriteShape::None) {
            // The radius is set on the returned command and capped at half the shorter side: a
            // corner of 0.1 at scale 100 is 10, but a 12 by 40 rectangle limits it to 6.
            DrawCommand& c = builder.EmitRect(local, r->color);
            if (r->shape == SpriteShape::Circle)
                c.radius = std::min(c.rect.width, c.rect.height) / 2;
            else if (r->shape == SpriteShape::Rounded)
                c.radius = std::min(r->cornerRadius * builder.PixelScale(), std::min(c.rect.width, c.rect.height) / 2);
        }
    }
}

}  // namespace engine
