/*
 * Fills, clears and lays out one leaderboard row. SetData is the centre: it writes rank, name,
 * avatar, score and chest into the widgets that Build created, and reports the cell's rectangle to
 * the shared scroll context when the row is the player's own. BreakData undoes that link and the
 * avatar; it runs before a different id is taken, before an active cell is hidden, and on
 * destruction. Avatar address and chest bundle are remembered between calls, so refreshing the
 * same row does not redo their setup.
 */
#include "game/online/UILeaderboardCellItem.h"

#include "engine/core/CloneRefs.h"
#include "engine/core/GameObject.h"
#include "game/config/BalanceConfigs.h"
#include "game/online/LeaderboardAvatar.h"
#include "game/online/LeaderboardScrollContext.h"
#include "game/online/PlayFabController.h"
#include "game/online/Utf8Text.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/EChestState.h"
#include "game/rewards/RewardModel.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units, from the cell's left edge.
constexpr float kBadgeX = 76;
constexpr float kBadgeSize = 92;
constexpr float kAvatarX = 190;
constexpr float kAvatarSize = 108;
constexpr float kNameX = 262;
constexpr float kScoreWidth = 150;
constexpr float kChestSize = 112;
constexpr engine::Color kNameColor{0.30f, 0.22f, 0.15f, 1};
// A longer name is cut (by whole characters) to what two lines of the row hold.
constexpr size_t kNameCharacters = 20;
constexpr engine::Color kScoreColor{0.55f, 0.33f, 0.10f, 1};

// Look of one rank badge. SetData takes the first badge that accepts the rank, so the table below
// has to run from the narrowest limit to the catch-all.
struct Badge {
    const char* sprite;
    // Zero-based, so 0 is first place; a negative value sets no limit.
    int maxPlace;
    engine::Color textColor;
};
// Gold, silver and bronze for the first three, then a plain one for any rank.
constexpr Badge kBadges[] = {{"lb_badge_gold", 0, {0.45f, 0.28f, 0.02f, 1}},
                             {"lb_badge_silver", 1, {0.25f, 0.28f, 0.33f, 1}},
                             {"lb_badge_bronze", 2, {0.38f, 0.20f, 0.08f, 1}},
                             {"lb_badge", -1, {1, 1, 1, 1}}};

}  // namespace

// Returns false, and leaves the text alone, when the rank lies beyond this badge. Third place is
// position 2: gold (2 > 0) and silver (2 > 1) refuse, bronze accepts.
bool UILeaderboardCellItem::PositionItem::SetPosition(int position) {
    if (_maxPlace >= 0 && position > _maxPlace) return false;
    if (auto* text = _text.get()) text->text = GetPositionText(position);
    return true;
}

std::string UILeaderboardCellItem::PositionItem::GetPositionText(int position) {
    // Widened before adding one, so the largest int cannot overflow. Position 9998 gives "9999",
    // while 9999 becomes place 10000 and gives "10k+".
    const long long place = static_cast<long long>(position) + 1;
    return place > 9999 ? std::string("10k+") : std::to_string(place);
}

void UILeaderboardCellItem::PositionItem::SetStatus(bool on) {
    if (auto* go = _sceneObject.get()) go->SetActive(on);
}

// Falls back to the object's own transform when the builder's reference is unset or no longer
// resolves.
engine::RectTransform* UILeaderboardCellItem::Rect() const {
    if (auto* rect = _rectTransform.get()) return rect;
    return engine::RectTransform::Of(gameObject());
}

void UILeaderboardCellItem::RemapRefs(const engine::CloneMap& map) {
    ClonableComponent::RemapRefs(map);
    // The badges sit in a vector that CloneRefs does not list, so their references are remapped by
    // hand; without this a copied cell would switch the template's badges instead of its own.
    for (auto& badge : _positionItems) engine::RemapCloneRefs(badge, map);
    // A copy starts with no row; the list that copies cells gives them its context.
    _itemId.clear();
    _avatarId.clear();
    _avatarSprite.clear();
    _loadedAvatar = false;
    // Forgetting the bundle makes the copy's first chest go through Initialize instead of being
    // taken for one already shown.
    _chestBundle = nullptr;
}

void UILeaderboardCellItem::SetVisible(bool visible) {
    // The data goes while the cell is still active. A cell that is already off is skipped, and the
    // check reads the object's own flag, so a hidden parent does not count.
    if (!visible && gameObject()->activeSelf()) BreakData(false);
    gameObject()->SetActive(visible);
}

void UILeaderboardCellItem::UpdateContent(const LeaderboardItemData& row) {
    SetData(row.PlayFabId, row.Position, row.UserName, row.AvatarUrl, row.Score);
}

