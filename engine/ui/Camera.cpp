/*
 * Converts between screen pixels, viewport fractions and world space for cameras that look along
 * +z, and keeps the runtime's list of enabled cameras. The four point conversions and the affine
 * map rest on one scale, the world units covered by a pixel at a given distance. The list fills on
 * enable and empties on disable, and the main camera is picked from it.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// The enabled cameras of the runtime, in the order they were enabled.
struct CameraList {
    std::vector<Camera*> cameras;
};

// Copies the settings only: the target draw list is left out, so a copy starts with an empty one.
Camera::Camera(const Camera& o)
    : ClonableComponent<Camera>(o),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      depth(o.depth),
      backgroundColor(o.backgroundColor),
      clearFlags(o.clearFlags),
      cullingMask(o.cullingMask),
      renderToTexture(o.renderToTexture),
      targetTexture(o.targetTexture) {}

void Camera::OnEnable() {
    auto& list = Runtime::Current().Service<CameraList>().cameras;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// Looks the list up and does nothing when there is none.
void Camera::OnDisable() {
    if (auto* l = Runtime::Current().Singletons().Find<CameraList>()) std::erase(l->cameras, this);
}

const std::vector<Camera*>& Camera::allCameras() { return Runtime::Current().Service<CameraList>().cameras; }

Camera* Camera::main() {
    const auto& list = allCameras();
    for (Camera* c : list)
        if (c->gameObject() && c->gameObject()->tag() == "MainCamera") return c;
    return list.empty() ? nullptr : list.front();
}

float Camera::pixelWidth() const { return static_cast<float>(Runtime::Current().Service<ScreenState>().width); }
float Camera::pixelHeight() const { return static_cast<float>(Runtime::Current().Service<ScreenState>().height); }

// Visible height at the distance divided by the screen height. PI / 360 turns the full vertical
// angle into half of it in radians: with 60 degrees at distance 100 the view is 2 * 100 *
// tan(30°), about 115.5 units high. The lower bounds keep the result above zero for a positive
// size or angle, since callers divide by it.
float Camera::UnitsPerPixel(float distance) const {
    float h = std::max(1.f, pixelHeight());
    if (orthographic) return 2 * orthographicSize / h;
    float d = std::max(distance, 1e-4f);
    return 2 * d * std::tan(fieldOfView * Mathf::PI / 360.f) / h;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector3 c = transform() ? transform()->position() : Vector3{};
    float k = UnitsPerPixel(s.z);
    return {c.x + (s.x - pixelWidth() / 2) * k, c.y + (pixelHeight() / 2 - s.y) * k, c.z + s.z};
}

// A point behind the camera keeps its negative z, though its scale uses the clamped distance.
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 c = transform() ? transform()->position() : Vector3{};
    float dz = w.z - c.z;
    float k = UnitsPerPixel(dz);
    return {pixelWidth() / 2 + (w.x - c.x) / k, pixelHeight() / 2 - (w.y - c.y) / k, dz};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 s = WorldToScreenPoint(w);
    float pw = std::max(1.f, pixelWidth()), ph = std::max(1.f, pixelHeight());
    return {s.x / pw, 1 - s.y / ph, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), (1 - v.y) * pixelHeight(), v.z});
}

// Same formula as WorldToScreenPoint, multiplied out; d is negative because world y goes up and
// screen y down.
Affine2D Camera::WorldToScreenMap(float distance) const {
    Vector3 c = transform() ? transform()->position() : Vector3{};
    float inv = 1.f / UnitsPerPixel(distance);
    Affine2D m;
    m.a = inv;
    m.d = -inv;
    m.tx = pixelWidth() / 2 - c.x * inv;
    m.ty = pixelHeight() / 2 + c.y * inv;
    return m;
}

}  // namespace engine
