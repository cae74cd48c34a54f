/*
 * Shows the popup that closes a finished location and, on a tap, moves the game to the next one.
 * The static entry takes the instance the scene holds; if that is a wrapper, the call goes on to
 * the loaded real popup, which sets picture and name before the base class opens it. The button
 * handler then advances the location data, asks for the next location and hides the popup, with
 * _acted limiting this to one run per show. BuildTemplate creates the object tree and fills the
 * fields these steps read.
 */
#include "game/screens/UILocationEndScreen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradesManager.h"
#include "game/screens/EScreenId.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{940, 1180};
constexpr float kPanelHiddenY = -1900;
constexpr engine::Vector2 kPictureSize{700, 560};
constexpr engine::Color kDark{0.30f, 0.22f, 0.15f, 1};
constexpr int kPictures = LocationDataController::LastLocation;

}  // namespace

void UILocationEndScreen::Show(int locationId) {
    UILocationEndScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UILocationEndScreen -> Show -> no location end popup in the scene");
        return;
    }
    screen->ShowFor(locationId);
}

// Runs on two kinds of object: a wrapper loads the real popup and calls this again on it, and the
// real one does the work below. So _locationId is set on the real popup, not on the wrapper.
void UILocationEndScreen::ShowFor(int locationId) {
    if (IsResourcesWrapper()) {
        UILocationEndScreen* real = Load();
        // A load that gives back another wrapper counts as a failure; forwarding to it would enter
        // this same branch again and could recurse without end.
        if (!real || real->IsResourcesWrapper()) {
            engine::Log::Error("UILocationEndScreen -> Show -> the popup did not load");
            return;
        }
        real->ShowFor(locationId);
        return;
    }
    _locationId = locationId;
    // Location numbers start at 1 and the list at 0, so location 3 turns on index 2, built from
    // loc_end_3, and turns the rest off. A number outside the list leaves no picture on.
    for (size_t i = 0; i < _locImages.size(); ++i)
        if (auto* picture = _locImages[i].get()) picture->SetActive(static_cast<int>(i) == locationId - 1);
    // For finished location 3 the key is asked for 4, the place ahead. BuildTemplate leaves this
    // label empty, so the text has to be set here.
    if (auto* name = _localizeLocNameText.get())
        name->text = LocalizationManager::GetLocalization(LocationItem::NameLocalizationKeyByIndex(locationId + 1),
                                                          ELocalizationGroup::Locations);
    // Opening comes last, so the popup appears with its picture and name already in place.
    IResourcesPopupScreen::Show(true, false);
}

void UILocationEndScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    if (auto* button = _openButton.get()) {
        engine::Ref<UILocationEndScreen> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* screen = self.get()) screen->OnButtonClick();
        });
    }
}

void UILocationEndScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // The same popup object can be shown again, so the tap guard is reset for each show.
    _acted = false;
    ReportShow(EScreenId::Location, "");
}

void UILocationEndScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::Location);
    IResourcesPopupScreen::OnAfterHide();
}

void UILocationEndScreen::OnButtonClick() {
    // A hiding popup still takes taps until its hide ends: it moves the game on once per show,
    // and only while it is open, or a second tap would skip a location.
    if (ScreenState() != EScreenState::OPEN || _acted) {
        engine::Log::Info("UILocationEndScreen -> OnButtonClick -> ignored, state = '{0}'",
                          engine::EnumToString(ScreenState()));
        return;
    }
    _acted = true;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    // The number advances before LoadNextLocation, so that the restart finds the next location as
    // the current one.
    if (LocationDataController* locations = GameDataController::LocationDataController())
        locations->IncLocation();
    LocationUpgradesManager::LoadNextLocation();
    Hide(true, false);
}

void UILocationEndScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    // Stays 0 until ShowFor has run on this object.
    entry["location"] = _locationId;
}

engine::GameObject* UILocationEndScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UILocationEndScreen", parent, kPanelSize, "panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -80}, {880, 150}, "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("LOCATION_END_TITLE"), 60,
                       engine::Color::white());
    auto* pictures = ScreenBuild::Box("Pictures", p, {0.5f, 1}, {0, -470}, kPictureSize);
    std::vector<engine::Ref<engine::GameObject>> images;
    // The pictures lie on top of one another in one box, inactive, and ShowFor turns one on.
    // Adding them in number order is what makes its "number minus one" lookup hold.
    for (int n = 1; n <= kPictures; ++n) {
        auto* picture = ScreenBuild::Picture("Location" + std::to_string(n), pictures->gameObject(), {0.5f, 0.5f}, {0, 0},
                                             kPictureSize, "loc_end_" + std::to_string(n));
        picture->raycastTarget = false;
        picture->gameObject()->SetActive(false);
        images.emplace_back(picture->gameObject());
    }
    auto* next = ScreenBuild::Box("NextCaption", p, {0.5f, 0}, {0, 360}, {860, 60});
    ScreenBuild::Label(next->gameObject(), LocalizationManager::GetLocalization("LOCATION_END_NEXT"), 40, kDark, false);
    auto* nameBox = ScreenBuild::Box("NextName", p, {0.5f, 0}, {0, 290}, {860, 80});
    auto* name = ScreenBuild::Label(nameBox->gameObject(), "", 56, kDark);
    auto* open = ScreenBuild::MakeButton("OpenButton", p, {0.5f, 0}, {0, 140}, {460, 150}, "button_green",
                                         LocalizationManager::GetLocalization("LOCATION_END_BUTTON"), 54);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.02f);

    auto* screen = root->AddComponent<UILocationEndScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_openButton = engine::Ref<engine::Button>(open);
    screen->_localizeLocNameText = engine::Ref<engine::Text>(name);
    screen->_locImages = std::move(images);
    // Activated after the fields are filled, because OnStarted reads _openButton to attach the tap
    // handler.
    root->SetActive(true);
    return root;
}

}  // namespace game
