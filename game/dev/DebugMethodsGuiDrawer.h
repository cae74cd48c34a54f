#pragma once
// The overlay's reusable sections: each draws one group of controls into the current layout and
// calls the developer actions or other subsystems. Panels draw Currencies, Timers, Objects, the
// quest helper and Analytics; the rest are whole but drawn by no panel. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
namespace game {

class DebugMethodsGuiDrawer {
public:
    static constexpr float _buttonWidth = 100;

    static void DrawCurrencies(bool withBox);
    static void DrawDevTimers(bool withBox);
    static void DrawDevObjects(bool withBox);
    static void DrawQuestHelper(bool withBox, bool withLabel);
    static void DrawAnalytics(bool withBox);

    static void DrawAppControl(bool withBox, bool withLabel);
    static void DrawDebugProperties(bool withBox);
    static void DrawDaily7(bool withBox);
    static void DrawNotifications(bool withBox);
    static void DrawGameMessage(bool forEditor, bool withBox);
    static void DrawCurrenciesObjects(bool withBox);
    static void DrawAdsSettings(bool withBox);
    static void DrawVibroSettings(bool withBox);
    static void DrawGameBoosters(bool withBox);
    static void DrawAchievementsBoosters(bool withBox);
    static void DrawPlayFabHelper(bool withBox);
    static void DrawDebugLogsSettings(bool withBox);
    static void DrawLocationHelper(bool withBox);
    static void DrawChooseLocation(bool withBox);
    static void DrawLocationUpgradesHelper(bool withBox);
};

}  // namespace game
#endif
