#pragma once
// Pictures of a DrawList drawn by the software back-end: no window or display needed, and the same
// list gives the same pixels on every run.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Renderer;

// The list's screen size (540 x 960 when it has none). Uses the current runtime's renderer, or a
// one-off one over the source assets when no runtime exists.
std::shared_ptr<Bitmap> RenderToImage(const DrawList& list);
std::shared_ptr<Bitmap> RenderToImage(const DrawList& list, Renderer& renderer);
// Writes the picture as a PNG; false (and a log line) when it cannot.
bool SaveScreenshot(const DrawList& list, const std::string& path);

}  // namespace engine
