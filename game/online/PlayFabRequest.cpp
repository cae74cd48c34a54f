/*
 * Passes one call to the current backend session and sorts its reply into success or failure,
 * logging before a failure is reported to the caller.
 */
#include "game/online/PlayFabRequest.h"

#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabController.h"
#include "platform/backend/BackendSession.h"

namespace game {

void PlayFabRequest::Send(const std::string& className, const std::string& operation, const std::string& path,
                          nlohmann::json body, OnOk onOk, OnFail onFail) {
    auto& client = OnlineSettings::Client();
    platform::BackendSession::Current().Call(
        client, path, std::move(body),
        [className, operation, onOk = std::move(onOk), onFail = std::move(onFail)](const platform::BackendReply& reply) {
            // Without a reader, a successful reply is accepted unread; a failed reply never
            // reaches the reader.
            if (reply.ok && (!onOk || onOk(reply.data))) {
                PlayFabController::LogResult(className, operation, reply.data);
                return;
            }
            // The reply is const, so the refused form is marked on a copy for the log.
            platform::BackendReply failed = reply;
            if (reply.ok) {
                failed.ok = false;
                failed.error = "BadAnswer";
                failed.message = "the answer has another form";
            }
            PlayFabController::LogError(className, operation, failed);
            if (onFail) onFail();
        });
}

}  // namespace game
