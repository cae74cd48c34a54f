/*
 * Opens the notification question through the developer command and answers it once with no and
 * once with yes. Each pass finds the answer button in the open panel, taps it by its path, plays
 * the story to its end and then reads the permission pref, which must be true only after the yes.
 */
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DebugMethods.h"
#include "game/locations/NarrativeQuestionButtonUI.h"
#include "game/locations/NarrativeQuestionCharacterUI.h"
#include "tests/game/locations/NarrativeFixture.h"

namespace {

using game::ENarrativeAnswer;

class DevNotificationQuestionTest : public narrative_test::NarrativeTest {
protected:
    // The path of the open question's answer button, for a tap.
    std::string AnswerPath(const std::string& answer) {
        // The cast gives null when the open panel is not a question. An empty path then reports
        // the failure to the caller.
        auto* panel = dynamic_cast<game::NarrativeQuestionCharacterUI*>(Overlay()->CurrentPanel());
        if (!panel) return {};
        for (const auto& button : panel->_buttons) {
            if (!button || button->gameObject()->name() != "Answer" + answer) continue;
            std::string path = button->gameObject()->name();
            // Climbs to the root and puts each parent's name in front, giving a path like
            // "Root/Panel/AnswerYES".
            for (auto* t = button->gameObject()->transform()->parent(); t; t = t->parent())
                path = t->gameObject()->name() + "/" + path;
            return path;
        }
        return {};
    }
};

// The developer's "Dog Request": the story's notification question; only a yes asks for the permission.
TEST_F(DevNotificationQuestionTest, OnlyAYesAsksForThePermission) {
    // NO has to come first: after a YES the pref would already be true.
    for (ENarrativeAnswer answer : {ENarrativeAnswer::NO, ENarrativeAnswer::YES}) {
        const std::string name = engine::EnumToString(answer);
        SCOPED_TRACE(name);
        // Drops the calls of the previous pass, since exactly one is expected below.
        members.clear();
        game::DebugMethods::RequestNarrativeNotificationPermission();
        Settle();
        EXPECT_EQ(members, (std::vector<std::string>{"ShowNotificationRequest"}));
        ASSERT_TRUE(Overlay()->IsQuestion());
        const std::string path = AnswerPath(name);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(ui->Tap(path));
        ASSERT_TRUE(TapThrough());
        EXPECT_EQ(game::PrefsManager::GetBool(game::EPrefsKey::request_notification_permission),
                  answer == ENarrativeAnswer::YES);
    }
}

}  // namespace
#endif
