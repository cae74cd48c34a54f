/*
 * Builds and runs a speech bubble on a canvas of its own, whose enabled flag is the one record of
 * whether the bubble is open. Show marks the tapped cell, then queues a scale-in and a typing
 * tween on one shared sequence; Hide shrinks the panel through the same sequence or cuts it off at
 * once. The remembered cell and the event subscription are set in Show and dropped in Hide, so the
 * two must stay paired. Both kill the old sequence before queuing steps, since a leftover shrink
 * would switch the canvas off under a new remark.
 */
#include "game/locations/LocationUpgradeObjectNarrative.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/locations/UpgradeItemCell.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr engine::Vector2 kBubbleSize{520, 220};
constexpr int kTextSize = 42;
constexpr engine::Color kTextColor{0.24f, 0.17f, 0.11f, 1};

// Cuts blanks at both ends and keeps inner ones, so " a b " gives "a b". Text made only of blanks
// has no first letter and returns empty before the length is worked out.
std::string Trim(const std::string& text) {
    const char* spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

}  // namespace

LocationUpgradeObjectNarrative* LocationUpgradeObjectNarrative::PlaceInScene(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("LocationUpgradeObjectNarrative", scene, SortOrder);
    auto* canvas = root->GetComponent<engine::Canvas>();
    auto* area = ScreenBuild::Stretch("Area", root);
    auto* panel = ScreenBuild::Box("Bubble", area->gameObject(), {0.5f, 0.5f}, {0, 0}, kBubbleSize);
    auto* image = ScreenBuild::Stretch("Image", panel->gameObject());
    auto* picture = image->gameObject()->AddComponent<engine::Image>();
    picture->sprite = "back_bubble";
    // Neither the picture nor the text takes pointer hits, so the bubble does not block taps on
    // what lies under it.
    picture->raycastTarget = false;
    auto* textRect = ScreenBuild::Stretch("Text", panel->gameObject());
    // Insets of 30 at the sides and 24 above and below leave the text 460 by 172 of the 520 by 220
    // bubble.
    textRect->set_offsetMin({30, 24});
    textRect->set_offsetMax({-30, -24});
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->fontSize = kTextSize;
    text->color = kTextColor;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    auto* bubble = root->AddComponent<LocationUpgradeObjectNarrative>();
    bubble->_canvas = engine::Ref<engine::Canvas>(canvas);
    bubble->_rectTransform = engine::Ref<engine::RectTransform>(area);
    bubble->_panelTransform = engine::Ref<engine::RectTransform>(panel);
    bubble->_imageTransform = engine::Ref<engine::RectTransform>(image);
    bubble->_text = engine::Ref<engine::Text>(text);
    // The canvas goes off while the root goes active, so IsOpen reports false until the first
    // Show.
    canvas->set_enabled(false);
    root->SetActive(true);
    return bubble;
}

bool LocationUpgradeObjectNarrative::IsOpen() const { return _canvas && _canvas->enabled(); }

UpgradeItemCell* LocationUpgradeObjectNarrative::LastUpgradeItem() const { return _lastUpgradeItem.get(); }

// Hands out the current sequence, or a new one when there is none or the last is no longer active.
// A new one is paused so that the caller can append every step before calling Play.
engine::Sequence& LocationUpgradeObjectNarrative::Sequence() {
    if (_sequence.IsNull() || !_sequence.IsActive()) {
        _sequence = engine::Tweens::NewSequence();
        _sequence.SetTarget(this);
        _sequence.Pause();
    }
    return _sequence;
}

void LocationUpgradeObjectNarrative::ResetSequence() {
    if (!_sequence.IsNull()) _sequence.Kill();
    _sequence = {};
}

