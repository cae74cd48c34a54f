#pragma once
// Stand-in: the story lines as the field screen asks for them. A line is recorded and said in the
// log; the dialogue overlay shows them once it exists.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class NarrativeController {
public:
    using Action = std::function<void()>;

    // The name of every line asked for.
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }

    // The line about feeding a generator, the first time the player selects one.
    static void ShowNarrativeTutorialFeededGen(Action callback = {});
    // The first tutorial quest's follow-up line on the location.
    static void ShowNarrativeTutorial_Step3_01(Action callback = {});
    // A dialogue by the name of its member (the location triggers' table names them).
    static void Show(const std::string& member, Action callback = {});

private:
    static void Request(const std::string& name, const Action& callback);
    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
