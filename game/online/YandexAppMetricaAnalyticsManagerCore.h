#pragma once
// The event back-end: events with parameter maps into a buffer that can be flushed. It activates
// itself by instantiating its activation template, then asks for its device id.
#include <string>

#include "engine/core/Runtime.h"
#include "game/online/IAnalyticsManagerCoreBase.h"
#include "game/online/IAnalyticsManagerEvent.h"
#include "game/online/IAnalyticsManagerPurchase.h"

namespace game {

class YandexAppMetricaAnalyticsManagerCore : public IAnalyticsManagerCoreBase,
                                             public IAnalyticsManagerEvent,
                                             public IAnalyticsManagerPurchase {
public:
    explicit YandexAppMetricaAnalyticsManagerCore(const std::string& templateName);
    ~YandexAppMetricaAnalyticsManagerCore() override;

    // The newest back-end (the event builders flush its buffer); null when none lives.
    static YandexAppMetricaAnalyticsManagerCore* Instance() { return S().instance; }
    static const std::string& DeviceId() { return S()._deviceId; }

    EAnalyticsFlags Flag() const override { return EAnalyticsFlags::AppMetrica; }
    std::string Name() const override { return "AppMetrica"; }
    bool IsInitialized() const override;

    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const StringObjectDictionary* info) override;
    // Empty by design: purchases reach the attribution back-end only.
    void TrackPayment(const std::string&, const std::string&, float, const std::string&) override {}
    virtual void SendEventsBuffer();

private:
    struct State {
        YandexAppMetricaAnalyticsManagerCore* instance = nullptr;
        std::string _deviceId;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
