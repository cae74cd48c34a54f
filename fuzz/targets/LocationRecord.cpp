// A location's progress record as the prefs hold it, per user ("<user>_loc<number>"): read into
// the location, saved again; the saved record reads back the same.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/PrefsManager.h"
#include "game/locations/LocationItem.h"

namespace {

using game::EPrefsKey;
using game::PrefsManager;

std::string ReadAndSave(const std::string& text) {
    PrefsManager::SetString(EPrefsKey::loc, "2", text, true);
    game::LocationItem item(2);
    if (auto stored = item.LoadProgress()) item.ReadLocationState(*stored);
    item.IsFullComplete();
    item.ToJson().dump();
    item.SaveState();
    return PrefsManager::GetString(EPrefsKey::loc, "2", std::string(), true);
}

void Run(std::string_view bytes) {
    std::string saved;
    {
        fuzz::FuzzWorld world;
        saved = ReadAndSave(std::string(bytes));
    }
    fuzz::FuzzWorld world;
    fuzz::Require(ReadAndSave(saved) == saved, "a saved location record reads back into another one");
}

const fuzz::FuzzTarget kTarget("loc", Run);

}  // namespace
