#pragma once
// What changed on screen from one frame's draw list to the next, as a few rectangles, so a window
// redraws and shows only those (Renderer::RenderAreas) and nothing at all for a frame like the last.
//
// A pixel comes out the same when the commands covering it, each under its clip, are the same in
// both lists. So the areas hold every command that differs, as it was and as it is, cut to its clip
// (Renderer::Bounds says which pixels a command may change). Commands equal at the start and at the
// end of both lists are matched first, so a command added or removed in the middle does not count
// everything after it as changed. What a command draws must follow from the command alone: sprite
// names and runtime picture names never change their picture while the renderer's generation stands.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Renderer;

class DrawListDiff {
public:
    // More areas than this are merged, the two that grow least first.
    static constexpr size_t kMaxAreas = 4;

    // The areas of the frame (the list's size, see Renderer::FrameSize) that differ from the last
    // list compared: the whole frame for the first list, after a size or clear colour change, a new
    // renderer generation, Invalidate, or when changes cover half the frame; none when nothing
    // changed. `list` becomes the last list.
    const std::vector<PixelRect>& Compare(const DrawList& list, int width, int height, Renderer& renderer);
    // The next Compare answers the whole frame (what is on screen was lost or cannot be trusted).
    void Invalidate() { _valid = false; }

private:
    void ClipsOf(const DrawList& list, const PixelRect& frame, std::vector<PixelRect>& clips);
    void Add(const PixelRect& area);
    void Merge(const PixelRect& frame);

    DrawList _last;
    std::vector<PixelRect> _lastClips;  // the clip each command of the last list is drawn under
    std::vector<PixelRect> _clips;
    std::vector<PixelRect> _stack;
    std::vector<PixelRect> _areas;
    int _width = 0, _height = 0;
    uint64_t _generation = 0;
    bool _valid = false;
};

}  // namespace engine
