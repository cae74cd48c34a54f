/*
 * Shows narrative lines and questions over a dimmed backdrop, with one current panel at a time. A
 * Show call picks the type's own panel, loaded from a template and cached, or for location calls
 * the shared one; ShowPanel then hides the previous panel, fades the backdrop in if needed and
 * shows the text. Lines advance by taps on the backdrop through `_tapAction`, page after page,
 * while questions end through an answer button. The steps are chained by callbacks that hold Refs
 * and check them before use. RegisterTemplates must have run before a type's own panel can load.
 */
#include "game/locations/NarrativeUI.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "engine/anim/Tweens.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/EAppEvent.h"
#include "game/core/LocalizationManager.h"
#include "game/locations/LocationNarrativeCharacterUI.h"
#include "game/locations/LocationNarrativeQuestionCharacterUI.h"
#include "game/locations/NarrativeController.h"
#include "game/locations/NarrativePortraits.h"
#include "game/locations/NarrativeQuestionButtonUI.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units (y up from the bottom).
constexpr engine::Vector2 kPortraitSize{440, 440};
constexpr engine::Vector2 kPortraitLeft{280, 830};
constexpr engine::Vector2 kPortraitRight{-280, 830};
constexpr engine::Vector2 kBubblePosition{0, 90};
constexpr engine::Vector2 kLineBubbleSize{1020, 500};
constexpr engine::Vector2 kQuestionBubbleSize{1020, 640};
constexpr engine::Vector2 kNameTagSize{380, 96};
constexpr int kMessageSize = 46;
constexpr int kNameSize = 44;
constexpr engine::Vector2 kAnswerSize{380, 124};
constexpr engine::Color kMessageColor{0.24f, 0.17f, 0.11f, 1};

std::string Trim(const std::string& text) {
    const char* spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// Pages are divided by '|': "a|b|c" has 2 bars and 3 pages. An empty text still counts as 1 page,
// and "a|" as 2, the second one empty.
int PageCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1; }

struct PanelLook {
    std::string bubble = "narrative_bubble";
    std::string nameTag = "narrative_name_tag";
};

struct AnswerSpec {
    ENarrativeAnswer answer;
    const char* name;
    float x;
    const char* sprite;
};

// YES and NO are 380 wide and centred at -230 and 230, so they cover -420 to -40 and 40 to 420 of
// the 940 wide box. LATER at 0 covers -190 to 190 and would overlap both, so it fits only where
// those two are hidden.
void BuildAnswers(NarrativeQuestionCharacterUI* panel, engine::GameObject* bubble) {
    auto* answers = ScreenBuild::Box("Answers", bubble, {0.5f, 0}, {0, 110}, {940, 140});
    auto* group = answers->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    for (const AnswerSpec& spec : {AnswerSpec{ENarrativeAnswer::YES, "AnswerYES", -230, "button_green"},
                                   AnswerSpec{ENarrativeAnswer::NO, "AnswerNO", 230, "button_orange"},
                                   AnswerSpec{ENarrativeAnswer::LATER, "AnswerLATER", 0, "button_blue"}}) {
        auto* button = ScreenBuild::MakeButton(spec.name, answers->gameObject(), {0.5f, 0.5f}, {spec.x, 0}, kAnswerSize,
                                               spec.sprite, "", 50);
        auto* ui = button->gameObject()->AddComponent<NarrativeQuestionButtonUI>();
        ui->_answer = spec.answer;
        ui->_button = engine::Ref<engine::Button>(button);
        ui->_buttonText = engine::Ref<engine::Text>(button->gameObject()->GetComponentInChildren<engine::Text>(true));
        panel->_buttons.emplace_back(ui);
        // LATER has no text of its own: the runner names only YES and NO.
        if (spec.answer == ENarrativeAnswer::LATER) button->gameObject()->SetActive(false);
    }
}

