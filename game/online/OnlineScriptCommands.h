#pragma once
// Play-script commands of the online services:
//   leaderboard enable | score N | open
//   social login [PROFILE|cancel|error] | logout
//   backend advance DAYS
// Each waits (on the wall clock, at most 15 s) until the backend has answered what it started.
namespace engine {
class ScriptCommands;
}

namespace game {

class OnlineScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game
