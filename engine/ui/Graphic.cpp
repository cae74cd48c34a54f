/*
 * Stores the tint as a fade record of two colours, a start time and a duration, and evaluates it
 * only when asked, so a fade needs no per-frame update. CrossFadeColor and SetTintColor write the
 * record, tintColor reads it against the chosen clock, and drawColor feeds the result to
 * OnPopulateDraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/DrawBuilder.h"

namespace engine {

void Graphic::RegisterParts(RectTransform::Parts& parts, bool on) {
    if (on) {
        // The first graphic to register keeps the slot, and only that holder may clear it again.
        if (!parts.graphic) parts.graphic = this;
    } else if (parts.graphic == this) {
        parts.graphic = nullptr;
    }
}

double Graphic::Now(bool unscaled) const { return unscaled ? Time::unscaledTime() : Time::time(); }

Color Graphic::tintColor() const {
    if (_fadeDuration <= 0) return _tintTo;
    double t = (Now(_fadeUnscaled) - _fadeStart) / _fadeDuration;
    if (t >= 1) return _tintTo;
    if (t <= 0) return _tintFrom;
    return Color::Lerp(_tintFrom, _tintTo, static_cast<float>(t));
}

void Graphic::SetTintColor(Color c) {
    _tintFrom = _tintTo = c;
    _fadeDuration = 0;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
    // Starting from the mid-fade value avoids a jump when a running fade is interrupted; channels
    // not selected stay at it.
    Color now = tintColor();
    Color to = now;
    if (useRgb) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    // Nothing is left to animate here. A fade still on its way to the same target falls through
    // and restarts from the current colour with the new duration.
    if (to == _tintTo && (_fadeDuration <= 0 || now == _tintTo)) {
        SetTintColor(to);
        return;
    }
    _tintFrom = now;
    _tintTo = to;
    _fadeUnscaled = ignoreTimeScale;
    _fadeStart = Now(ignoreTimeScale);
    _fadeDuration = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Color Graphic::drawColor() const {
    Color t = tintColor();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void Graphic::OnPopulateDraw(DrawBuilder& builder, const Rect& rect) { builder.EmitRect(rect, drawColor()); }

}  // namespace engine
