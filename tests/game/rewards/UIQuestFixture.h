#pragma once
// The quest views over a small quest table: location 1 with a quest for every slot and level (each
// paying coins03), one side quest (a booster) that opens after the first environment quest, and an event bundle
// with three side quests open from the start. A canvas holds the strip and both popups' placeholders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/rewards/UIQuestPanelController.h"
#include "game/rewards/UIQuestPanelItem.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/GameScreenManager.h"
#include "tests/game/field/GameDataFixture.h"
#include "tests/game/field/QuestDataFixture.h"

namespace quests_view_test {

using quest_test::LocationQuestId;

inline std::shared_ptr<game::GameConfigModel> MakeBundle(std::vector<game::SideQuestModel> side) {
    auto rows = quest_test::LocationQuests();
    for (auto& q : rows) q.Rewards = {"coins03", "wood01"};
    for (auto& q : side) q.Rewards = {"coins03"};
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(field_test::Rows(), std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(std::move(rows), "quests"),
        std::make_shared<game::SideQuestConfig>(std::move(side), "side"),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
        std::make_shared<game::LevelsConfig>(), std::make_shared<game::BackpackConfig>(),
        std::make_shared<game::ChainAlbumConfig>(), std::make_shared<game::ShopSpecialOfferConfig>());
}

inline game::SideQuestModel Side(std::string id, std::string condition, std::vector<std::string> objects) {
    auto q = quest_test::Side(id, std::move(condition), std::move(objects));
    q.LocKey = "sidequest_" + id;
    q.IconPath = "side_wood";
    return q;
}

class QuestViewsTest : public gamedata_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        bundle = MakeBundle({Side("sideA", LocationQuestId(1, 0, 0), {"booster01"})});
        eventBundle = MakeBundle({Side("e1", "", {"wood01"}), Side("e2", "", {"wood02"}),
                                  Side("e3", "", {"wood01", "wood02"})});
        game::PrefsManager::SetString(game::EPrefsKey::remote_configs, R"({"enable_sidequests":"true"})");
        game::RemoteConfigController::Initialize();
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        screens = canvas->AddComponent<game::GameScreenManager>();
    }

    // The mode's game state with an empty field.
    void StartMode(game::EGameMode mode) {
        game::GameDataController::InitGameDataWithGameMode(mode);
        Field().ClearField();
        game::GameDataController::Instance()->OnChangeObjectsState(nullptr);
    }
    // The strip as the field screen builds it, after its delayed first steps.
    game::UIQuestPanelController* OpenStrip() {
        strip = game::UIQuestPanelController::Build(canvas);
        strip->Initialize();
        rt->RunFor(1.2);
        return strip;
    }
    void PlacePopups() {
        game::UIQuestScreen::PlaceUnder(canvas);
        game::UIAllQuestsScreen::PlaceUnder(canvas);
    }
    static game::QuestDataController& Quests() { return *game::GameDataController::QuestDataController(); }
    static const game::BaseQuestItem* Quest(const std::string& id) { return Quests().GetQuest(id); }
    // Card ids in sibling order under the row (inactive children left out).
    std::vector<std::string> CardOrder() const {
        std::vector<std::string> ids;
        engine::Transform* row = strip->_questsItemsParrent.get();
        for (int i = 0; i < row->childCount(); ++i) {
            auto* go = row->GetChild(i)->gameObject();
            auto* card = go->GetComponent<game::UIQuestPanelItem>();
            if (card && !go->IsDestroyed() && card->BaseQuestItemModel()) ids.push_back(card->BaseQuestItemModel()->Id);
        }
        return ids;
    }
    static game::UIQuestScreen* QuestScreen() { return game::UIQuestScreen::Instance(); }
    static game::UIAllQuestsScreen* AllQuests() { return game::UIAllQuestsScreen::Instance(); }
    // The loaded popup behind a placeholder, or null before the first show.
    template <class T>
    static T* Loaded() {
        T* p = game::ScreenSingletonSlot<T>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }

    engine::GameObject* canvas = nullptr;
    game::GameScreenManager* screens = nullptr;
    game::UIQuestPanelController* strip = nullptr;
};

}  // namespace quests_view_test
