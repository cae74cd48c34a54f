/*
 * Keeps the field screen's strip of quest cards in step with the game data. _activeQuests pairs
 * quest ids with cards: UpdateLocQuests and CheckSideQuests add to it, and OnQuestCompleted takes
 * finished quests out. Start subscribes to the field, backpack, merge and quest events, and from
 * then on UpdateQuestsStates refreshes and reorders the cards whenever one of them fires. The
 * order of the cards is simply their sibling order, so the sequence of SetAsFirstSibling and
 * SetAsLastSibling calls decides what the player sees. Outside the default mode there are no
 * location quests at set-up, and the reward slot stands still outside the scrolling row.
 */
#include "game/rewards/UIQuestPanelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/config/BaseQuestItem.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestsConfig.h"
#include "game/core/EGameMode.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/QuestDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/rewards/UIQuestPanelItem.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout of the strip, in 1080x1920 reference units: a row along the top of the field screen.
constexpr float kStripHeight = 280;
constexpr float kStripTop = -250;
constexpr float kRowMinWidth = 1080;
constexpr float kSpacing = 16;
constexpr int kPadding = 20;
constexpr engine::Vector2 kRewardSlotSize{210, 250};
constexpr engine::Vector2 kLocEndSize{210, 250};
// In an event mode the reward slot stands at the left edge: the centred row keeps clear of it on
// both sides.
constexpr int kEventRowInset = static_cast<int>(kRewardSlotSize.x) + 2 * kPadding;

bool AnyFound(const std::vector<bool>& flags) { return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; }); }

}  // namespace

engine::RectTransform* UIQuestPanelController::RewardObjectTransform() const { return _rewardObjectTransform.get(); }

// Location quests belong to the default game, so an event's field gets side quests only. The two
// slots are moved last, because new cards join the row at its end or, when ready, at its front.
void UIQuestPanelController::Initialize() {
    if (GameDataController::GameMode() == EGameMode::Default) UpdateLocQuests();
    CheckSideQuests();
    if (auto* slot = _rewardTutorObjectTransform.get()) slot->SetAsLastSibling();
    if (auto* slot = _rewardObjectTransform.get()) slot->SetAsFirstSibling();
}

UIQuestPanelItem* UIQuestPanelController::FindCard(const std::string& questId) const {
    for (const auto& [id, card] : _activeQuests)
        if (id == questId) return card.get();
    return nullptr;
}

// Copies the template that fits the quest's number of objects: three and two have their own, and
// any other number uses the single one. The caller gets null when the template, the parent or the
// copied component is missing, and has to add the card to _activeQuests itself.
UIQuestPanelItem* UIQuestPanelController::CreateCard(const BaseQuestItem* quest) {
    const size_t count = quest->Objects.size();
    UIQuestPanelItem* source = count == 3 ? _questItem3.get() : count == 2 ? _questItem2.get() : _questItem1.get();
    auto* parent = _questsItemsParrent.get();
    if (!source || !parent) {
        engine::Log::Error("UIQuestPanelController -> CreateCard -> no card template or parent for '{0}'", quest->Id);
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*source->gameObject(), parent->gameObject(), false);
    auto* card = copy ? copy->GetComponent<UIQuestPanelItem>() : nullptr;
    if (!card) {
        if (copy) engine::GameObject::Destroy(copy);
        return nullptr;
    }
    copy->set_name("Quest_" + quest->Id);
    // The templates are kept under an inactive parent, so the copy is switched on explicitly once
    // it is in the row.
    copy->SetActive(true);
    card->Initialize(quest);
    return card;
}

// Looks up the quest for the current state of each upgrade slot of the current location and makes
// a card where one is needed. Marks are cleared and quest states recomputed first, since the cards
// are filled from those states.
void UIQuestPanelController::UpdateLocQuests() {
    GameDataController* root = GameDataController::Instance();
    QuestDataController* quests = GameDataController::QuestDataController();
    if (!root || !quests) return;
    root->ClearMarks();
    quests->UpdateQuestState();
    LocationDataController* locations = GameDataController::LocationDataController();
    LocationItem* location = locations ? locations->CurrentLocationItem() : nullptr;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    if (!location || !location->UpgradesItems() || !config) return;
    const LocationUpgradesItems& upgrades = *location->UpgradesItems();
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        const EUpgradeState state = upgrades.GetStateForItem(slot);
        const QuestItemModel* quest = config->QuestsConfig().GetQuest(
            location->LocationIndex(), static_cast<int>(slot), static_cast<int>(state));
        if (!quest) continue;
        auto existing = std::find_if(_activeQuests.begin(), _activeQuests.end(),
                                     [&](const auto& entry) { return entry.first == quest->Id; });
        // The same quest id can come back with another upgrade state. A card already showing the
        // current state is kept; one with a different state is replaced below.
        if (existing != _activeQuests.end() && existing->second && existing->second->State() == state) continue;
        if (!quests->IsQuestAvailable(quest)) continue;
        UIQuestPanelItem* card = CreateCard(quest);
        if (!card) continue;
        const bool ready = quests->GetQuestState(quest->Id);
        card->UpdateState(ready, quests->GetObjectsStatesForQuest(quest->Id));
        if (ready) card->transform()->SetAsFirstSibling();
        if (existing != _activeQuests.end()) {
            // The old card goes only after its replacement exists, so when CreateCard fails the
            // strip keeps what it had. The entry is reused, which keeps one card per quest id.
            if (auto* old = existing->second.get()) engine::GameObject::Destroy(old->gameObject());
            existing->second = card;
        } else {
            _activeQuests.emplace_back(quest->Id, card);
        }
    }
}

