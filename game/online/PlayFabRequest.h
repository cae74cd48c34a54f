#pragma once
// One backend request of the wrappers: sent through the runtime's client with the session's
// ticket, logged the one way every request is ("Class -> Operation -> OnSuccess" or the warning
// "... -> OnFailure", details only with PlayFabController::EnableLogs and never a secret), then
// answered on the main thread. An answer whose data the reader refuses counts as a failure.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendClient.h"

namespace game {

class PlayFabRequest {
public:
    // Answers true when the data had the expected form.
    using OnOk = std::function<bool(const nlohmann::json& data)>;
    using OnFail = std::function<void()>;

    static void Send(const std::string& className, const std::string& operation, const std::string& path,
                     nlohmann::json body, OnOk onOk, OnFail onFail);
};

}  // namespace game
