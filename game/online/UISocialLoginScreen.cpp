/*
 * Asks the player a login question and hands back the answer, in two roles split by
 * IsResourcesWrapper. The placeholder registers itself as the SDK's prompt, and its Ask loads the
 * real dialog and passes the question on. There Present keeps the callback in _answer and fills
 * the rows, and a click builds the Pick, Cancel or Fail that Reply sends. A set _answer means the
 * question is open: profile, Cancel and Fail clicks without it do nothing, and Update drops it
 * once the SDK has no pending prompt.
 */
#include "game/online/UISocialLoginScreen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalizationManager.h"
#include "game/online/LeaderboardAvatar.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "platform/social/SocialSdk.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{920, 1320};
// For a centred panel 1320 high this puts the top edge at -1340, below the reference screen's
// bottom edge at -960.
constexpr float kPanelHiddenY = -2000;
constexpr engine::Vector2 kRowSize{780, 130};
constexpr float kFirstRowY = -330;
// Rows 130 high at this step leave a gap of 16; the five rows sit at -330, -476, -622, -768 and
// -914.
constexpr float kRowStep = 146;
constexpr engine::Color kInk{0.30f, 0.22f, 0.15f, 1};

}  // namespace

void UISocialLoginScreen::OnCreated() {
    IResourcesPopupScreen::OnCreated();
    // The placeholder (which takes no further lifecycle calls) answers the social stand-in while
    // its scene lives.
    if (IsResourcesWrapper()) platform::SocialSdk::Current().SetPrompt(this);
}

// Only the real dialog listens to its buttons; the placeholder has no question of its own to
// answer.
void UISocialLoginScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    // Each handler goes through this Ref and checks it, so a click that finds the screen gone does
    // nothing.
    engine::Ref<UISocialLoginScreen> self(this);
    for (size_t i = 0; i < _profileButtons.size(); ++i)
        if (auto* button = _profileButtons[i].get())
            button->onClick.AddListener(this, [self, i] {
                if (auto* s = self.get()) s->OnProfileClick(static_cast<int>(i));
            }, i + 1);
    if (auto* cancel = _cancelButton.get())
        cancel->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnCancelClick();
        });
    if (auto* fail = _failButton.get())
        fail->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnFailClick();
        });
}

void UISocialLoginScreen::OnDestroyed() {
    if (engine::Runtime::HasCurrent()) {
        auto& sdk = platform::SocialSdk::Current();
        // Unregisters only itself: if another prompt has been set since, that one stays in place.
        if (sdk.Prompt() == this) sdk.SetPrompt(nullptr);
    }
    IResourcesPopupScreen::OnDestroyed();
}

void UISocialLoginScreen::Ask(const std::vector<platform::SocialProfileChoice>& profiles,
                              const std::vector<std::string>& permissions, Answer answer) {
    // Asked directly, the real dialog presents at once; the placeholder goes on to load it first.
    if (!IsResourcesWrapper()) {
        Present(profiles, permissions, std::move(answer));
        return;
    }
    UISocialLoginScreen* real = Load();
    // A loaded screen that is itself a placeholder could not show the question, so it counts as a
    // failed load.
    if (!real || real->IsResourcesWrapper()) {
        // The stand-in's question stays open for a script to answer.
        engine::Log::Error("UISocialLoginScreen -> Ask -> the login dialog did not load");
        return;
    }
    real->Present(profiles, permissions, std::move(answer));
}

