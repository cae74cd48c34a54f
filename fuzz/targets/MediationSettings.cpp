// The advertising stand-in's files in the data folder: "ads.json" (the consent-dialog state a
// player or script sets) and "ads_consent.json" (the consent it was told), read as its start reads them.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/ads/MediationSdk.h"

namespace {

void Check(platform::MediationSdk& sdk) {
    const int state = sdk.ConsentDialogState();
    fuzz::Require(state >= platform::MediationSdk::ConsentUnknown && state <= platform::MediationSdk::ConsentDoesNotApply,
                  "the consent-dialog state is one of the SDK's three");
}

void Ads(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile(platform::MediationSdk::SettingsFileName, bytes);
    auto& sdk = platform::MediationSdk::Instance();
    sdk.LoadSettings();
    Check(sdk);
}

void Consent(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile(platform::MediationSdk::ConsentFileName, bytes);
    auto& sdk = platform::MediationSdk::Instance();
    sdk.LoadSettings();
    Check(sdk);
    // What it writes back reads back the same.
    const bool consent = sdk.HasUserConsent();
    sdk.SetHasUserConsent(consent);
    sdk.LoadSettings();
    fuzz::Require(sdk.HasUserConsent() == consent, "the stored consent reads back");
}

const fuzz::FuzzTarget kAds("ads_json", Ads);
const fuzz::FuzzTarget kConsent("ads_consent_json", Consent);

}  // namespace