// Builds the whole tree under an inactive root, fills the panel's references and button list, and
// only then activates it, so the panel is not brought to life with half its fields empty. The
// final Deactivate leaves it switched off until ShowPanel initializes it.
template <class Panel>
Panel* BuildPanel(engine::GameObject* parent, const std::string& name, bool question, const PanelLook& look) {
    auto* root = ScreenBuild::Stretch(name, parent)->gameObject();
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* character = ScreenBuild::Stretch("Character", root);
    auto* portrait = ScreenBuild::Picture("Portrait", character->gameObject(), {0, 0}, kPortraitLeft, kPortraitSize, "");
    const engine::Vector2 bubbleSize = question ? kQuestionBubbleSize : kLineBubbleSize;
    auto* bubble = ScreenBuild::Box("Bubble", character->gameObject(), {0.5f, 0}, kBubblePosition, bubbleSize);
    bubble->set_pivot({0.5f, 0});
    auto* bubbleImage = ScreenBuild::Stretch("BubbleImage", bubble->gameObject());
    auto* bubblePicture = bubbleImage->gameObject()->AddComponent<engine::Image>();
    bubblePicture->sprite = look.bubble;
    bubblePicture->raycastTarget = false;
    auto* tag = ScreenBuild::Picture("NameTag", bubble->gameObject(), {0, 1}, {250, 0}, kNameTagSize, look.nameTag);
    auto* nameText = ScreenBuild::Label(tag->gameObject(), "", kNameSize, engine::Color::white());
    auto* message = ScreenBuild::Stretch("Message", bubble->gameObject());
    message->set_offsetMin({56, question ? 200.f : 44.f});
    message->set_offsetMax({-56, -70});
    auto* text = message->gameObject()->AddComponent<engine::Text>();
    text->fontSize = kMessageSize;
    text->color = kMessageColor;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->raycastTarget = false;

    auto* panel = root->AddComponent<Panel>();
    panel->_canvas = engine::Ref<engine::Canvas>(canvas);
    panel->_messageText = engine::Ref<engine::Text>(text);
    panel->_bubbleTransform = engine::Ref<engine::RectTransform>(bubble);
    panel->_bubbleImageTransform = engine::Ref<engine::RectTransform>(bubbleImage);
    panel->_bubbleTransformLeftPosition = kBubblePosition;
    panel->_bubbleTransformRightPosition = kBubblePosition;
    panel->_characterTransform = engine::Ref<engine::RectTransform>(character);
    panel->_nameText = engine::Ref<engine::Text>(nameText);
    panel->_characterImage = engine::Ref<engine::Image>(portrait);
    panel->_characterImageLeftPosition = kPortraitLeft;
    panel->_characterImageRightPosition = kPortraitRight;
    // A compile-time test, since a line panel has no `_canvasGroup` or `_buttons` for BuildAnswers
    // to fill.
    if constexpr (std::is_base_of_v<NarrativeQuestionCharacterUI, Panel>) BuildAnswers(panel, bubble->gameObject());
    root->SetActive(true);
    panel->Deactivate(true);
    return panel;
}

// A panel of Mars's own: his portrait and name fixed, the answers' texts its own.
template <class Panel>
engine::GameObject* BuildDogPanel(engine::GameObject* parent, ENarrativeType type, bool question) {
    PanelLook look;
    look.bubble = "narrative_bubble_dog";
    look.nameTag = "narrative_name_tag_dog";
    const std::string name = engine::EnumToString(type) + (question ? "Question" : "");
    Panel* panel = BuildPanel<Panel>(parent, name, question, look);
    panel->_characterType = type;
    panel->_character = ENarrativeCharacter::Mars;
    NarrativePortraits::Apply(panel->_characterImage.get(), type, 0);
    if constexpr (std::is_base_of_v<NarrativeQuestionCharacterUI, Panel>) {
        panel->SetButtonsText(ENarrativeAnswer::YES, ELocalizationItem::Yes);
        panel->SetButtonsText(ENarrativeAnswer::NO, ELocalizationItem::No);
    }
    return panel->gameObject();
}

// Kept among the runtime's singletons rather than in a static, so a new Runtime registers its own
// templates again.
struct TemplatesRegistered {
    bool done = false;
};

}  // namespace

