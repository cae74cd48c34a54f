#pragma once
// A camera the UI and the game convert positions through. Cameras look along +z and do not rotate;
// they fill the whole screen. Screen points are pixels with the origin top-left and y down (as pointer
// input); viewport points run 0..1 with (0,0) at the bottom-left (y up, as canvas space).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2D.h"

namespace engine {

// What a camera paints before its content: nothing (what lies below shows through) or its
// background colour over the whole screen.
enum class CameraClearFlags { Nothing = 0, SolidColor = 1 };

class Camera : public ClonableComponent<Camera> {
public:
    Camera() = default;
    Camera(const Camera& o);

    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;             // cameras with a higher depth draw later (on top)
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Nothing;
    // Layers (bit n: layer n) whose world sprites this camera draws.
    int cullingMask = -1;
    // Draw into a texture instead of the screen: canvases of this camera go to targetDrawList(),
    // which the renderer turns into `targetTexture`.
    bool renderToTexture = false;
    std::string targetTexture;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // screen.z: distance in front of the camera
    Vector3 WorldToScreenPoint(Vector3 world) const;   // result z: distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // World (on the plane `distance` in front of the camera) -> screen pixels, as a map.
    Affine2D WorldToScreenMap(float distance) const;
    // World units per screen pixel at `distance`.
    float UnitsPerPixel(float distance) const;
    float pixelWidth() const;
    float pixelHeight() const;
    DrawList& targetDrawList() { return _targetDrawList; }

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

private:
    DrawList _targetDrawList;
};

}  // namespace engine

ENGINE_ENUM(engine::CameraClearFlags, Nothing, SolidColor)