void LocationUpgradeObjectNarrative::Show(UpgradeItemCell* upgradeItemCell, EUpgradeState upgradeState,
                                          engine::Vector3 pivotPosition, UpgradeCellRaycaster::Position position) {
    // A second call for the cell that already has the bubble changes nothing. A null cell never
    // counts as a repeat.
    if (upgradeItemCell && upgradeItemCell == _lastUpgradeItem.get()) return;
    if (UpgradeItemCell* previous = _lastUpgradeItem.get()) {
        previous->PlayInteractive(false);
        _lastUpgradeItem = {};
    }
    const std::string key;
    const std::string text = LocalizationManager::GetLocalization(key, ELocalizationGroup::BackNarrative);
    // Leaves before analytics, the subscription and the canvas are touched.
    if (text.empty() || text == key) return;
    AnalyticsController::TrackBackNarrativeUsed(upgradeItemCell ? upgradeItemCell->UpgradeId() : EUpgradeItem::None, upgradeState,
                                                EAnalyticsFlags::AppMetrica);
    // Show can run while the bubble is still open for another cell, so the old subscription goes
    // first and the handler is not added twice.
    AppEventsController::onHappenedSceneAction().Remove(this);
    AppEventsController::onHappenedSceneAction().Add(this, &LocationUpgradeObjectNarrative::OnGameEventHandler);
    _lastUpgradeItem = engine::Ref<UpgradeItemCell>(upgradeItemCell);
    if (upgradeItemCell) upgradeItemCell->PlayInteractive(true);
    engine::Text* label = _text.get();
    if (label) label->text.clear();
    ResetSequence();
    engine::RectTransform* panel = _panelTransform.get();
    // The panel shrinks to nothing before the canvas comes on; otherwise the bubble could flash at
    // full size ahead of the scale-in.
    if (panel) panel->set_localScale({0, 0, 1});
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    engine::Sequence& sequence = Sequence();
    if (panel) sequence.Append(engine::Tweens::Scale(panel, 1.f, ScaleTime));
    SetPosition(pivotPosition, position);
    // One remark, at random.
    std::vector<std::string> parts;
    // Cuts the text at each bar and trims the parts: "One | Two" gives "One" and "Two". Text
    // without a bar gives one part, so the list is never empty when the pick is made.
    for (size_t start = 0;;) {
        const size_t cut = text.find('|', start);
        parts.push_back(Trim(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start)));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // The pick is used as an index, so this relies on Range leaving out its upper bound.
    const int pick = engine::Runtime::Current().Rand().Range(0, static_cast<int>(parts.size()));
    _remark = parts[static_cast<size_t>(pick)];
    engine::Log::Info("LocationUpgradeObjectNarrative -> Show -> object = '{0}' state = '{1}'",
                      upgradeItemCell && upgradeItemCell->gameObject() ? upgradeItemCell->gameObject()->name() : std::string(),
                      engine::EnumToString(upgradeState));
    if (label) {
        engine::Ref<engine::Text> ref(label);
        const std::string remark = _remark;
        const size_t length = remark.size();
        // Typing follows the scale-in because it is appended after it. The tween runs from 0 to 1
        // in _speedText seconds whatever the length, so a long remark types faster than a short
        // one. The lambda holds its own copy of the remark and a Ref to the label, which may be
        // gone by then.
        sequence.Append(engine::Tweens::To<float>([] { return 0.f; },
                                                  [ref, remark, length](float t) {
                                                      auto* l = ref.get();
                                                      if (!l) return;
                                                      // The share typed so far becomes a byte count: 10
                                                      // bytes at t = 0.25 give 2. If byte 2 is the middle
                                                      // of a letter, the loop below moves on to the next
                                                      // letter's start or the end.
                                                      size_t n = static_cast<size_t>(t * static_cast<float>(length));
                                                      // Whole UTF-8 letters only.
                                                      while (n < length && (static_cast<unsigned char>(remark[n]) & 0xC0) == 0x80) ++n;
                                                      l->text = remark.substr(0, n);
                                                  },
                                                  1.f, _speedText)
                            .SetEase(engine::Ease::Linear)
                            .SetTarget(label));
    }
    sequence.Play();
}

