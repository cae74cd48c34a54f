#pragma once
// Local stand-in for the event-tracking back-end: it is activated by instantiating its activation
// template (a scene object), reports events with parameter maps into a buffer and writes them to
// analytics_events.jsonl in the data folder when the buffer is sent, on pause and on quit.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/analytics/JsonlEventLog.h"

namespace engine {
class Resources;
}

namespace platform {

class EventTrackerSdk {
public:
    static constexpr const char* FileName = "analytics_events.jsonl";
    // The resource path of the activation template registered by EnsureActivationTemplate.
    static constexpr const char* ActivationTemplatePath = "Analytics/EventTrackerActivation";

    EventTrackerSdk() : _log(FileName) {}
    static EventTrackerSdk& Instance();
    static EventTrackerSdk* Find();
    // Registers the activation template under `path` unless something is registered there.
    static void EnsureActivationTemplate(engine::Resources& resources, const std::string& path);

    void Activate();
    bool IsActivated() const { return _activated; }
    void ReportEvent(const std::string& name);
    void ReportEvent(const std::string& name, const EventParams& params);
    void SendEventsBuffer() { _log.Flush(); }
    // Answers the device id on the main thread, never inside the call.
    void RequestDeviceId(std::function<void(const std::string& id, const std::string& error)> done);

    JsonlEventLog& Log() { return _log; }
    int Reported() const { return _reported; }

private:
    bool _activated = false;
    int _reported = 0;
    std::string _deviceId;
    JsonlEventLog _log;
};

// The activation template's component: activates the back-end when it wakes.
class EventTrackerActivation : public engine::Component {
public:
    void Awake() override;
};

}  // namespace platform
