#pragma once
// Local stand-in for the attribution back-end: started with a developer key and an application id,
// it takes events as text maps and writes them to analytics_attribution.jsonl in the data folder on
// pause and on quit. Conversion data and app-open links are delivered as a test scripts them.
#include <functional>
#include <optional>
#include <string>

#include "platform/analytics/JsonlEventLog.h"

namespace platform {

class AttributionSdk {
public:
    static constexpr const char* FileName = "analytics_attribution.jsonl";

    struct Callbacks {
        std::function<void(const std::string& conversionData)> onConversionData;
        std::function<void(const std::string& link)> onAppOpenAttribution;
    };

    AttributionSdk() : _log(FileName) {}
    static AttributionSdk& Instance();
    static AttributionSdk* Find();

    void SetIsDebug(bool debug) { _debug = debug; }
    // The key is kept only to tell whether one was given; it is never written or logged.
    void InitSDK(const std::string& devKey, const std::string& appId, Callbacks callbacks);
    void StartSDK();
    void SendEvent(const std::string& name, const TextParams& values);
    void Flush() { _log.Flush(); }
    std::string GetAppsFlyerId();

    // What a started back-end delivers next, on the main thread.
    void ScriptConversionData(std::string text) { _conversionData = std::move(text); }
    void ScriptAppOpenAttribution(std::string link) { _appOpenLink = std::move(link); }

    bool IsDebug() const { return _debug; }
    bool HasDevKey() const { return _hasDevKey; }
    bool IsStarted() const { return _started; }
    const std::string& AppId() const { return _appId; }
    JsonlEventLog& Log() { return _log; }

private:
    bool _debug = false;
    bool _hasDevKey = false;
    bool _started = false;
    std::string _appId;
    std::string _installId;
    Callbacks _callbacks;
    std::optional<std::string> _conversionData;
    std::optional<std::string> _appOpenLink;
    JsonlEventLog _log;
};

}  // namespace platform
