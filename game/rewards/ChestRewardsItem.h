#pragma once
// The reward effects of a chest, made from its template on first use: the chips burst (which the
// game plays), and the comics and casper effects (which nothing in the game starts).
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/rewards/ChestCasperRewardItem.h"
#include "game/rewards/ChestChipsRewardItem.h"
#include "game/rewards/ChestComicsRewardItem.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

class ChestRewardsItem : public engine::Component {
public:
    using Action = std::function<void()>;
    // Where the template is registered.
    static constexpr const char* TemplatePath = "Chests/ChestRewardsItem";

    engine::Ref<ChestChipsRewardItem> _chipsRewardItem;
    engine::Ref<ChestComicsRewardItem> _comicsRewardItem;
    engine::Ref<ChestCasperRewardItem> _casperRewardItem;

    void Awake() override { Stop(true, true, true); }

    void Stop(bool chips, bool comics, bool casper);
    void SetRewards(const std::map<EInventoryItem, int>& rewards);
    void Play(Action invoke, Action finish);
    void PlayComicsEffect(engine::Transform* target, Action invoke, Action finish);
    void PlayCasperEffect(Action finish);

    // The template: a main system and one burst per currency, with their limits.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);
    static void RegisterTemplate();
};

}  // namespace game
