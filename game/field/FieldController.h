#pragma once
// The field rules of one visit of the field screen. So far the diagnostic switch the object timers
// read and the notifications other parts of the game subscribe to.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"

namespace game {

class FieldObjectCell;

class FieldController {
public:
    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool value) { _enableLogs = value; }

    // After a merge, a feed, an unlock with gems and a bubble pop.
    static engine::Event<FieldObjectCell*>& OnMergeOrUnlockObject() { return Statics().OnMergeOrUnlockObject; }
    // A tapped currency object was credited, just before it leaves the field.
    static engine::Event<FieldObjectCell*>& OnObtainObject() { return Statics().OnObtainObject; }
    // An after-merge drop was placed: (new object, the merged object it flies from).
    static engine::Event<FieldObjectCell*, FieldObjectCell*>& OnCreateObjectFromSource() {
        return Statics().OnCreateObjectFromSource;
    }

private:
    struct StaticState {
        engine::Event<FieldObjectCell*> OnMergeOrUnlockObject;
        engine::Event<FieldObjectCell*> OnObtainObject;
        engine::Event<FieldObjectCell*, FieldObjectCell*> OnCreateObjectFromSource;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static inline engine::StaticValue<bool> _enableLogs{true};
};

}  // namespace game