// PlaceInScene and Build both call this; the flag makes the later call do nothing. Only factories
// are stored here: a panel is built when LoadPanel instantiates its path.
void NarrativeUI::RegisterTemplates(engine::Runtime& runtime) {
    auto& registered = runtime.Singletons().Get<TemplatesRegistered>();
    if (registered.done) return;
    registered.done = true;
    engine::Resources& resources = runtime.Assets();
    resources.RegisterPrefab(DogLinePath, [](engine::GameObject* parent) {
        return BuildDogPanel<NarrativeCharacterUIData>(parent, ENarrativeType::DogNotification, false);
    });
    resources.RegisterPrefab(DogQuestionPath, [](engine::GameObject* parent) {
        return BuildDogPanel<NarrativeQuestionCharacterUI>(parent, ENarrativeType::DogNotification, true);
    });
    resources.RegisterPrefab(SportLinePath, [](engine::GameObject* parent) {
        return BuildDogPanel<NarrativeCharacterUIData>(parent, ENarrativeType::Dog_Sport, false);
    });
    resources.RegisterPrefab(SportQuestionPath, [](engine::GameObject* parent) {
        return BuildDogPanel<NarrativeQuestionCharacterUI>(parent, ENarrativeType::Dog_Sport, true);
    });
}

NarrativeUI* NarrativeUI::PlaceInScene(engine::Scene& scene) {
    RegisterTemplates(engine::Runtime::Current());
    engine::GameObject* root = ScreenBuild::CanvasRoot("NarrativeUI", scene, SortOrder);
    NarrativeUI* overlay = Build(root);
    root->SetActive(true);
    return overlay;
}

NarrativeUI* NarrativeUI::Build(engine::GameObject* root) {
    RegisterTemplates(engine::Runtime::Current());
    auto* canvas = root->GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    auto* fade = ScreenBuild::Stretch("FadeButton", root)->gameObject();
    auto* fadeImage = fade->AddComponent<engine::Image>();
    fadeImage->color = engine::Color(0, 0, 0, 0);
    auto* fadeButton = fade->AddComponent<engine::Button>();
    fadeButton->transition = engine::Selectable::Transition::None;
    auto* runtimeRoot = ScreenBuild::Stretch("Narratives", root)->gameObject();
    auto* safeRoot = ScreenBuild::Stretch("SafeNarratives", root)->gameObject();
    safeRoot->AddComponent<engine::SafeArea>();
    auto* line = BuildPanel<LocationNarrativeCharacterUI>(runtimeRoot, "LocationNarrativeCharacter", false, {});
    auto* question = BuildPanel<LocationNarrativeQuestionCharacterUI>(runtimeRoot, "LocationNarrativeQuestionCharacter", true, {});

    auto* overlay = root->AddComponent<NarrativeUI>();
    overlay->_canvas = engine::Ref<engine::Canvas>(canvas);
    overlay->_fadeImage = engine::Ref<engine::Image>(fadeImage);
    overlay->_fadeButton = engine::Ref<engine::Button>(fadeButton);
    overlay->_runtimeRootNarratives = engine::Ref<engine::GameObject>(runtimeRoot);
    overlay->_safeAreaRootNarratives = engine::Ref<engine::GameObject>(safeRoot);
    overlay->_locationNarrativeCharacter = engine::Ref<LocationNarrativeCharacterUI>(line);
    overlay->_locationNarrativeQuestionCharacter = engine::Ref<LocationNarrativeQuestionCharacterUI>(question);
    // Types missing from these maps have no panel of their own: the location calls fall back to
    // the shared panels, the other Show calls warn and finish at once.
    overlay->_narrativesResources = {{ENarrativeType::DogNotification, DogLinePath}, {ENarrativeType::Dog_Sport, SportLinePath}};
    overlay->_questionNarrativesResources = {{ENarrativeType::DogNotification, DogQuestionPath},
                                             {ENarrativeType::Dog_Sport, SportQuestionPath}};
    engine::Ref<NarrativeUI> self(overlay);
    fadeButton->onClick.AddListener(overlay, [self] {
        if (auto* o = self.get()) o->OnFadeButtonClick();
    });
    canvas->set_enabled(false);
    return overlay;
}

void NarrativeUI::OnWake() {
    SceneComponentSingleton::OnWake();
    // A duplicate in the scene must not replace the overlay that the singleton holds.
    if (Instance() != this) return;
    INarrativeOverlay::SetCurrent(this);
}