// Takes a row in a fixed order: drop the old one, claim the player's place in the context, then
// fill the widgets. Missing widgets are skipped. A name of 20 characters stays whole; one of 21
// becomes its first 19 plus the ellipsis, so the result is 20 again.
void UILeaderboardCellItem::SetData(const std::string& id, int position, const std::string& userName,
                                    const std::string& avatarUrl, int score) {
    // A refresh of the same row keeps its avatar state; a different id first lets go of everything
    // tied to the old row.
    if (id != _itemId) BreakData(false);
    _itemId = id;
    // Must follow BreakData, which would clear this registration again. The empty check keeps a
    // row without an id from matching a player id that is not known yet.
    if (_context && !id.empty() && _context->MainPlayFabId == id) _context->SetMainCellItemRectTransform(Rect());

    bool shown = false;
    for (auto& badge : _positionItems) {
        // Once a badge is taken the rest are not asked and are switched off. For position 1 gold
        // refuses, silver takes the rank, and bronze and the plain badge go dark.
        const bool take = !shown && badge.SetPosition(position);
        badge.SetStatus(take);
        shown = shown || take;
    }
    // Other players' names are plain text: no markup of theirs is read.
    if (auto* name = _nameText.get())
        name->text = Utf8Text::Length(userName) > kNameCharacters ? Utf8Text::Left(userName, kNameCharacters - 1) + "\u2026"
                                                                   : userName;
    if (auto* label = _scoreText.get()) label->text = std::to_string(score);

    // Avatars are pictures drawn from shapes; an address names one of them or the default.
    if (avatarUrl.empty()) {
        if (auto* avatar = _avatarImage.get()) avatar->gameObject()->SetActive(false);
        if (auto* fallback = _defaultAvatarImage.get()) fallback->gameObject()->SetActive(true);
    } else if (!_loadedAvatar || _avatarId != avatarUrl) {
        // Reached for a new address or after BreakData; a refresh with the same address skips the
        // sprite lookup.
        _avatarId = avatarUrl;
        _loadedAvatar = true;
        _avatarSprite = LeaderboardAvatar::SpriteName(avatarUrl);
        auto* avatar = _avatarImage.get();
        if (avatar && !_avatarSprite.empty()) avatar->sprite = _avatarSprite;
        // The row's own picture needs both a widget and a known sprite name; otherwise the default
        // picture stands in, so one of the two is showing.
        const bool own = avatar && !_avatarSprite.empty();
        if (avatar) avatar->gameObject()->SetActive(own);
        if (auto* fallback = _defaultAvatarImage.get()) fallback->gameObject()->SetActive(!own);
    }

    if (auto* chest = _chestController.get()) {
        // Stays null when rank and score earn no reward id, the id is empty, or no balance is
        // available; a null bundle hides the chest below.
        std::shared_ptr<RewardModel> bundle;
        if (const std::string* rewardId = PlayFabController::LeaderboardRewardId(position, score); rewardId && !rewardId->empty()) {
            // The bundle the cell shows already, else the balance's (looked up only then: rows scroll by).
            if (_chestBundle && _chestBundle->RewardId() == *rewardId) bundle = _chestBundle;
            else if (auto* balance = BalanceConfigs::Instance()) bundle = balance->GetReward(*rewardId, false, true);
        }
        chest->gameObject()->SetActive(bundle != nullptr);
        // Rows share a few bundles: a cell that shows the same one again keeps its chest as it is.
        if (bundle && bundle != _chestBundle) chest->Initialize(EChestState::CLOSE, bundle, true);
        // Null is stored too, so a chest that comes back after a row without a reward is
        // initialized again.
        _chestBundle = bundle;
    }
}

// Returns the cell to having no row. The chest bundle is left in place, so the next row with the
// same reward id can reuse it without a lookup.
void UILeaderboardCellItem::BreakData(bool /*destroyTexture*/) {
    // The pictures are the sprite catalogue's: nothing is held to release.
    if (_loadedAvatar) {
        // The default picture covers the gap, so a reused cell does not show the previous player's
        // face.
        if (auto* avatar = _avatarImage.get()) avatar->gameObject()->SetActive(false);
        if (auto* fallback = _defaultAvatarImage.get()) fallback->gameObject()->SetActive(true);
    }
    _avatarId.clear();
    _avatarSprite.clear();
    _loadedAvatar = false;
    // Clears the context only if it still points at this cell. Another cell may have taken over
    // the player's row already, and its registration must survive.
    if (_context && _context->MainCellItemRectTransform() && _context->MainCellItemRectTransform() == Rect())
        _context->SetMainCellItemRectTransform(nullptr);
    _itemId.clear();
}

