#pragma once
// The dump members `goals` (the switch, the daily set's expiry and whether all of it was done, and
// every daily and achievement task) and `calendar` (the chest calendar's switch, opened count,
// next opening and whether a chest can be opened now). Reading `goals` switches the goals on when
// the stored switch says so, as any reader of the switch does; `calendar` stores nothing.
namespace engine {
class Runtime;
}

namespace game {

class GoalsStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
