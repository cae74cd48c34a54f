/*
 * Finds the parts of the screen that differ between two successive draw lists. Compare works out
 * the clip of each command, matches equal commands from both ends, and passes the bounds of what
 * is left to Add; Merge then reduces those areas to a few. The previous list, its clips, the frame
 * size and the renderer generation are kept between calls, so each Compare depends on the one
 * before.
 */
#include "engine/render/DrawListDiff.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Past this many areas a frame's changes become one box as they come (a screen opening), so
// merging stays cheap.
constexpr size_t kAreasBeforeOneBox = 32;

// Widened before multiplying, so large areas do not overflow an int.
long long AreaOf(const PixelRect& r) { return r.empty() ? 0 : static_cast<long long>(r.w) * r.h; }

bool OverlapOrTouch(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

}  // namespace

// Fills `clips` so that clips[i] belongs to commands[i]. A PushClip is listed under the clip
// outside it, since its own rectangle applies from the next command on.
void DrawListDiff::ClipsOf(const DrawList& list, const PixelRect& frame, std::vector<PixelRect>& clips) {
    // The same stack the renderer keeps: a clip cuts the clips around it, a stray pop is ignored.
    clips.clear();
    clips.reserve(list.commands.size());
    std::vector<PixelRect>& stack = _stack;
    stack.clear();
    for (const DrawCommand& c : list.commands) {
        const PixelRect current = stack.empty() ? frame : stack.back();
        clips.push_back(current);
        if (c.kind == DrawKind::PushClip) stack.push_back(PixelRect::Intersect(current, PixelRect::Snap(c.rect)));
        else if (c.kind == DrawKind::PopClip && !stack.empty()) stack.pop_back();
    }
}

// The returned reference is to a member that the next Compare overwrites.
const std::vector<PixelRect>& DrawListDiff::Compare(const DrawList& list, int width, int height, Renderer& renderer) {
    // Must come first: the frame rectangle and the size check below use the width and height it
    // settles.
    Renderer::FrameSize(list, width, height);
    const PixelRect frame{0, 0, width, height};
    _areas.clear();
    ClipsOf(list, frame, _clips);
    if (!_valid || width != _width || height != _height || renderer.Generation() != _generation ||
        !(list.clearColor == _last.clearColor)) {
        _areas.push_back(frame);
    } else {
        const std::vector<DrawCommand>& was = _last.commands;
        const std::vector<DrawCommand>& is = list.commands;
        // The clip is compared too: an unchanged command under a changed clip shows different
        // pixels.
        auto same = [&](size_t i, size_t j) { return _lastClips[i] == _clips[j] && was[i] == is[j]; };
        size_t head = 0;
        while (head < was.size() && head < is.size() && same(head, head)) ++head;
        size_t tail = 0;
        // Counting head in the bounds keeps one command from being matched from both ends. From A
        // B C to A X B C, head is 1 and tail is 2, leaving an empty old middle and X alone in the
        // new one.
        while (head + tail < was.size() && head + tail < is.size() &&
               same(was.size() - 1 - tail, is.size() - 1 - tail))
            ++tail;
        const size_t wasMiddle = was.size() - head - tail, isMiddle = is.size() - head - tail;
        for (size_t k = 0; k < std::max(wasMiddle, isMiddle); ++k) {
            const size_t i = head + k;
            // Of equally long middles, pairs that stayed the same stay out.
            if (wasMiddle == isMiddle && same(i, i)) continue;
            // The old place needs redrawing as well as the new one, or a moved command would leave
            // its former picture behind.
            if (k < wasMiddle) Add(PixelRect::Intersect(renderer.Bounds(was[i]), _lastClips[i]));
            if (k < isMiddle) Add(PixelRect::Intersect(renderer.Bounds(is[i]), _clips[i]));
        }
        Merge(frame);
    }
    _last.commands = list.commands;  // element-wise, so a steady screen reuses the copies' strings
    _last.screenSize = list.screenSize;
    _last.clearColor = list.clearColor;
    // Keeps the clips in step with _last.commands; the swapped-out buffer is cleared and refilled
    // by the next ClipsOf.
    std::swap(_lastClips, _clips);
    _width = width;
    _height = height;
    _generation = renderer.Generation();
    _valid = true;
    return _areas;
}

// Fully clipped commands add nothing. With 32 areas held, the next one folds them all into a
// single box, and collecting goes on from there.
void DrawListDiff::Add(const PixelRect& area) {
    if (area.empty()) return;
    if (_areas.size() < kAreasBeforeOneBox) {
        _areas.push_back(area);
        return;
    }
    PixelRect box = area;
    for (const PixelRect& a : _areas) box = PixelRect::Union(box, a);
    _areas.assign(1, box);
}

void DrawListDiff::Merge(const PixelRect& frame) {
    // Areas that overlap or touch become one.
    for (bool merged = true; merged;) {
        // The search restarts after each merge because the grown box may now reach an area already
        // passed. It ends, as each merge removes one area.
        merged = false;
        for (size_t i = 0; i < _areas.size() && !merged; ++i) {
            for (size_t j = i + 1; j < _areas.size(); ++j) {
                if (!OverlapOrTouch(_areas[i], _areas[j])) continue;
                _areas[i] = PixelRect::Union(_areas[i], _areas[j]);
                _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    while (_areas.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < _areas.size(); ++i) {
            for (size_t j = i + 1; j < _areas.size(); ++j) {
                // The extra area a merge would redraw: two 10x10 boxes with a 10 pixel gap side by
                // side have a 30x10 union, so growth is 300 - 200 = 100.
                const long long growth =
                    AreaOf(PixelRect::Union(_areas[i], _areas[j])) - AreaOf(_areas[i]) - AreaOf(_areas[j]);
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        }
        _areas[bi] = PixelRect::Union(_areas[bi], _areas[bj]);
        _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    // In a 100x100 frame, areas totalling 5000 pixels are enough to switch to the whole frame.
    long long covered = 0;
    for (const PixelRect& a : _areas) covered += AreaOf(a);
    // Half the frame or more: one whole frame is no dearer and is drawn uncut.
    if (covered * 2 >= AreaOf(frame)) _areas.assign(1, frame);
}

}  // namespace engine