// The context is held as a raw pointer and is read here, so it has to outlive its cells.
void UILeaderboardCellItem::OnDestroyed() { BreakData(true); }

UILeaderboardCellItem* UILeaderboardCellItem::Build(engine::GameObject* parent, const std::string& name, float width,
                                                    float height, bool withChest) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 0.5f}, {0, 0}, {width, height});
    engine::GameObject* go = rect->gameObject();
    auto* background = go->AddComponent<engine::Image>();
    background->sprite = "lb_row";
    background->raycastTarget = false;
    // Children are anchored to the cell's centre, so its left edge is at minus half the width:
    // -450 for a 900 wide row, which puts the badge at -374.
    const float left = -width * 0.5f;

    std::vector<PositionItem> badges;
    for (const Badge& b : kBadges) {
        // The plain badge is wider: it holds up to four digits or "10k+".
        const engine::Vector2 size = b.maxPlace < 0 ? engine::Vector2{kBadgeSize + 26, kBadgeSize - 20}
                                                    : engine::Vector2{kBadgeSize, kBadgeSize};
        auto* badge = ScreenBuild::Picture(std::string("Place") + (b.maxPlace < 0 ? "Any" : std::to_string(b.maxPlace + 1)),
                                           go, {0.5f, 0.5f}, {left + kBadgeX, 0}, size, b.sprite);
        badge->raycastTarget = false;
        auto* label = ScreenBuild::Label(badge->gameObject(), "", b.maxPlace < 0 ? 34 : 46, b.textColor);
        label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        badges.push_back({engine::Ref<engine::GameObject>(badge->gameObject()), engine::Ref<engine::Text>(label), b.maxPlace});
        // Badges start hidden; SetData lights the one that fits the rank.
        badge->gameObject()->SetActive(false);
    }

    auto* fallback = ScreenBuild::Picture("DefaultAvatar", go, {0.5f, 0.5f}, {left + kAvatarX, 0}, {kAvatarSize, kAvatarSize},
                                          LeaderboardAvatar::DefaultSprite);
    fallback->raycastTarget = false;
    // Lies exactly over the default picture; SetData shows one or the other.
    auto* avatar = ScreenBuild::Picture("Avatar", go, {0.5f, 0.5f}, {left + kAvatarX, 0}, {kAvatarSize, kAvatarSize},
                                        LeaderboardAvatar::DefaultSprite);
    avatar->raycastTarget = false;
    avatar->gameObject()->SetActive(false);

    // For a 900 wide row with a chest this is 450 - 136 = 314. The score box then spans 164 to
    // 314, and the name gets 314 - 150 - 16 + 188 = 336 units starting at -188.
    const float right = width * 0.5f - (withChest ? kChestSize + 24 : 24);
    auto* scoreBox = ScreenBuild::Box("Score", go, {0.5f, 0.5f}, {right - kScoreWidth * 0.5f, 0}, {kScoreWidth, height - 20});
    auto* score = ScreenBuild::Label(scoreBox->gameObject(), "", 46, kScoreColor);
    score->alignment = engine::TextAnchor::MiddleRight;
    const float nameWidth = right - kScoreWidth - 16 - (left + kNameX);
    auto* nameBox = ScreenBuild::Box("Name", go, {0.5f, 0.5f}, {left + kNameX + nameWidth * 0.5f, 0}, {nameWidth, height - 20});
    auto* nameText = ScreenBuild::Label(nameBox->gameObject(), "", 42, kNameColor, false);
    nameText->alignment = engine::TextAnchor::MiddleLeft;
    nameText->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    // Without this a name containing tags would be drawn as styled text.
    nameText->supportRichText = false;

    ChestController* chest = nullptr;
    if (withChest) {
        // On a 900 wide row the chest is centred at 378 and spans 322 to 434, clear of the score
        // that ends at 314.
        chest = ChestController::BuildView(go, "Chest", {width * 0.5f - kChestSize * 0.5f - 16, 0}, kChestSize, true);
        chest->gameObject()->SetActive(false);
    }

    auto* cell = go->AddComponent<UILeaderboardCellItem>();
    cell->_rectTransform = engine::Ref<engine::RectTransform>(rect);
    cell->_avatarImage = engine::Ref<engine::Image>(avatar);
    cell->_defaultAvatarImage = engine::Ref<engine::Image>(fallback);
    cell->_nameText = engine::Ref<engine::Text>(nameText);
    cell->_scoreText = engine::Ref<engine::Text>(score);
    // Null when built without a chest; SetData then skips the whole reward step.
    cell->_chestController = engine::Ref<ChestController>(chest);
    cell->_positionItems = std::move(badges);
    return cell;
}

}  // namespace game
