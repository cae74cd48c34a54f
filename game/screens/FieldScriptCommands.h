#pragma once
// The play-script commands of the field screen, `tap-cell C R` and `drag C1 R1 C2 R2`: a finger's
// tap and drag on the open field's slots, posted as pointer input at the slots' screen points so the
// event system drives the views as a finger would. Tests drive the field through the same two.
#include <functional>
#include <string>

namespace engine {
class ScriptCommands;
}

namespace game {

class FieldScreen;

class FieldScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);

    // Runs one frame; false when the run must stop.
    using FrameStep = std::function<bool()>;
    // A tap on slot (column, row); `what` says what happened.
    static bool TapCell(FieldScreen& screen, int column, int row, const FrameStep& frame, std::string& what);
    // A drag from slot (c1, r1) to slot (c2, r2): press, moves over several frames, release.
    static bool Drag(FieldScreen& screen, int c1, int r1, int c2, int r2, const FrameStep& frame, std::string& what);

    static constexpr int DragSteps = 8;
    // A finger waits this many frames at most for a splash or popup over the field to go.
    static constexpr int MaxCoveredFrames = 600;
};

}  // namespace game