// Adds cards for active side quests that have none yet. Existing ones are left alone, which makes
// it cheap to call from each state update.
void UIQuestPanelController::CheckSideQuests() {
    QuestDataController* quests = GameDataController::QuestDataController();
    if (!quests) return;
    const std::vector<const SideQuestModel*> active = quests->ActiveSideQuests();
    for (const SideQuestModel* quest : active) {
        if (!quest || FindCard(quest->Id)) continue;
        UIQuestPanelItem* card = CreateCard(quest);
        if (!card) continue;
        const bool ready = quests->GetQuestState(quest->Id);
        card->UpdateState(ready, quests->GetObjectsStatesForQuest(quest->Id));
        if (ready) card->transform()->SetAsFirstSibling();
        _activeQuests.emplace_back(quest->Id, card);
    }
}

// The cell argument is there only to match the signature of the field and backpack events; every
// card is refreshed whichever object changed, so callers may pass null.
void UIQuestPanelController::UpdateQuestsStates(FieldObjectCell* /*ignored*/) {
    _canCompleteQuests.clear();
    _questsHaveSomeItems.clear();
    CheckSideQuests();
    QuestDataController* quests = GameDataController::QuestDataController();
    if (!quests) return;
    for (const auto& [id, ref] : _activeQuests) {
        UIQuestPanelItem* card = ref.get();
        if (!card) continue;
        const bool ready = quests->GetQuestState(id);
        const std::vector<bool> flags = quests->GetObjectsStatesForQuest(id);
        card->UpdateState(ready, flags);
        // A ready card goes into the first list only, even though its objects are found too;
        // otherwise it would be moved twice.
        if (ready)
            _canCompleteQuests.emplace_back(card->transform());
        else if (AnyFound(flags))
            _questsHaveSomeItems.emplace_back(card->transform());
    }
    // Each call puts its item in front of the ones moved before, so the groups are handled from
    // least to most important. For A with some objects, B ready, C with none and D ready, the
    // moves A, B, D give the order D, B, A, C. The location-end button and then the reward slot
    // follow, so the slot ends up foremost where it shares the row.
    for (auto& t : _questsHaveSomeItems)
        if (t) t->SetAsFirstSibling();
    for (auto& t : _canCompleteQuests)
        if (t) t->SetAsFirstSibling();
    if (auto* button = _locEndButton.get()) button->SetAsFirstSibling();
    if (auto* slot = _rewardObjectTransform.get()) slot->SetAsFirstSibling();
}

// Removes the finished quest's card before looking for new quests, so that a follow-up location
// quest can get its own card. The final refresh also picks up side quests.
void UIQuestPanelController::OnQuestCompleted(const BaseQuestItem* quest) {
    if (!quest) return;
    auto it = std::find_if(_activeQuests.begin(), _activeQuests.end(),
                           [&](const auto& entry) { return entry.first == quest->Id; });
    if (it != _activeQuests.end()) {
        if (auto* card = it->second.get()) engine::GameObject::Destroy(card->gameObject());
        _activeQuests.erase(it);
    }
    if (quest->QuestType() == EQuestType::Location) UpdateLocQuests();
    if (auto* slot = _rewardTutorObjectTransform.get()) slot->SetAsLastSibling();
    UpdateQuestsStates(nullptr);
    // A side quest this completion opened got its card at the end: the tutorial slot stays last.
    if (auto* slot = _rewardTutorObjectTransform.get()) slot->SetAsLastSibling();
}