void UISocialLoginScreen::Present(const std::vector<platform::SocialProfileChoice>& profiles,
                                  const std::vector<std::string>& permissions, Answer answer) {
    _profiles = profiles;
    _permissions = permissions;
    _answer = std::move(answer);
    // Extra profiles are dropped, so with five buttons a list of seven keeps its first five. Every
    // kept profile then has a row, and row i always stands for _profiles[i].
    if (_profiles.size() > _profileButtons.size()) _profiles.resize(_profileButtons.size());
    for (size_t i = 0; i < _profileButtons.size(); ++i) {
        auto* button = _profileButtons[i].get();
        if (!button) continue;
        const bool shown = i < _profiles.size();
        // Rows are reused between questions, so those beyond the current list must be switched
        // off, not just left unfilled.
        button->gameObject()->SetActive(shown);
        if (!shown) continue;
        // Names are the network's text: shown as plain text.
        if (auto* name = _profileNames[i].get()) name->text = _profiles[i].name;
        if (auto* avatar = _profileAvatars[i].get()) {
            std::string sprite = LeaderboardAvatar::SpriteName(_profiles[i].avatarUrl);
            // An empty sprite name means the URL gave no known avatar; the default picture also
            // replaces one left by an earlier question.
            avatar->sprite = sprite.empty() ? std::string(LeaderboardAvatar::DefaultSprite) : sprite;
        }
    }
    const bool asksFriends = std::find(_permissions.begin(), _permissions.end(), FriendsPermission) != _permissions.end();
    if (auto* toggle = _friendsToggle.get()) {
        toggle->gameObject()->SetActive(asksFriends);
        // Each question starts ticked, whatever the player chose last time.
        toggle->SetIsOnWithoutNotify(true);
    }
    IResourcesPopupScreen::Show(true, true);
}

void UISocialLoginScreen::Reply(const platform::SocialPromptAnswer& answer) {
    // The callback is taken out before anything else runs, so a second click finds no open
    // question, and a new question asked from inside the callback keeps its own _answer. The
    // explicit null is needed because a moved-from std::function may still hold something.
    Answer reply = std::move(_answer);
    _answer = nullptr;
    Hide(true, false);
    if (reply) reply(answer);
}

void UISocialLoginScreen::OnProfileClick(int index) {
    if (!_answer || index < 0 || index >= static_cast<int>(_profiles.size())) return;
    platform::SocialPromptAnswer answer;
    answer.kind = platform::SocialPromptAnswer::Kind::Pick;
    answer.profile = _profiles[index].key;
    // A missing toggle counts as ticked. Unticked, only user_friends is left out, so the other
    // permissions asked for are still granted.
    const bool friends = !_friendsToggle || _friendsToggle->isOn();
    for (const auto& permission : _permissions)
        if (friends || permission != FriendsPermission) answer.permissions.push_back(permission);
    Reply(answer);
}

void UISocialLoginScreen::OnCancelClick() {
    if (!_answer) return;
    platform::SocialPromptAnswer answer;
    answer.kind = platform::SocialPromptAnswer::Kind::Cancel;
    Reply(answer);
}

void UISocialLoginScreen::OnFailClick() {
    if (!_answer) return;
    platform::SocialPromptAnswer answer;
    answer.kind = platform::SocialPromptAnswer::Kind::Fail;
    answer.error = "the player chose a failed login";
    Reply(answer);
}

// Closing the dialog while a question is open counts as Cancel, so the asker still gets its
// answer.
void UISocialLoginScreen::OnCloseClick() {
    if (IsResourcesWrapper()) {
        IResourcesPopupScreen::OnCloseClick();
        return;
    }
    if (_answer) OnCancelClick();
    else IResourcesPopupScreen::OnCloseClick();
}

void UISocialLoginScreen::Update() {
    // Answered elsewhere (a script): the question is gone, so is the dialog.
    if (IsResourcesWrapper() || !_answer || platform::SocialSdk::Current().HasPendingPrompt()) return;
    // Dropped without being called, since the question has already been answered elsewhere.
    _answer = nullptr;
    // A dialog that is already on its way out is not hidden a second time.
    if (ScreenState() == EScreenState::OPEN || ScreenState() == EScreenState::OPENING) Hide(true, true);
}

void UISocialLoginScreen::OnAfterHide() {
    IResourcesPopupScreen::OnAfterHide();
    // The rows' data is kept until the hide has finished; after that the dump lists no profiles.
    _profiles.clear();
}

void UISocialLoginScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    nlohmann::json profiles = nlohmann::json::array();
    for (const auto& p : _profiles) profiles.push_back(p.key);
    // The keys stand in row order, so a key's position is the index OnProfileClick takes.
    entry["profiles"] = std::move(profiles);
}

