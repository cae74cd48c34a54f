/*
 * Draws the switches that turn logging on or off for the separate controllers. Most rows read the
 * current value, pass it to a toggle and write it back when the toggle reports a change, so the
 * panel keeps no copy between passes. DebugLogger and MonetizationController are reached through
 * instances, and their rows are left out while there is none.
 */
#include "game/dev/DevLogsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/config/RemoteConfigController.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/InternetConectionController.h"
#include "game/dev/DebugLogger.h"
#include "game/field/PassiveHintController.h"
#include "game/online/FirebaseController.h"
#include "game/shop/AdsController.h"
#include "game/shop/MonetizationController.h"

namespace game {

const char* DevLogsDevGUI::DevName() const { return "Dev Logs"; }
void DevLogsDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }

void DevLogsDevGUI::DrawContent() {
    using G = GUIExtensions;
    auto* logger = DebugLogger::Instance();
    if (logger) {
        ELogLevel level = logger->LogLevel();
        if (G::PrintEnumToggle("LogLevel: ", level, 3)) logger->SetLogLevel(level);
        EStackTraceLogType stack = logger->StackTraceLogType();
        if (G::PrintEnumToggle("StackTraceLogType: ", stack, 3)) logger->SetStackTraceLogType(stack);
        bool writeFile = logger->WriteLogFile();
        if (G::PrintBoolToggle("WriteLogFile", writeFile)) logger->SetWriteLogFile(writeFile);
    }
    // One variable serves several rows, so it must be loaded again before each toggle; otherwise a
    // row would show, and could store, the previous controller's value.
    bool v = RemoteConfigController::EnableLogs();
    if (G::PrintBoolToggle("RemoteConfigController", v)) RemoteConfigController::SetEnableLogs(v);
    v = FirebaseController::EnableLogs();
    if (G::PrintBoolToggle("FirebaseController", v)) FirebaseController::SetEnableLogs(v);
    v = AdsController::EnableLogs.Get();
    if (G::PrintBoolToggle("AdsController", v)) AdsController::EnableLogs = v;
    // The leaderboard service is not part of this build yet.
    const bool enabled = G::Enabled();
    G::SetEnabled(false);
    G::PrintBoolToggle("PlayFabController", false);
    // Puts back the state found before the greyed row instead of forcing true, so a panel drawn
    // disabled stays disabled.
    G::SetEnabled(enabled);
    v = AppCallbacksManager::EnableLogs();
    if (G::PrintBoolToggle("AppCallbacksManager", v)) AppCallbacksManager::SetEnableLogs(v);
    if (auto* monetization = MonetizationController::Instance()) {
        // The field itself is handed over, so no setter follows here.
        G::PrintBoolToggle("MonetizationController", monetization->EnableLogs);
    }
    v = InternetConectionController::EnableLogs();
    if (G::PrintBoolToggle("InternetConectionController", v)) InternetConectionController::SetEnableLogs(v);
    v = PassiveHintController::EnableLogs.Get();
    if (G::PrintBoolToggle("PassiveHintController", v)) PassiveHintController::EnableLogs = v;
}

}  // namespace game
#endif
