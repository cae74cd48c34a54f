#pragma once
// The dump's "event" member: the event of the last started mode (else the first of the table) with
// its mode, state (idle, running, ended, waiting, reported), minutes to its end (null unless it
// runs), whether the list offers it, and the reward bag.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Runtime;
}

namespace game {

class GameEventData;

class EventStateDump {
public:
    static void Register(engine::Runtime& runtime);
    // "idle", "running", "ended" (its end not reported yet), "waiting" (the bag waits to be claimed)
    // or "reported".
    static const char* StateName(GameEventData& event);
};

}  // namespace game
