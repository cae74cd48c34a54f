#pragma once
// Writes one frame's draw commands into a DrawList while the UI walks its canvases. Command slots
// (and the strings inside them) are reused from frame to frame, so a stable screen allocates nothing.
// Graphics emit through it in their own local space; it maps to screen pixels (y down), applies the
// canvas-group alpha and keeps the clip stack of masks.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class DrawBuilder {
public:
    void Begin(DrawList& list, Vector2 screenSize);
    // Drops the slots this frame did not use.
    void End();
    bool Active() const { return _list != nullptr; }

    // A fresh command at the end of the list (every field at its default).
    DrawCommand& Add(DrawKind kind);
    int Count() const { return _count; }

    // The object being drawn: its local -> screen map and its inherited alpha.
    Affine2D localToScreen;
    float alpha = 1;

    // Screen placement of a local rectangle: the unrotated screen rect around its centre and the
    // clockwise screen rotation in degrees.
    Rect ToScreen(const Rect& local, float* rotation = nullptr) const;
    // Axis-aligned screen bounds of a local rectangle.
    Rect ScreenBounds(const Rect& local) const;
    // Vertical scale of the current map (canvas units -> pixels), for font sizes.
    float PixelScale() const;
    // False when `screenBounds` lies wholly outside the current clip.
    bool Visible(const Rect& screenBounds) const;

    // Emits PushClip (the rect intersected with the current clip) / PopClip.
    void PushClip(const Rect& screenRect);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    Rect CurrentClip() const { return _clips.empty() ? Rect() : _clips.back(); }

    // Convenience emitters for graphics: a colour rectangle, a sprite, a text.
    DrawCommand& EmitRect(const Rect& local, Color color);
    DrawCommand& EmitSprite(const Rect& local, const std::string& sprite, Color color);
    DrawCommand& EmitText(const Rect& local, const std::string& text, const TextStyle& style, Color color);

    static Rect Intersect(const Rect& a, const Rect& b);

private:
    DrawList* _list = nullptr;
    int _count = 0;
    std::vector<Rect> _clips;
};

}  // namespace engine
