#pragma once
// Developer actions (cheats and test actions) that change the running game: wallet changes with the
// reason DEV, objects dropped onto the field, the field cleared, the tutorial finished, the data
// folder cleaned. ClearDataPath serves the data reset in every build; the rest is developer-only.
#include <string>

#include "game/core/ELanguage.h"

namespace game {

class DebugMethods {
public:
    // Deletes what the game keeps in the data folder (prefs, logs, the marker file, screenshots),
    // never the folder itself: a folder without prefs.db is refused, links are not followed.
    // Without `full` prefs.db stays.
    static void ClearDataPath(bool full = true);

#if BRINDLEMOOR_DEV_TOOLS
    static void ReloadApp(bool force);
    static void ClearAppData();
    static void SetLanguage(ELanguage language);
    static bool AddCoins(int value);
    static bool AddEnergy(int value);
    static bool AddExp(int value);
    static bool AddGems(int value);
    static bool ClerCoins();
    static bool ClearGems();
    static bool ClearEnergy();
    static bool AddCoinOnField();
    static bool AddGemOnField();
    static bool AddExpOnField();
    static bool AddEnergyOnField();
    static bool AddObjectOnField(const std::string& id);
    static void ClearField();
    static void ResetUpgrades();
    static void FinishAllTutorial();
    static void RequestNotificationPermission();
    // The story's question about notifications; a yes asks for the permission.
    static void RequestNarrativeNotificationPermission();
    static void Schedule1DayRetentionNotification() {}
#endif
};

}  // namespace game
