#pragma once
// The dialogue overlay of the game scene, above screens and popups and under the fade: a dimming
// backdrop that is one large tap target, on which one speaker panel at a time appears. A line's text
// is cut into pages at every "|"; a tap first completes the running animation, the next goes on.
// Types with a panel of their own (Mars's) load it from a resource path on first use and keep it;
// every other type uses the two shared location panels. Posts Narrative_Enable at every page and
// question shown, Narrative_Disable when closed with the event; reports shown and closed lines.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/INarrativeOverlay.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class NarrativeUIData;
class NarrativeCharacterUIData;
class NarrativeQuestionCharacterUI;
class LocationNarrativeCharacterUI;
class LocationNarrativeQuestionCharacterUI;

class NarrativeUI : public SceneComponentSingleton<NarrativeUI>, public INarrativeOverlay {
public:
    static constexpr int SortOrder = 700;
    static constexpr float OpenAlpha = 0.95f;
    // The dedicated panels' templates, by resource path.
    static constexpr const char* DogLinePath = "Narratives/DogNotification";
    static constexpr const char* DogQuestionPath = "Narratives/DogNotificationQuestion";
    static constexpr const char* SportLinePath = "Narratives/Dog_Sport";
    static constexpr const char* SportQuestionPath = "Narratives/Dog_SportQuestion";

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _fadeImage;
    engine::Ref<engine::Button> _fadeButton;
    engine::Ref<engine::GameObject> _runtimeRootNarratives;
    engine::Ref<engine::GameObject> _safeAreaRootNarratives;
    std::map<ENarrativeType, engine::Ref<NarrativeCharacterUIData>> _narratives;
    std::map<ENarrativeType, engine::Ref<NarrativeQuestionCharacterUI>> _questionNarratives;
    engine::Ref<LocationNarrativeCharacterUI> _locationNarrativeCharacter;
    engine::Ref<LocationNarrativeQuestionCharacterUI> _locationNarrativeQuestionCharacter;
    std::map<ENarrativeType, std::string> _narrativesResources;
    std::map<ENarrativeType, std::string> _questionNarrativesResources;
    float _fadeTime = 0.5f;
    float _fadeValue = 0.8f;
    engine::Ref<NarrativeUIData> _currentShowUIData;

    void ShowLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizationKey,
                               const std::string& localizedText, int locationIndex, Action callback, bool sendEvent,
                               ENarrativeShowSide showSide) override;
    void ShowQuestionLocationNarrative(ENarrativeType type, ENarrativeCharacter character, ELocalizationItem localizationKey,
                                       const std::string& localizedText, int locationIndex, ELocalizationItem yesAnswer,
                                       ELocalizationItem noAnswer, AnswerAction callback, bool sendEvent,
                                       ENarrativeShowSide showSide) override;
    void HideCurrentCharacter(bool fadeOut, Action callback) override;
    void HideNarrativeUI(bool sendEvent) override;
    void DropTapAction() override { _tapAction = {}; }
    // A type's dedicated panel only, without the shared panels' portrait or answer texts.
    void ShowNarrative(ENarrativeType type, ELocalizationItem localizationKey, const std::string& localizedText,
                       Action callback, bool sendEvent, ENarrativeShowSide showSide);
    void ShowQuestionNarrative(ENarrativeType type, ELocalizationItem localizationKey, const std::string& localizedText,
                               AnswerAction callback, bool sendEvent, ENarrativeShowSide showSide);

    NarrativeCharacterUIData* GetNarrative(ENarrativeType type);
    NarrativeQuestionCharacterUI* GetQuestionNarrative(ENarrativeType type);

    // The backdrop's tap.
    void OnFadeButtonClick();

    // What the dump and scripts read.
    bool IsOpen() const;
    NarrativeUIData* CurrentPanel() const;
    const std::string& PageText() const { return _pageText; }
    int Page() const { return _page; }
    int Pages() const { return _pages; }
    bool IsQuestion() const { return _question; }
    // The page is still appearing or typing (a tap now completes it).
    bool IsTyping() const;
    std::vector<std::string> VisibleAnswers() const;

    void OnWake() override;
    void OnDestroyed() override;

    // The overlay with its shared panels, a root canvas of `scene`.
    static NarrativeUI* PlaceInScene(engine::Scene& scene);
    // The same under `parent` (tests).
    static NarrativeUI* Build(engine::GameObject* parent);
    // Mars's dedicated panels at their paths, once per runtime.
    static void RegisterTemplates(engine::Runtime& runtime);

private:
    void ShowPage(NarrativeUIData* panel, ELocalizationItem key, const std::string& text, Action callback, bool sendEvent,
                  ENarrativeShowSide side);
    void ShowPanel(NarrativeUIData* panel, const std::string& text, ENarrativeShowSide side, Action continuation);
    void Open(bool sendEvent);
    void FadeBackdrop(float alpha, Action then, bool evenWhenCut);
    void SetFadeButtonCallback(Action action) { _tapAction = std::move(action); }
    void RunTapAction();
    template <class Panel>
    Panel* LoadPanel(ENarrativeType type, std::map<ENarrativeType, engine::Ref<Panel>>& cache,
                     const std::map<ENarrativeType, std::string>& paths);

    Action _tapAction;
    std::string _pageText;
    int _page = 0;
    int _pages = 0;
    bool _question = false;
    bool _fading = false;
    std::vector<std::string> _failedPaths;
};

}  // namespace game
