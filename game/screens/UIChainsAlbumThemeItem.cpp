/*
 * Fills one row of the album's theme list and passes taps on it to the screen. BuildTemplate makes
 * a single inactive row; copies take over its widget references, while theme data and callback
 * arrive through Init. A tap runs from the button through OnClick to the callback, with the row's
 * stored model as argument. UpdateNotification can change the badge alone, without a new Init.
 */
#include "game/screens/UIChainsAlbumThemeItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIBouncedRedPimp.h"

namespace game {

namespace {

constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

void SetShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
    for (auto& ref : list)
        if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

UIChainsAlbumThemeItem::UIChainsAlbumThemeItem(const UIChainsAlbumThemeItem& other) : ClonableComponent(other) {
    // Copies the members listed in CloneRefs(). A widget reference added to the class must be
    // listed there too, or it stays empty in the copies.
    engine::CopyCloneRefs(*this, other);
}

float UIChainsAlbumThemeItem::Fill(int found, int all) {
    if (all <= 0) return 1.f;
    // The casts avoid integer division: 3 of 12 gives 0.25, not 0. The next line clamps counts out
    // of range, so 5 of 4 gives 1.
    const float fill = static_cast<float>(found) / static_cast<float>(all);
    return fill < 0 ? 0.f : (fill > 1 ? 1.f : fill);
}

void UIChainsAlbumThemeItem::Awake() {
    // The listener reads _onClick at tap time, so a repeated Init replaces the callback without
    // adding a second listener.
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnClick(); });
}

void UIChainsAlbumThemeItem::Init(const ChainCollectionModel& model, int allObjectsCount, int foundObjectsCount,
                                  OnClickAction onClick, bool haveRewardToClaim) {
    _chainCollectionModel = model;
    _onClick = std::move(onClick);
    if (auto* bar = _progressBarFg.get()) bar->fillAmount = Fill(foundObjectsCount, allObjectsCount);
    if (auto* text = _progressCount.get())
        text->text = std::to_string(foundObjectsCount) + "/" + std::to_string(allObjectsCount);
    if (auto* title = _themeTitleLocalize.get()) title->SetTerm(model.LocalizationKey);
    if (auto* icon = _themeIcon.get())
        if (auto* sprites = SpriteDataConfigs::Instance()) icon->sprite = sprites->GetObjectSprite(model.IconPath);
    // One found object unlocks the row: 1 of 12 makes it tappable and shows the arrow, 0 of 12
    // leaves the lock.
    const bool found = foundObjectsCount > 0;
    if (auto* button = _button.get()) button->set_interactable(found);
    SetShown(_openedStateObjects, found);
    SetShown(_closedStateObjects, !found);
    UpdateNotification(haveRewardToClaim);
}

void UIChainsAlbumThemeItem::UpdateNotification(bool canReward) {
    auto* badge = _bouncedNotif.get();
    if (!badge) return;
    if (canReward)
        badge->Show(0);
    else
        badge->Hide();
}

void UIChainsAlbumThemeItem::OnClick() {
    // The callback gets a reference to the row's own model, which the next Init on this row
    // overwrites.
    if (_onClick) _onClick(_chainCollectionModel);
}

UIChainsAlbumThemeItem* UIChainsAlbumThemeItem::BuildTemplate(engine::GameObject* parent, engine::Vector2 size) {
    auto* look = ScreenBuild::Picture("ThemeItem", parent, {0.5f, 1}, {0, -size.y * 0.5f}, size, "panel_inner");
    engine::GameObject* root = look->gameObject();
    auto* button = root->AddComponent<engine::Button>();
    auto* icon = ScreenBuild::Picture("Icon", root, {0, 0.5f}, {110, 0}, {160, 160}, "");
    icon->raycastTarget = false;
    // Positions are box centres: 230 + 300 puts the left edge of the 600 wide title at 230, in
    // line with the bar below, whose centre is 230 + 250 for a width of 500.
    auto* titleBox = ScreenBuild::Box("Title", root, {0, 1}, {230 + 300, -50}, {600, 70});
    auto* titleText = ScreenBuild::Label(titleBox->gameObject(), "", 42, kTextColor);
    titleText->alignment = engine::TextAnchor::MiddleLeft;
    auto* title = LocalizedLabel::Attach(titleText, "");
    auto* barBack = ScreenBuild::Picture("Bar", root, {0, 0}, {230 + 250, 60}, {500, 50}, "bar_bg");
    auto* fill = ScreenBuild::Picture("Fill", barBack->gameObject(), {0.5f, 0.5f}, {0, 0}, {488, 38}, "bar_fill_gold");
    fill->type = engine::ImageFill::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* count = ScreenBuild::Label(barBack->gameObject(), "0/0", 32, kTextColor);
    // Lock and arrow share one place, as Init shows just one of them.
    auto* lock = ScreenBuild::Picture("Lock", root, {1, 0.5f}, {-80, 0}, {80, 80}, "lock");
    lock->raycastTarget = false;
    auto* arrow = ScreenBuild::Picture("Open", root, {1, 0.5f}, {-80, 0}, {70, 70}, "arrow_right");
    arrow->raycastTarget = false;
    auto* badge = UIBouncedRedPimp::Build(root, {1, 1}, {-16, -16}, 50, false);

    auto* item = root->AddComponent<UIChainsAlbumThemeItem>();
    item->_button = button;
    item->_themeIcon = icon;
    item->_themeTitleLocalize = title;
    item->_progressBarFg = fill;
    item->_progressCount = count;
    item->_bouncedNotif = badge;
    item->_openedStateObjects = {engine::Ref<engine::GameObject>(arrow->gameObject())};
    item->_closedStateObjects = {engine::Ref<engine::GameObject>(lock->gameObject())};
    root->SetActive(false);
    return item;
}

}  // namespace game