// Puts the panel's pivot on the tapped point and turns the picture to suit the side. Only the
// image is mirrored, as a negative scale on the panel would mirror the text too.
void LocationUpgradeObjectNarrative::SetPosition(engine::Vector3 pivotPosition, UpgradeCellRaycaster::Position position) {
    engine::RectTransform* panel = _panelTransform.get();
    engine::RectTransform* image = _imageTransform.get();
    using P = UpgradeCellRaycaster::Position;
    struct Place {
        engine::Vector2 pivot;
        engine::Vector2 scale;
    };
    std::optional<Place> place;
    switch (position) {
        // Pivot (0, 0) puts the panel's lower left corner on the point, so the bubble spreads up
        // and to the right, with the picture flipped sideways. The other cases mirror this one.
        case P::TOP_LEFT: place = Place{{0, 0}, {-1, 1}}; break;
        case P::TOP_RIGHT: place = Place{{1, 0}, {1, 1}}; break;
        case P::BOTTOM_LEFT: place = Place{{0, 1}, {-1, -1}}; break;
        case P::BOTTOM_RIGHT: place = Place{{1, 1}, {1, -1}}; break;
    }
    if (place && panel) panel->set_pivot(place->pivot);
    if (place && image) image->set_localScale({place->scale.x, place->scale.y, 1});
    engine::RectTransform* area = _rectTransform.get();
    if (!panel || !area) return;
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {pivotPosition.x, pivotPosition.y}, local);
    // Within the placement area (its own units), so a scaled canvas keeps the bubble on screen.
    const engine::Vector2 half{area->size().x / 2, area->size().y / 2};
    // It is the anchor point that is clamped: in an area 1000 wide, a local x of 620 becomes 500.
    local.x = std::clamp(local.x, -half.x, half.x);
    local.y = std::clamp(local.y, -half.y, half.y);
    panel->set_anchoredPosition(local);
}

// Without force the canvas stays on until the shrink ends, so IsOpen remains true during it,
// although the cell and the subscription are released at once.
bool LocationUpgradeObjectNarrative::Hide(bool force) {
    ResetSequence();
    engine::Canvas* canvas = _canvas.get();
    if (!canvas || !canvas->enabled()) return false;
    AppEventsController::onHappenedSceneAction().Remove(this);
    if (force) {
        canvas->set_enabled(false);
    } else if (engine::RectTransform* panel = _panelTransform.get()) {
        engine::Sequence& sequence = Sequence();
        engine::Ref<engine::Canvas> ref(canvas);
        sequence.Append(engine::Tweens::Scale(panel, 0.f, ScaleTime));
        // Runs after the shrink step. The Ref is checked because the canvas may be destroyed while
        // the tween plays.
        sequence.AppendCallback([ref] {
            if (auto* c = ref.get()) c->set_enabled(false);
        });
        sequence.Play();
    } else {
        canvas->set_enabled(false);
    }
    if (UpgradeItemCell* item = _lastUpgradeItem.get()) item->PlayInteractive(false);
    // Forgetting the cell lets a later Show for the same one open the bubble again instead of
    // returning as a repeat.
    _lastUpgradeItem = {};
    engine::Log::Info("LocationUpgradeObjectNarrative -> Hide -> force = '{0}'", force);
    return true;
}

void LocationUpgradeObjectNarrative::OnGameEventHandler(EAppEvent action, const std::any&) {
    if (!IsOpen()) return;
    switch (action) {
        case EAppEvent::LevelEnd:
        case EAppEvent::Popup_Enable:
        case EAppEvent::Narrative_Enable:
        // These events close the bubble with the shrink; other events leave it open.
        case EAppEvent::LocationDisable: Hide(false); break;
        default: break;
    }
}

void LocationUpgradeObjectNarrative::OnDestroyed() {
    // The subscription names this object, so it must go before the object does, even if the bubble
    // was never hidden.
    AppEventsController::onHappenedSceneAction().Remove(this);
    SceneComponentSingleton::OnDestroyed();
    ResetSequence();
}

}  // namespace game