void NarrativeUI::OnDestroyed() {
    // Read before ClearCurrent, after which the comparison could no longer succeed. The runner is
    // told last, and only if this overlay was the one in use.
    const bool current = INarrativeOverlay::Current() == this;
    INarrativeOverlay::ClearCurrent(this);
    if (_fadeImage) engine::Tweens::Kill(_fadeImage.get());
    SceneComponentSingleton::OnDestroyed();
    if (current && NarrativeController::HasInstance())
        if (auto* runner = NarrativeController::Instance()) runner->OnOverlayGone();
}

// Returns the cached panel of the type or makes it from its template. Null means that the type has
// no path, the prefab is not registered, or the made object has no such component; the callers
// decide what happens instead. A failed load is not cached, so it is tried again at the next call,
// but logged once per path.
template <class Panel>
Panel* NarrativeUI::LoadPanel(ENarrativeType type, std::map<ENarrativeType, engine::Ref<Panel>>& cache,
                              const std::map<ENarrativeType, std::string>& paths) {
    if (auto found = cache.find(type); found != cache.end()) {
        if (Panel* panel = found->second.get()) return panel;
        // The Ref is empty once the panel was destroyed; the entry goes and a new panel is made.
        cache.erase(found);
    }
    auto path = paths.find(type);
    if (path == paths.end()) return nullptr;
    engine::Resources& resources = engine::Runtime::Current().Assets();
    // The template decides its parent; it is made under the plain root and moved when it asks for
    // the safe area.
    engine::GameObject* made = resources.HasPrefab(path->second)
                                   ? resources.Instantiate(path->second, _runtimeRootNarratives.get())
                                   : nullptr;
    Panel* panel = made ? made->GetComponent<Panel>() : nullptr;
    if (!panel) {
        if (std::find(_failedPaths.begin(), _failedPaths.end(), path->second) == _failedPaths.end()) {
            _failedPaths.push_back(path->second);
            engine::Log::Error("NarrativeUI -> GetNarrative -> the panel '{0}' did not load; the shared panel shows '{1}'",
                               path->second, engine::EnumToString(type));
        }
        if (made) engine::GameObject::Destroy(made);
        return nullptr;
    }
    if (panel->UseSafeArea() && _safeAreaRootNarratives) made->transform()->SetParent(_safeAreaRootNarratives->transform(), false);
    cache[type] = engine::Ref<Panel>(panel);
    return panel;
}

NarrativeCharacterUIData* NarrativeUI::GetNarrative(ENarrativeType type) {
    return LoadPanel<NarrativeCharacterUIData>(type, _narratives, _narrativesResources);
}

NarrativeQuestionCharacterUI* NarrativeUI::GetQuestionNarrative(ENarrativeType type) {
    return LoadPanel<NarrativeQuestionCharacterUI>(type, _questionNarratives, _questionNarrativesResources);
}

NarrativeUIData* NarrativeUI::CurrentPanel() const { return _currentShowUIData.get(); }

bool NarrativeUI::IsOpen() const { return _canvas && _canvas->enabled(); }

bool NarrativeUI::IsTyping() const {
    NarrativeUIData* panel = _currentShowUIData.get();
    // The wait for the backdrop counts as typing, as the text has not begun to appear.
    return panel && (_fading || panel->IsAnimating());
}

std::vector<std::string> NarrativeUI::VisibleAnswers() const {
    std::vector<std::string> names;
    auto* question = dynamic_cast<NarrativeQuestionCharacterUI*>(_currentShowUIData.get());
    if (!question || !_question) return names;
    for (ENarrativeAnswer answer : question->VisibleAnswers()) names.push_back(engine::EnumToString(answer));
    return names;
}

void NarrativeUI::Open(bool sendEvent) {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    if (sendEvent) AppEventsController::LogAction(EAppEvent::Narrative_Enable);
}

// Closes the canvas and forgets the page state; the current panel and the backdrop's alpha are
// left to HideCurrentCharacter.
void NarrativeUI::HideNarrativeUI(bool sendEvent) {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
    _pageText.clear();
    _page = _pages = 0;
    _question = false;
    if (sendEvent) AppEventsController::LogAction(EAppEvent::Narrative_Disable);
}