// Builds the dialog's object tree and wires the parts into the screen's fields, which OnStarted
// and Present rely on. The three row lists grow together, one entry each per pass, so one index
// serves them all.
engine::GameObject* UISocialLoginScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UISocialLoginScreen", parent, kPanelSize, "panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -80}, {kPanelSize.x - 40, 150}, "social_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("SocialLogin_Title"), 60,
                       engine::Color::white());
    auto* chooseBox = ScreenBuild::Box("Choose", p, {0.5f, 1}, {0, -210}, {kPanelSize.x - 80, 70});
    ScreenBuild::Label(chooseBox->gameObject(), LocalizationManager::GetLocalization("SocialLogin_Choose"), 42, kInk, false);

    auto* screen = root->AddComponent<UISocialLoginScreen>();
    for (int i = 0; i < MaxProfiles; ++i) {
        auto* row = ScreenBuild::MakeButton("Profile" + std::to_string(i), p, {0.5f, 1},
                                            {0, kFirstRowY - kRowStep * static_cast<float>(i)}, kRowSize, "social_row", "", 10);
        auto* avatar = ScreenBuild::Picture("Avatar", row->gameObject(), {0, 0.5f}, {80, 0}, {104, 104},
                                            LeaderboardAvatar::DefaultSprite);
        // The picture takes no raycasts, leaving presses on it to the row's button.
        avatar->raycastTarget = false;
        // 270 is half the width of 540, so with a centred pivot the name starts 160 from the row's
        // left edge, clear of the avatar, which ends at 132.
        auto* nameBox = ScreenBuild::Box("Name", row->gameObject(), {0, 0.5f}, {160 + 270, 0}, {540, 100});
        auto* name = ScreenBuild::Label(nameBox->gameObject(), "", 44, kInk, false);
        name->alignment = engine::TextAnchor::MiddleLeft;
        // Markup typed into a profile name is therefore drawn as it stands.
        name->supportRichText = false;
        screen->_profileButtons.emplace_back(row);
        screen->_profileNames.emplace_back(name);
        screen->_profileAvatars.emplace_back(avatar);
    }

    // One step below the last row and 10 more: -330 - 146 * 5 - 10 = -1070.
    const float toggleY = kFirstRowY - kRowStep * MaxProfiles - 10;
    auto* toggleRect = ScreenBuild::Box("FriendsPermission", p, {0.5f, 1}, {0, toggleY}, {kRowSize.x, 100});
    auto* box = ScreenBuild::Picture("Box", toggleRect->gameObject(), {0, 0.5f}, {50, 0}, {80, 80}, "social_tick_box");
    auto* tick = ScreenBuild::Picture("Tick", box->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64}, "social_tick");
    tick->raycastTarget = false;
    auto* permissionBox = ScreenBuild::Box("Label", toggleRect->gameObject(), {0, 0.5f}, {110 + 330, 0}, {660, 90});
    auto* permission = ScreenBuild::Label(permissionBox->gameObject(),
                                          LocalizationManager::GetLocalization("SocialLogin_Friends"), 36, kInk, false);
    permission->alignment = engine::TextAnchor::MiddleLeft;
    auto* toggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = tick;
    // Alpha 0 keeps this image invisible while it spans the whole toggle area, label included.
    toggleRect->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};

    auto* cancel = ScreenBuild::MakeButton("CancelButton", p, {0.5f, 0}, {-200, 110}, {360, 140}, "button_blue",
                                           LocalizationManager::GetLocalization("SocialLogin_Cancel"), 48);
    auto* fail = ScreenBuild::MakeButton("FailButton", p, {0.5f, 0}, {200, 110}, {360, 140}, "button_red",
                                         LocalizationManager::GetLocalization("SocialLogin_Fail"), 48);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.02f);

    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_friendsToggle = toggle;
    screen->_cancelButton = cancel;
    screen->_failButton = fail;
    root->SetActive(true);
    return root;
}

}  // namespace game
