#pragma once
// A long-running engine operation (scene load, resource load) that code can wait on.
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }
    // Scene loads stop at 0.9 until this is true.
    bool allowSceneActivation = true;
    int priority = 0;

    Event<AsyncOperation&> completed;

    // For the runtime and operation owners.
    void SetProgress(float p) { _progress = p; }
    void Complete() {
        if (_done) return;
        _progress = 1.f;
        _done = true;
        completed.Invoke(*this);
    }
    void Fail(std::string error) {
        _failed = true;
        _error = std::move(error);
        Complete();
    }

private:
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    std::string _error;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