// Shows a line on the type's own panel or, failing that, on the shared one, which has to be
// dressed for the character first. That work sits in `go`, to run once the panel is free.
void NarrativeUI::ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem key,
                                        const std::string& text, int locationIndex, Action callback, bool sendEvent,
                                        ENarrativeShowSide side) {
    NarrativeCharacterUIData* panel = GetNarrative(type);
    LocationNarrativeCharacterUI* shared = panel ? nullptr : _locationNarrativeCharacter.get();
    if (!panel) panel = shared;
    engine::Ref<NarrativeUI> self(this);
    engine::Ref<NarrativeCharacterUIData> panelRef(panel);
    engine::Ref<LocationNarrativeCharacterUI> sharedRef(shared);
    Action go = [self, panelRef, sharedRef, type, character, key, text, locationIndex, callback, sendEvent, side] {
        auto* overlay = self.get();
        if (!overlay) return;
        if (auto* s = sharedRef.get()) s->SetCharacter(type, character, locationIndex);
        overlay->_question = false;
        overlay->_page = 0;
        overlay->_pages = PageCount(text);
        overlay->ShowPage(panelRef.get(), key, text, callback, sendEvent, side);
    };
    // The panel is still in use for the last line. Hiding it first keeps SetCharacter from
    // changing the face in view, and clears the current panel, so ShowPanel plays a full entrance
    // rather than a text update. With another panel current, ShowPanel does the hiding.
    if (panel && panel == _currentShowUIData.get())
        HideCurrentCharacter(false, go);
    else
        go();
}

// Uses only the type's own panel. Unlike the location call it does not hide a current panel first,
// so a second line of the same character type replaces the text in place.
void NarrativeUI::ShowNarrative(ENarrativeType type, ELocalizationItem key, const std::string& text, Action callback,
                                bool sendEvent, ENarrativeShowSide side) {
    NarrativeCharacterUIData* panel = GetNarrative(type);
    _question = false;
    _page = 0;
    _pages = PageCount(text);
    ShowPage(panel, key, text, std::move(callback), sendEvent, side);
}

// Shows the first page of `text` and leaves the rest to the next tap, which calls this again.
// "Hi|Bye" shows "Hi", keeps "Bye" in `tap`, then shows "Bye" with no bar left, so the tap after
// it ends the line. Each call wraps the callback it was given: after two pages the last tap runs
// the caller's callback once, followed by two end events that match the two start events.
void NarrativeUI::ShowPage(NarrativeUIData* panel, ELocalizationItem key, const std::string& text, Action callback,
                           bool sendEvent, ENarrativeShowSide side) {
    // Drops the previous tap action; the new one is set only after the panel has been given its
    // text, so a tap in between cannot skip a page.
    SetFadeButtonCallback({});
    Open(sendEvent);
    AnalyticsController::TrackNarrativeShown(key, true, EAnalyticsFlags::AppMetrica);
    Action extended = [callback, key] {
        if (callback) callback();
        AnalyticsController::TrackNarrativeShown(key, false, EAnalyticsFlags::AppMetrica);
    };
    // The caller waits for its callback, so a line that cannot be shown counts as finished at
    // once.
    if (!panel) {
        engine::Log::Warning("NarrativeUI -> ShowLocationNarrative -> no panel for '{0}'", engine::EnumToString(key));
        extended();
        return;
    }
    const size_t cut = text.find('|');
    const std::string page = Trim(cut == std::string::npos ? text : text.substr(0, cut));
    const std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    ++_page;
    _pageText = page;
    engine::Ref<NarrativeUI> self(this);
    engine::Ref<NarrativeUIData> panelRef(panel);
    Action tap = extended;
    if (cut != std::string::npos) {
        tap = [self, panelRef, key, rest, extended, sendEvent, side] {
            if (auto* overlay = self.get()) overlay->ShowPage(panelRef.get(), key, rest, extended, sendEvent, side);
        };
    }
    ShowPanel(panel, page, side, [self, tap] {
        if (auto* overlay = self.get()) overlay->SetFadeButtonCallback(tap);
    });
}

