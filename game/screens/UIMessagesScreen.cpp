/*
 * Shows short text messages over the game and builds the screen that carries them. The static
 * ShowMessage announces the request, finds or loads a real screen and passes the text on to
 * ShowText, which shows the screen, plays a sound and starts the toast. The banners are built
 * beside the toast and kept in a map by kind, and OnCreated switches them all off together with
 * the toast.
 */
#include "game/screens/UIMessagesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/MessageAchievementsItemController.h"
#include "game/screens/MessageAdditionalItem.h"
#include "game/screens/MessageItemController.h"
#include "game/screens/MessageTextItemController.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Vector2 kToastSize{900, 220};
constexpr engine::Vector2 kBannerSize{700, 200};
constexpr float kBannerY = 300;
constexpr engine::Color kToastColor{0.2f, 0.14f, 0.09f, 0.92f};
constexpr engine::Color kFadeColor{0, 0, 0, 0.6f};

// A hidden banner: its picture, its caption, and (for a finished task) the chest that stays behind.
MessageItemController* Banner(engine::GameObject* parent, const std::string& name, const std::string& caption,
                              bool withChest) {
    auto* holder = ScreenBuild::Stretch(name, parent)->gameObject();
    auto* main = ScreenBuild::Picture("Main", holder, {0.5f, 0.5f}, {0, kBannerY}, kBannerSize, "panel_header");
    auto* content = ScreenBuild::Stretch("Content", main->gameObject());
    auto* label = ScreenBuild::Label(content->gameObject(), caption, 70, engine::Color::white());
    // Only the chest banner's caption is a localization key; captions such as "x2" stay as literal
    // text.
    if (withChest) LocalizedLabel::Attach(label, caption);
    MessageItemController* item = nullptr;
    if (withChest) {
        auto* chest = ScreenBuild::Picture("Chest", content->gameObject(), {0, 0.5f}, {90, 0}, {140, 140}, "chest_basic01");
        chest->raycastTarget = false;
        chest->gameObject()->AddComponent<MessageAdditionalItem>();
        item = holder->AddComponent<MessageAchievementsItemController>();
    } else {
        item = holder->AddComponent<MessageItemController>();
    }
    // The item sits on the holder and controls the picture through this handle. Only the picture
    // is switched off here, so the holder itself stays on.
    item->_mainObject = main->gameObject();
    main->gameObject()->SetActive(false);
    return item;
}

}  // namespace

void UIMessagesScreen::ShowMessage(const std::string& text, bool withFade, std::function<void()> callback) {
    engine::Log::Info("UIMessagesScreen -> ShowMessage -> '{0}'", text);
    // Raised before any screen is looked up, so listeners also hear of messages that end up not
    // being shown.
    Statics().OnShowRequested.Invoke(text);
    UIMessagesScreen* screen = Instance();
    if (screen && screen->IsResourcesWrapper()) {
        UIMessagesScreen* registered = ScreenSingletonSlot<UIMessagesScreen>::Registered();
        // A placeholder loads the real screen only if no other real screen holds the slot: the
        // slot must be empty, hold this same placeholder or hold another one. Loading can change
        // which screen is current, hence the second Instance() call.
        if (!registered || registered == screen || registered->IsResourcesWrapper()) screen->Load();
        screen = Instance();
    }
    // Still no real screen after the attempt: the text is dropped with a warning and the callback
    // is not called.
    if (!screen || screen->IsResourcesWrapper()) {
        engine::Log::Warning("UIMessagesScreen -> ShowMessage -> no messages screen in the loaded scenes");
        return;
    }
    screen->ShowText(text, withFade, std::move(callback));
}

void UIMessagesScreen::OnCreated() {
    IResourcesScreen::OnCreated();
    // A placeholder stops here, since hiding the toast and the banners concerns the real screen
    // only.
    if (IsResourcesWrapper()) return;
    for (auto& [kind, ref] : _messages)
        if (auto* item = ref.get()) item->SetActive(false);
    if (auto* toast = _messagePopup.get()) toast->SetActive(false);
}

void UIMessagesScreen::ShowText(const std::string& text, bool withFade, std::function<void()> callback) {
    Show(true, false);
    // With an empty text the screen is already shown by now, but there is no sound and no toast,
    // and the callback is not called.
    if (text.empty()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::game_send_msg);
    if (auto* toast = _messagePopup.get()) toast->ShowMessage(text, withFade, std::move(callback));
}

engine::GameObject* UIMessagesScreen::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UIMessagesScreen", parent)->gameObject();
    // The tree stays off while it is being put together and is switched on at the very end, when
    // the toast and all four banners are already wired to the screen.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    // Lets the canvas use its own order, 900 from RESOURCE, instead of its parent's.
    canvas->overrideSorting = true;
    // Messages never take a tap from the game under them.
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* main = ScreenBuild::Stretch("Main", root)->gameObject();

    auto* toastHolder = ScreenBuild::Stretch("MessagePopup", main)->gameObject();
    auto* fade = ScreenBuild::Stretch("Fade", toastHolder)->gameObject()->AddComponent<engine::Image>();
    // The backdrop starts clear and disabled. The dimmed colour is handed to the toast separately
    // as _fadeColor, for messages that ask for a fade.
    fade->color = {0, 0, 0, 0};
    fade->raycastTarget = false;
    fade->set_enabled(false);
    auto* toastMain = ScreenBuild::Picture("Toast", toastHolder, {0.5f, 0.5f}, {0, 0}, kToastSize, "rounded", kToastColor);
    toastMain->raycastTarget = false;
    auto* textBox = ScreenBuild::Stretch("Text", toastMain->gameObject());
    textBox->SetLayout({0, 0}, {1, 1}, {0, 0}, {-60, -40});
    auto* text = ScreenBuild::Label(textBox->gameObject(), "", 46, engine::Color::white());
    auto* toast = toastHolder->AddComponent<MessageTextItemController>();
    toast->_mainObject = toastMain->gameObject();
    toast->_messageText = text;
    toast->_fadeImage = fade;
    toast->_fadeColor = kFadeColor;

    auto* screen = root->AddComponent<UIMessagesScreen>();
    screen->_mainSceneObject = main;
    screen->_messagePopup = toast;
    // Each kind gets its own banner. All of them share one place and size, 300 units above the
    // middle.
    screen->_messages[EMessageItem::COMBO_2] = Banner(main, "Combo2", "x2", false);
    screen->_messages[EMessageItem::COMBO_3] = Banner(main, "Combo3", "x3", false);
    screen->_messages[EMessageItem::COMBO_4] = Banner(main, "Combo4", "x4", false);
    screen->_messages[EMessageItem::DAILY_TASK_COMPLETE] = Banner(main, "DailyTaskComplete", "DailyTasksTitle", true);
    root->SetActive(true);
    return root;
}

}  // namespace game
