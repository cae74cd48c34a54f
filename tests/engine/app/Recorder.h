#pragma once
// A component that writes down the application calls and frames it sees, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace app_tests {

struct Calls {
    std::vector<std::string> list;
    int updates = 0;
    std::function<void(int update)> onUpdate;
    // The application calls only (pause, resume, quit), without frames or window calls.
    std::vector<std::string> AppCalls() const {
        std::vector<std::string> out;
        for (auto& c : list)
            if (c == "pause" || c == "resume" || c == "quit") out.push_back(c);
        return out;
    }
};

class Recorder : public engine::Component {
public:
    explicit Recorder(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}
    void Update() override {
        ++_calls->updates;
        _calls->list.push_back("update");
        if (_calls->onUpdate) _calls->onUpdate(_calls->updates);
    }
    void OnApplicationPause(bool paused) override { _calls->list.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { _calls->list.push_back("quit"); }

private:
    std::shared_ptr<Calls> _calls;
};

}  // namespace app_tests
