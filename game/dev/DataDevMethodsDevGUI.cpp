/*
 * Draws the data panel, whose buttons reset, copy out, paste in and save the game progress, choose
 * a balance and move the stored minimize time back. Each action runs inside the draw call that
 * reports its press. Pasted text goes through ApplyProgress, which checks it before the menu load
 * and the save.
 */
#include "game/dev/DataDevMethodsDevGUI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/config/GameConfigModel.h"
#include "game/field/GameDataController.h"
#include "game/field/GameDataSaveModel.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/DateTime.h"
#include "game/config/GameConfig.h"
#include "game/core/EGameMode.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/ScenesController.h"
#include "game/core/TimeController.h"
#include "game/dev/DevClipboard.h"
#include "game/field/GameFieldDataController.h"
#include "game/screens/UIGameManager.h"
#endif

namespace game {

#if BRINDLEMOOR_DEV_TOOLS
namespace {
// A save document is a few kilobytes; anything far larger is no save of this game.
constexpr size_t kMaxSaveText = 4u << 20;
}  // namespace

bool DataDevMethodsDevGUI::ApplyProgress(const std::string& text) {
    auto refuse = [&](const char* why) {
        engine::Log::Warning("DataDevMethodsDevGUI -> ApplyProgress -> the clipboard holds no save document ({0}); "
                             "the progress is kept",
                             why);
        return false;
    };
    if (text.empty()) return refuse("empty");
    if (text.size() > kMaxSaveText) return refuse("too large");
    // With exceptions switched off, text that does not parse comes back as a discarded value,
    // which the next line tests.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("not JSON");
    if (!doc.is_object()) return refuse("not an object");
    // Another JSON object reads as an empty save: the field member tells a save document apart.
    auto field = doc.find("f");
    if (field == doc.end() || !field->is_object()) return refuse("no field");
    try {
        bool repaired = false;
        // A trial read: the model is dropped and only the verdict counts. A raised `repaired` flag
        // and an exception both refuse the text.
        GameDataSaveModel::FromJson(doc, &repaired);
        if (repaired) return refuse("damaged members");
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    engine::Log::Info("Set progress: {0}", text);
    ScenesController::LoadMenu(false, false);
    // The text is saved as it was pasted, not written out again from the parsed document.
    GameDataController::CustomSave(text);
    return true;
}

const char* DataDevMethodsDevGUI::DevName() const { return "DATA"; }
void DataDevMethodsDevGUI::DrawContent() {}

void DataDevMethodsDevGUI::DrawDevGUI() {
    using G = GUIExtensions;
    G::BeginBox();
    if (G::Button("Reset progress")) {
        ScenesController::LoadMenu(true, true);
        RoutineExecutor::Perform(
            [] {
                // The instance is looked up when the delayed action runs, not at the press; if
                // there is none by then, the static ClearData does the work.
                if (auto* root = GameDataController::Instance()) root->ClearProgress();
                else GameDataController::ClearData();
            },
            0.6f);
    }
    // The reset button stands above this section, so it stays in reach while the section is
    // folded.
    if (Section(DevName(), _isShowDevGUI)) {
        G::BeginBox(false);
        if (Section("ShowObjectData", _isShowObjectData)) {
            G::Label("Id (none)");
        }
        if (const auto* config = GameDataController::GameConfigModel()) {
            G::Label("Objects config - " + config->ObjectsConfig().ConfigName());
        }
        bool useDev = GameConfig::UseDevBalance();
        G::PrintBoolToggle("Use dev balance", useDev);
        GameConfig::SetUseDevBalance(useDev);
        if (auto* config = GameConfig::Instance()) {
            const auto names = config->GetBalancesNames();
            for (size_t i = 0; i < names.size(); ++i) {
                // Two buttons to a row: index 1 joins index 0, index 3 joins index 2.
                if (i % 2) G::SameRow();
                if (G::Button(names[i], 160)) {
                    GameConfig::SetDevBalanceName(names[i]);
                    config->LoadConfig(names[i]);
                }
            }
        }
        G::SetEnabled(true);
        G::Label("Game progress");
        if (G::Button("Get progress")) {
            auto* shell = UIGameManager::Instance();
            // Without a UIGameManager instance the save of the default mode is copied.
            DevClipboard::SetText(shell ? shell->GetSaveString() : GameDataController::GetSaveString(EGameMode::Default));
        }
        G::SameRow();
        if (G::Button("Apply progress")) ApplyProgress(DevClipboard::GetText());
        G::SameRow();
        if (G::Button("Force save")) GameDataController::SaveData(false);
        G::Label("Reduce last minimize:");
        // Moves the stored time back, so a count from it finds more time away: 12:00 becomes 11:00
        // with the 1h button. The next pause or quit stores the current time over it.
        if (G::Button("1d")) TimeController::ReduceMinimizeTime(engine::TimeSpan::FromDays(1));
        G::SameRow();
        if (G::Button("1h")) TimeController::ReduceMinimizeTime(engine::TimeSpan::FromHours(1));
        G::Label("Skip shop time:");
        // The shop's refresh clocks are not part of this build yet.
        G::SetEnabled(false);
        G::Button("1d");
        // Switched on again at once, or the widgets drawn after this button would be disabled too.
        G::SetEnabled(true);
        G::EndBox();
    }
    G::EndBox();
}

#endif

}  // namespace game
