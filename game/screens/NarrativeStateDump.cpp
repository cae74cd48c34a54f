/*
 * Adds one section callback to the runtime's state dump, which reads the dialogue runner, its
 * overlay and the location data when it is called. The runner supplies what the dialogue is, the
 * overlay what is on screen. The rewarded chapters are written independently of the dialogue.
 */
#include "game/screens/NarrativeStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/NarrativeController.h"
#include "game/locations/NarrativeUI.h"

namespace game {

void NarrativeStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("dialogue", [](engine::Runtime&, nlohmann::json& out) {
        NarrativeController* runner = NarrativeController::HasInstance() ? NarrativeController::Instance() : nullptr;
        if (!runner || !runner->IsBusy()) {
            // Written as null rather than left out, so the key is there either way.
            out["dialogue"] = nullptr;
        } else {
            const NarrativeController::Current& now = runner->CurrentDialogue();
            NarrativeUI* overlay = NarrativeUI::Instance();
            nlohmann::json d = nlohmann::json::object();
            // An open line may have no member. It gives a null `id` inside an object, unlike the
            // null `dialogue` of nothing open.
            d["id"] = now.member.empty() ? nlohmann::json(nullptr) : nlohmann::json(now.member);
            d["key"] = engine::EnumToString(now.key);
            d["type"] = engine::EnumToString(now.type);
            d["speaker"] = engine::EnumToString(now.speaker);
            // Without an overlay the page fields fall back to empty text, zeros, false and no
            // answers, while the runner's fields are still filled.
            d["line"] = overlay ? overlay->PageText() : std::string();
            d["page"] = overlay ? overlay->Page() : 0;
            d["pages"] = overlay ? overlay->Pages() : 0;
            d["typing"] = overlay && overlay->IsTyping();
            d["question"] = now.question;
            nlohmann::json answers = nlohmann::json::array();
            if (overlay)
                for (const std::string& a : overlay->VisibleAnswers()) answers.push_back(a);
            d["answers"] = std::move(answers);
            out["dialogue"] = std::move(d);
        }
        LocationDataController* locations = GameDataController::HasInstance() ? GameDataController::LocationDataController() : nullptr;
        // Beside the location's progress, only when there is a location (the members merge).
        if (!locations || !locations->CurrentLocationItem()) return;
        nlohmann::json rewarded = nlohmann::json::array();
        for (int chapter : locations->GotRewardLocations()) rewarded.push_back(chapter);
        // Indexing creates `location` if it is absent and otherwise keeps its other keys. With no
        // rewards taken the value is an empty array.
        out["location"]["rewarded"] = std::move(rewarded);
    });
}

}  // namespace game