// Asks a question on one page: unlike a line, the text is not split at '|'. The two answer texts
// reach only the shared panel; an own panel keeps the ones from its template.
void NarrativeUI::ShowQuestionLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem key,
                                                const std::string& text, int locationIndex, ELocalizationItem yesAnswer,
                                                ELocalizationItem noAnswer, AnswerAction callback, bool sendEvent,
                                                ENarrativeShowSide side) {
    NarrativeQuestionCharacterUI* panel = GetQuestionNarrative(type);
    LocationNarrativeQuestionCharacterUI* shared = panel ? nullptr : _locationNarrativeQuestionCharacter.get();
    if (!panel) panel = shared;
    engine::Ref<NarrativeUI> self(this);
    engine::Ref<NarrativeQuestionCharacterUI> panelRef(panel);
    engine::Ref<LocationNarrativeQuestionCharacterUI> sharedRef(shared);
    Action go = [self, panelRef, sharedRef, type, character, key, text, locationIndex, yesAnswer, noAnswer, callback,
                 sendEvent, side] {
        auto* overlay = self.get();
        if (!overlay) return;
        if (auto* s = sharedRef.get()) {
            s->SetCharacter(type, character, locationIndex);
            s->SetButtonsText(ENarrativeAnswer::YES, yesAnswer);
            s->SetButtonsText(ENarrativeAnswer::NO, noAnswer);
        }
        overlay->SetFadeButtonCallback({});
        overlay->Open(sendEvent);
        NarrativeQuestionCharacterUI* shown = panelRef.get();
        if (!shown) {
            engine::Log::Warning("NarrativeUI -> ShowQuestionLocationNarrative -> no panel for '{0}'", engine::EnumToString(key));
            if (callback) callback(ENarrativeAnswer::NO);
            return;
        }
        const std::string page = Trim(text);
        overlay->_question = true;
        overlay->_page = 1;
        overlay->_pages = 1;
        overlay->_pageText = page;
        shown->SetCallback(callback);
        // No tap action is left for the backdrop, so a tap cannot get past the question; the
        // answer goes through the callback set on the panel.
        overlay->ShowPanel(shown, page, side, [self] {
            if (auto* o = self.get()) o->SetFadeButtonCallback({});
        });
    };
    if (panel && panel == _currentShowUIData.get())
        HideCurrentCharacter(false, go);
    else
        go();
}

void NarrativeUI::ShowQuestionNarrative(ENarrativeType type, ELocalizationItem key, const std::string& text,
                                        AnswerAction callback, bool sendEvent, ENarrativeShowSide side) {
    NarrativeQuestionCharacterUI* panel = GetQuestionNarrative(type);
    SetFadeButtonCallback({});
    Open(sendEvent);
    if (!panel) {
        engine::Log::Warning("NarrativeUI -> ShowQuestionNarrative -> no panel for '{0}'", engine::EnumToString(key));
        if (callback) callback(ENarrativeAnswer::NO);
        return;
    }
    _question = true;
    _page = _pages = 1;
    _pageText = Trim(text);
    panel->SetCallback(std::move(callback));
    ShowPanel(panel, _pageText, side, {});
}

// Makes `panel`, which must not be null, the current one and shows `text` on it. `continuation`
// runs right after the call of the panel's Show, which may still be typing.
void NarrativeUI::ShowPanel(NarrativeUIData* panel, const std::string& text, ENarrativeShowSide side, Action continuation) {
    NarrativeUIData* current = _currentShowUIData.get();
    // The same character speaks on: the text changes without a hide or a new entrance, as for page
    // 2 of a line.
    const bool justUpdate = current && current->CharacterType() == panel->CharacterType();
    if (!justUpdate && current) {
        if (current == panel) {
            engine::Ref<NarrativeUI> self(this);
            engine::Ref<NarrativeUIData> panelRef(panel);
            HideCurrentCharacter(false, [self, panelRef, text, side, continuation] {
                auto* overlay = self.get();
                if (overlay && panelRef) overlay->ShowPanel(panelRef.get(), text, side, continuation);
            });
            return;
        }
        // Not waited for: the old panel goes out while the new one comes in. The call also clears
        // `_currentShowUIData` and `_fading`, so it has to come before they are set below.
        HideCurrentCharacter(false, {});
    }
    for (auto& [type, other] : _narratives)
        if (other && other.get() != panel) other->Deactivate(true);
    panel->Initialize(side, justUpdate);
    _currentShowUIData = engine::Ref<NarrativeUIData>(panel);
    // Taps are off until `appear`, which turns them on just before the text starts.
    if (auto* button = _fadeButton.get()) button->set_interactable(false);
    engine::Ref<NarrativeUI> self(this);
    engine::Ref<NarrativeUIData> panelRef(panel);
    Action appear = [self, panelRef, text, justUpdate, continuation] {
        auto* overlay = self.get();
        if (!overlay) return;
        overlay->_fading = false;
        if (auto* button = overlay->_fadeButton.get()) button->set_interactable(true);
        if (auto* p = panelRef.get()) p->Show(text, justUpdate);
        if (continuation) continuation();
    };
    engine::Image* fade = _fadeImage.get();
    // Killing a hide's fade runs what waited for it, through OnKill; killing a show's fade drops
    // its `appear`, so an overtaken text does not turn up late.
    if (fade) engine::Tweens::Kill(fade);
    // A backdrop already dark from the line before needs no fade, and the text starts within this
    // call.
    if (fade && fade->color.a < OpenAlpha) {
        _fading = true;
        FadeBackdrop(_fadeValue, appear, false);
    } else {
        appear();
    }
}

