/*
 * Gives the game one shared set of developer switches through static accessors. The values sit in
 * a Switches object among the current runtime's singletons, looked up on each call, so a runtime
 * must exist before an accessor is used. Accessors return references, so a write through one is
 * what the next reader sees.
 */
#pragma once
// Developer switches the game's own rules read (unlimited currencies, generators and bubbles, a
// forced weak device, a language override). They start at their defaults in every run.
#include <string>

#include "game/core/ELanguage.h"
#include "game/dev/DebugFields.h"

namespace game {

class DebugProperties {
public:
    using DebugBooleanField = DebugBooleanFieldT<false>;
    template <class E>
    using DebugEnumField = DebugEnumFieldT<E, false>;

    // A new switch needs a field here, with its name and default, and an accessor below.
    struct Switches {
        DebugBooleanField UnlimCoins{"UnlimCoins", false};
        DebugBooleanField UnlimEnergy{"UnlimEnergy", false};
        DebugBooleanField UnlimGems{"UnlimGems", false};
        DebugBooleanField UnlimGenerators{"UnlimGenerators", false};
        DebugBooleanField UnlimBubble{"UnlimBubble", false};
        DebugBooleanField DisableCloudStorage{"DisableCloudStorage", false};  // true only inside an editor
        DebugBooleanField IgnoreMinLevelForInterstitial{"IgnoreMinLevelForInterstitial", false};
        DebugEnumField<ELanguage> Language{"Language", ELanguage::None};
        DebugBooleanField ForceWeakDevice{"ForceWeakDevice", false};
        // Empty until CheckEnableByDefaultFile first runs; SetIsEnableByDefault treats empty as an
        // error.
        std::string ENABLE_BY_DEFAULT_FILE_NAME;
        bool _isEnableByDefault = false;
    };

    static DebugBooleanField& UnlimCoins() { return S().UnlimCoins; }
    static DebugBooleanField& UnlimEnergy() { return S().UnlimEnergy; }
    static DebugBooleanField& UnlimGems() { return S().UnlimGems; }
    static DebugBooleanField& UnlimGenerators() { return S().UnlimGenerators; }
    static DebugBooleanField& UnlimBubble() { return S().UnlimBubble; }
    static DebugBooleanField& DisableCloudStorage() { return S().DisableCloudStorage; }
    static DebugBooleanField& IgnoreMinLevelForInterstitial() { return S().IgnoreMinLevelForInterstitial; }
    static DebugEnumField<ELanguage>& Language() { return S().Language; }
    static DebugBooleanField& ForceWeakDevice() { return S().ForceWeakDevice; }

    // Asks the disk and leaves the flag alone, whereas IsEnableByDefault reads only memory, so the
    // two can differ until SetIsEnableByDefault is given the result.
    static bool CheckEnableByDefaultFile();
    static bool IsEnableByDefault() { return S()._isEnableByDefault; }
    static void SetIsEnableByDefault(bool value);

private:
    static Switches& S() { return engine::Runtime::Current().Singletons().Get<Switches>(); }
};

}  // namespace game
