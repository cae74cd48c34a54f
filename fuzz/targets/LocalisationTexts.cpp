// A language file of assets/Localization, read with the shipped ones as the localisation loads
// them; every language is chosen in turn and terms are translated with parameters.
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/localization/LocalizationSource.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Localization/en.json", bytes);
    platform::LocalizationSource source;
    source.LoadFolder(world.AssetsDir() + "/Localization");
    for (const auto& language : source.Languages()) {
        source.HasLanguage(language.name + " (Canada)");
        source.SetCurrentLanguage(language.name);
        for (const char* term : {"Main/Play", "", "/", "Group/", "NameLocation_1"})
            if (auto text = source.GetTranslation(term))
                platform::LocalizationSource::ApplyParameters(*text, {{"COUNT", "3"}, {"NAME", "{[NAME]}"}});
    }
}

const fuzz::FuzzTarget kTarget("asset_Localization", Run, {"assets/Localization"});

}  // namespace