// In the default mode the slot scrolls with the cards as a child of the row. In an event mode it
// moves to the fixed parent and is pinned to the middle of its left edge, so it stays in view
// while the row scrolls.
void UIQuestPanelController::SetupRewaedObject() {
    auto* slot = _rewardObjectTransform.get();
    if (!slot) return;
    if (GameDataController::GameMode() == EGameMode::Default) {
        if (auto* parent = _questsItemsParrent.get()) slot->SetParent(parent, true);
        return;
    }
    if (auto* parent = _staticRewaredParent.get()) slot->SetParent(parent, true);
    slot->SetAnchors({0, 0.5f}, {0, 0.5f});
    slot->set_pivot({0, 0.5f});
    slot->set_anchoredPosition({0, 0});
}

void UIQuestPanelController::ApplyLayoutForMode() {
    const bool eventMode = GameDataController::GameMode() != EGameMode::Default;
    if (auto* layout = _horizontalLayoutGroup.get()) {
        layout->childAlignment = eventMode ? engine::TextAnchor::UpperCenter : engine::TextAnchor::UpperLeft;
        // The inset is 210 + 2 * 20 = 250 on both sides. Equal insets keep the centred cards in
        // the middle of the strip while leaving the slot's space free.
        if (eventMode) layout->padding.left = layout->padding.right = kEventRowInset;
    }
    // In event modes the slot is placed by its own anchors, so layout groups must leave it out.
    if (auto* element = _rewardLayoutElement.get()) element->ignoreLayout = eventMode;
}

void UIQuestPanelController::Start() {
    Subscribe();
    engine::Ref<UIQuestPanelController> self(this);
    // Both wait on this strip: a strip gone before its delay has nothing left to update.
    RoutineExecutor::Perform(
        [self] {
            if (auto* strip = self.get()) strip->UpdateQuestsStates(nullptr);
        },
        FirstUpdateDelay, gameObject());
    RoutineExecutor::Perform(
        [self] {
            if (auto* strip = self.get()) strip->SetupRewaedObject();
        },
        SetupRewardDelay, gameObject());
    ApplyLayoutForMode();
}

void UIQuestPanelController::OnDestroy() { Unsubscribe(); }

// Compares the remembered pointer with the loaded controllers without following it, so a root that
// has been unloaded gives null instead of being touched.
GameDataController* UIQuestPanelController::SubscribedRoot() const {
    if (!_subscribedRoot) return nullptr;
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root == _subscribedRoot) return root;
    return nullptr;
}

// Drops earlier subscriptions first, so calling it again does not make a handler run twice for one
// change. The root and both stores are remembered because Unsubscribe must remove from these same
// objects, even if another root is current by then.
void UIQuestPanelController::Subscribe() {
    Unsubscribe();
    GameDataController* root = GameDataController::Instance();
    if (!root) {
        engine::Log::Warning("UIQuestPanelController -> Subscribe -> no game data; the strip stays as it is");
        return;
    }
    _subscribedRoot = root;
    _subscribedField = root->InstanceGameFieldDataController();
    _subscribedBackpack = root->InstanceBackpackDataController();
    if (_subscribedField) {
        _subscribedField->OnAddObject.Add(this, &UIQuestPanelController::UpdateQuestsStates);
        _subscribedField->OnRemoveObject.Add(this, &UIQuestPanelController::UpdateQuestsStates);
    }
    if (_subscribedBackpack) _subscribedBackpack->OnRemoveObject.Add(this, &UIQuestPanelController::UpdateQuestsStates);
    FieldController::OnMergeOrUnlockObject().Add(this, &UIQuestPanelController::UpdateQuestsStates);
    _subscribedMerge = true;
    root->OnQuestCompleted.Add(this, &UIQuestPanelController::OnQuestCompleted);
}

void UIQuestPanelController::Unsubscribe() {
    // The merge event is static and outlives any root, so it is removed whether or not the root is
    // still loaded.
    if (_subscribedMerge) FieldController::OnMergeOrUnlockObject().Remove(this, &UIQuestPanelController::UpdateQuestsStates);
    _subscribedMerge = false;
    // The stores belong to their root; a root no longer loaded took them along.
    if (GameDataController* root = SubscribedRoot()) {
        root->OnQuestCompleted.Remove(this, &UIQuestPanelController::OnQuestCompleted);
        // The root may have swapped its store since Subscribe. Only a store it still holds is
        // touched; for any other the pointer is just forgotten.
        if (_subscribedField && root->InstanceGameFieldDataController() == _subscribedField) {
            _subscribedField->OnAddObject.Remove(this, &UIQuestPanelController::UpdateQuestsStates);
            _subscribedField->OnRemoveObject.Remove(this, &UIQuestPanelController::UpdateQuestsStates);
        }
        if (_subscribedBackpack && root->InstanceBackpackDataController() == _subscribedBackpack)
            _subscribedBackpack->OnRemoveObject.Remove(this, &UIQuestPanelController::UpdateQuestsStates);
    }
    _subscribedRoot = nullptr;
    _subscribedField = nullptr;
    _subscribedBackpack = nullptr;
}

