#pragma once
// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). The UI builds one per object while it walks
// the tree (local -> screen), so drawing and hit-testing need no walk up the parents.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Identity() { return {}; }
    // Translate * rotate (degrees, counter-clockwise) * scale: how a transform maps local into parent space.
    static Affine2D FromTRS(Vector2 t, float degrees, Vector2 s) {
        Affine2D m;
        float cs = 1, sn = 0;
        if (degrees != 0) {
            float r = degrees * Mathf::PI / 180.f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o): apply o first, then this.
    Affine2D operator*(const Affine2D& o) const {
        Affine2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        return m;
    }

    float Determinant() const { return a * d - b * c; }
    // False (and identity) for a map that squashes everything to a line or a point.
    bool TryInverse(Affine2D& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            out = {};
            return false;
        }
        float inv = 1.f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
};

}  // namespace engine
