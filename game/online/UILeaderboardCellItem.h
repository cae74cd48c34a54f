#pragma once
// One row of the leaderboard list (also the pinned panel's own row): rank badge, avatar, name,
// score and, when the rank earns one, the reward chest. The list reuses cells while scrolling, so
// a cell lets go of its row's data whenever it takes another row or is hidden.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderboardItemData.h"

namespace game {

class ChestController;
class LeaderboardScrollContext;
class RewardModel;

class UILeaderboardCellItem : public engine::ClonableComponent<UILeaderboardCellItem> {
public:
    // A rank badge: shown for ranks up to `_maxPlace` (zero-based; negative: any rank).
    struct PositionItem {
        engine::Ref<engine::GameObject> _sceneObject;
        engine::Ref<engine::Text> _text;
        int _maxPlace = -1;

        bool SetPosition(int position);
        static std::string GetPositionText(int position);
        void SetStatus(bool on);

        static constexpr auto CloneRefs() { return std::tuple{&PositionItem::_sceneObject, &PositionItem::_text}; }
    };

    // Set by the builder.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _avatarImage;
    engine::Ref<engine::Image> _defaultAvatarImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<ChestController> _chestController;
    std::vector<PositionItem> _positionItems;

    // The list's shared context; none for the pinned panel's cell.
    void SetContext(LeaderboardScrollContext* context) { _context = context; }

    virtual void Initialize() {}  // Empty by design: a cell is ready as built.
    virtual void SetVisible(bool visible);
    virtual void UpdateContent(const LeaderboardItemData& row);
    virtual void SetData(const std::string& id, int position, const std::string& userName, const std::string& avatarUrl,
                         int score);
    virtual void BreakData(bool destroyTexture);
    virtual void OnDestroyed();

    const std::string& ItemId() const { return _itemId; }
    const std::string& AvatarSprite() const { return _avatarSprite; }
    bool LoadedAvatar() const { return _loadedAvatar; }
    engine::RectTransform* Rect() const;

    void OnDestroy() override { OnDestroyed(); }
    static constexpr auto CloneRefs() {
        using T = UILeaderboardCellItem;
        return std::tuple{&T::_rectTransform, &T::_avatarImage, &T::_defaultAvatarImage, &T::_nameText, &T::_scoreText,
                          &T::_chestController};
    }
    void RemapRefs(const engine::CloneMap& map) override;

    // A cell `width` x `height` under `parent` (centred), inactive-free and ready to copy.
    static UILeaderboardCellItem* Build(engine::GameObject* parent, const std::string& name, float width, float height,
                                        bool withChest);

private:
    LeaderboardScrollContext* _context = nullptr;
    std::string _itemId;
    std::string _avatarId;
    std::string _avatarSprite;
    bool _loadedAvatar = false;
    std::shared_ptr<RewardModel> _chestBundle;
};

}  // namespace game