// Builds the strip while its root is inactive and switches it on at the end, after the component's
// references are filled in. The row and the fixed reward parent are siblings under the root, so
// scrolling moves only the row.
UIQuestPanelController* UIQuestPanelController::Build(engine::GameObject* parent) {
    auto* rootRect = engine::RectTransform::Create("QuestPanel", parent);
    // The strip spans the parent's width, and its centre lies half a height below its top edge:
    // -250 - 280 * 0.5 = -390.
    rootRect->SetLayout({0, 1}, {1, 1}, {0, kStripTop - kStripHeight * 0.5f}, {0, kStripHeight});
    engine::GameObject* root = rootRect->gameObject();
    root->SetActive(false);

    auto* viewport = ScreenBuild::Stretch("Viewport", root);
    viewport->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    // The image is there to give the mask its shape; the mask hides the image itself and clips the
    // cards to the strip.
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Content", viewport->gameObject());
    content->SetLayout({0, 0}, {0, 1}, {0, 0}, {kRowMinWidth, 0});
    content->set_pivot({0, 0.5f});
    auto* layout = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kSpacing;
    layout->padding = {kPadding, kPadding, kPadding / 2, kPadding / 2};
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperLeft;
    // A row narrower than the screen still spans it, so an event's few cards can be centred.
    content->gameObject()->AddComponent<engine::LayoutElement>()->set_minWidth(kRowMinWidth);
    // The row grows with its cards, which gives the scroll rect something to scroll once they are
    // wider than the strip.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = true;
    scroll->vertical = false;

    // The event modes' fixed place of the reward slot, at the strip's left edge outside the row.
    auto* staticParent = ScreenBuild::Box("StaticRewardParent", root, {0, 0.5f}, {kPadding, 0}, {0, kRewardSlotSize.y});
    staticParent->set_pivot({0, 0.5f});

    auto* reward = ScreenBuild::Box("RewardObject", staticParent->gameObject(), {0, 0.5f}, {0, 0}, kRewardSlotSize);
    reward->set_pivot({0, 0.5f});
    reward->gameObject()->AddComponent<engine::Image>()->sprite = "quest_reward_slot";
    reward->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    auto* rewardElement = reward->gameObject()->AddComponent<engine::LayoutElement>();
    // The preferred size counts only while the slot is in the row; ApplyLayoutForMode makes the
    // layout ignore it in event modes.
    rewardElement->set_preferredWidth(kRewardSlotSize.x);
    rewardElement->set_preferredHeight(kRewardSlotSize.y);

    auto* locEnd = ScreenBuild::MakeButton("LocEndButton", content->gameObject(), {0, 1}, {0, 0}, kLocEndSize,
                                           "quest_loc_end", "", 10);
    auto* locEndElement = locEnd->gameObject()->AddComponent<engine::LayoutElement>();
    locEndElement->set_preferredWidth(kLocEndSize.x);
    locEndElement->set_preferredHeight(kLocEndSize.y);
    locEnd->gameObject()->SetActive(false);  // shown by the location flow once the location is done

    // A place, not a card: no width, so a centred row stays centred.
    auto* tutor = engine::RectTransform::Create("RewardTutorObject", content->gameObject());
    tutor->set_sizeDelta({0, kRewardSlotSize.y});

    auto* templates = engine::RectTransform::Create("Templates", root);
    templates->gameObject()->SetActive(false);
    auto* strip = root->AddComponent<UIQuestPanelController>();
    strip->_scroll = scroll;
    strip->_questsItemsParrent = content;
    strip->_questItem1 = UIQuestPanelItem::BuildTemplate(templates->gameObject(), 1);
    strip->_questItem2 = UIQuestPanelItem::BuildTemplate(templates->gameObject(), 2);
    strip->_questItem3 = UIQuestPanelItem::BuildTemplate(templates->gameObject(), 3);
    strip->_horizontalLayoutGroup = layout;
    strip->_rewardObjectTransform = reward;
    strip->_rewardLayoutElement = rewardElement;
    strip->_rewardTutorObjectTransform = tutor;
    strip->_staticRewaredParent = staticParent;
    strip->_locEndButton = engine::RectTransform::Of(locEnd->gameObject());
    root->SetActive(true);
    return strip;
}

}  // namespace game
