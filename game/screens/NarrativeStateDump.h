#pragma once
// The dump's dialogue members: `dialogue` (null when nothing is open, else the member, key, type,
// speaker, the whole current page, page, pages, typing, question and the visible answers) and, in
// `location`, `rewarded` (the chapters whose story reward was taken).
namespace engine {
class Runtime;
}

namespace game {

class NarrativeStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
