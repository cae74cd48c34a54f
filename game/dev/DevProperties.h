#pragma once
// A second set of developer switches with change events, shown in the developer overlay; game code
// reads only the two analytics modes. Boolean switches are loaded from the store at first use.
#include <string>

#include "game/dev/DebugFields.h"
#include "game/dev/EDevAnalytics.h"

namespace game {

class DevProperties {
public:
    using DebugBooleanField = DebugBooleanFieldT<true>;
    template <class E>
    using DebugEnumField = DebugEnumFieldT<E, true>;

    struct Switches {
        DebugBooleanField UnlimCoins{"UnlimCoins", false};
        DebugEnumField<EDevAnalytics> DevAnalytics{"DevAnalytics", EDevAnalytics::DEFAULT};
        DebugEnumField<EDevAnalytics> DevAnalyticLogs{"DevAnalyticLogs", EDevAnalytics::DEFAULT};
        DebugBooleanField ForceWeakDevice{"ForceWeakDevice", false};
        DebugBooleanField LeaderboardTest{"LeaderboardTest", false};
        std::string _enableByDefaultFileName;
        bool _nameComputed = false;
        bool _isEnableByDefault = false;
        Switches() {
            ForceWeakDevice.Load();
            UnlimCoins.Load();
            LeaderboardTest.Load();
        }
    };

    static DebugBooleanField& UnlimCoins() { return S().UnlimCoins; }
    static DebugEnumField<EDevAnalytics>& DevAnalytics() { return S().DevAnalytics; }
    static DebugEnumField<EDevAnalytics>& DevAnalyticLogs() { return S().DevAnalyticLogs; }
    static DebugBooleanField& ForceWeakDevice() { return S().ForceWeakDevice; }
    static DebugBooleanField& LeaderboardTest() { return S().LeaderboardTest; }

    static const std::string& EnableByDefaultFileName();
    static bool CheckEnableByDefaultFile();
    static bool IsEnableByDefault() { return S()._isEnableByDefault; }
    static void SetIsEnableByDefault(bool value);

private:
    static Switches& S() { return engine::Runtime::Current().Singletons().Get<Switches>(); }
};

}  // namespace game
