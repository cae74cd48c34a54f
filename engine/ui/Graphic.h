#pragma once
// Base of everything the UI draws. The drawn colour is `color` times the renderer tint (which
// selectables cross-fade for their visual states) times the canvas-group alpha. A graphic with
// raycastTarget on receives pointer hits over its rectangle. Subclasses emit their commands in
// OnPopulateDraw, in their own local space; a mask around them clips whatever they emit.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class DrawBuilder;

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Fades the tint to `target` over `duration` seconds (0: at once). Without useAlpha the tint's
    // alpha stays; without ignoreTimeScale the fade follows scaled time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now (mid-fade values included).
    Color tintColor() const;
    void SetTintColor(Color c);
    // color * tint: what the graphic draws before canvas-group alpha.
    Color drawColor() const;

    // Emits this graphic's commands. `rect` is its rectangle in local space.
    virtual void OnPopulateDraw(DrawBuilder& builder, const Rect& rect);
    // Finer hit test inside the rectangle (local point); true by default.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }
    // Whether the graphic draws inside its rectangle only, so it may be skipped when that lies
    // outside every mask around it. Graphics that draw beyond their rectangle answer false.
    virtual bool CullWithRect() const { return true; }

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;

private:
    double Now(bool unscaled) const;
    Color _tintFrom = Color::white();
    Color _tintTo = Color::white();
    double _fadeStart = 0;
    float _fadeDuration = 0;
    bool _fadeUnscaled = true;
};

}  // namespace engine