// Takes the backdrop to `alpha` and then runs `then`, at once when there is no image.
// `evenWhenCut` decides about a fade killed halfway: a show passes false and its text is dropped,
// a hide passes true, as its caller waits.
void NarrativeUI::FadeBackdrop(float alpha, Action then, bool evenWhenCut) {
    engine::Image* fade = _fadeImage.get();
    if (!fade) {
        if (then) then();
        return;
    }
    engine::Ref<engine::Image> ref(fade);
    engine::Tween tween = engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                               [ref](float a) {
                                                   if (auto* image = ref.get()) image->color.a = a;
                                               },
                                               alpha, _fadeTime, fade);
    if (!evenWhenCut) {
        tween.OnComplete(std::move(then));
        return;
    }
    // A hide's fade that another fade cuts short still lets whoever waits for it go on.
    auto once = std::make_shared<Action>(std::move(then));
    // The holder is emptied before the run, so `then` runs at most once even if it kills tweens
    // itself or the hook fires again.
    tween.OnKill([once] {
        Action run = std::move(*once);
        *once = {};
        if (run) run();
    });
}

// Takes the current panel off and then runs `callback`, in up to three steps: the panel's own
// hide, the backdrop's fade if `fadeOut` is set, and Deactivate. Without a panel the first and
// last fall away. If the overlay is gone when the panel's hide ends, the callback is not run.
void NarrativeUI::HideCurrentCharacter(bool fadeOut, Action callback) {
    engine::Ref<NarrativeUIData> panel = _currentShowUIData;
    // Cleared before the hide starts: the callback may show a new panel, and clearing later would
    // wipe that one.
    _currentShowUIData = {};
    _fading = false;
    engine::Ref<NarrativeUI> self(this);
    if (panel) {
        panel->Hide([self, panel, fadeOut, callback] {
            auto* overlay = self.get();
            if (!overlay) return;
            if (fadeOut) {
                if (overlay->_fadeImage) engine::Tweens::Kill(overlay->_fadeImage.get());
                overlay->FadeBackdrop(
                    0,
                    [panel, callback] {
                        if (auto* p = panel.get()) p->Deactivate(true);
                        if (callback) callback();
                    },
                    true);
                return;
            }
            // Deactivate goes before the callback, which may show this same panel again, as in
            // ShowLocationNarrative; the other way round the new line would be switched off.
            if (auto* p = panel.get()) p->Deactivate(true);
            if (callback) callback();
        });
        return;
    }
    if (fadeOut) {
        if (_fadeImage) engine::Tweens::Kill(_fadeImage.get());
        FadeBackdrop(0, std::move(callback), true);
        return;
    }
    if (callback) callback();
}

// The panel gets the tap first, with the tap action handed over as a callback for it to run; with
// no panel the action runs directly.
void NarrativeUI::OnFadeButtonClick() {
    engine::Ref<NarrativeUI> self(this);
    if (NarrativeUIData* panel = _currentShowUIData.get()) {
        panel->OnClick([self] {
            if (auto* overlay = self.get()) overlay->RunTapAction();
        });
        return;
    }
    RunTapAction();
}

// The action is taken out before it runs. It may show the next page and so lead to a new tap
// action, which clearing afterwards would erase; a further tap meanwhile finds nothing to run.
void NarrativeUI::RunTapAction() {
    Action action = std::move(_tapAction);
    _tapAction = {};
    if (action) action();
}

}  // namespace game
