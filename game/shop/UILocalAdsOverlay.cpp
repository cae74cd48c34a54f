/*
 * Builds and refreshes the objects that show a local ad and banner. Ensure creates the whole tree
 * once and stores it in a slot of the current runtime, where Find looks it up. From then on data
 * flows one way: Refresh reads the network's state each frame and copies it to the objects, while
 * the buttons only send Close and Click back to the network. The overlay keeps no ad state of its
 * own, so it cannot disagree with the network for longer than a frame.
 */
#include "game/shop/UILocalAdsOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIAdsBannerView.h"
#include "platform/ads/LocalAdNetwork.h"

namespace game {

namespace {

// Kept among the runtime's singletons rather than in a plain static, so the overlay belongs to the
// runtime that made it.
struct Slot {
    engine::Ref<UILocalAdsOverlay> overlay;
};

Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

using engine::Color;
using engine::Vector2;

}  // namespace

UILocalAdsOverlay* UILocalAdsOverlay::Find() { return TheSlot().overlay.get(); }

UILocalAdsOverlay* UILocalAdsOverlay::Ensure() {
    // A slot whose reference yields null leads to a new overlay, so callers get an object on the
    // first call as well as on later ones.
    if (auto* o = Find()) return o;
    auto& scene = engine::Runtime::Current().Scenes().DontDestroyScene();
    engine::GameObject* root = ScreenBuild::CanvasRoot("LocalAdsOverlay", scene, SortOrder);
    auto* overlay = root->AddComponent<UILocalAdsOverlay>();
    overlay->_scaler = engine::Ref<engine::CanvasScaler>(root->GetComponent<engine::CanvasScaler>());

    // The video: a dark page that takes every touch, a few shapes, the caption, the countdown.
    auto* video = ScreenBuild::Stretch("AdVideo", root);
    auto* page = video->gameObject()->AddComponent<engine::Image>();
    page->color = Color(0.08f, 0.09f, 0.14f, 1.f);
    // Without this, touches would pass through the ad to the game beneath it.
    page->raycastTarget = true;
    ScreenBuild::Picture("Sun", video->gameObject(), {0.5f, 0.62f}, {0, 0}, {520, 520}, "rounded",
                         Color(0.98f, 0.74f, 0.23f, 1.f));
    ScreenBuild::Picture("Hill", video->gameObject(), {0.3f, 0.38f}, {0, 0}, {760, 300}, "rounded",
                         Color(0.30f, 0.62f, 0.36f, 1.f));
    ScreenBuild::Picture("Field", video->gameObject(), {0.72f, 0.36f}, {0, 0}, {640, 240}, "rounded",
                         Color(0.20f, 0.48f, 0.72f, 1.f));
    auto* caption = ScreenBuild::Picture("Caption", video->gameObject(), {0.f, 1.f}, {110, -110}, {150, 80}, "rounded",
                                         Color(1.f, 0.85f, 0.1f, 1.f));
    overlay->_captionText = engine::Ref<engine::Text>(ScreenBuild::Label(caption->gameObject(), "Ad", 52, Color::black()));
    auto* countdown = ScreenBuild::Box("Countdown", video->gameObject(), {0.5f, 1.f}, {0, -110}, {420, 100});
    overlay->_countdownText =
        engine::Ref<engine::Text>(ScreenBuild::Label(countdown->gameObject(), "", 64, Color::white()));
    auto* close = ScreenBuild::MakeButton("AdCloseButton", video->gameObject(), {1.f, 1.f}, {-110, -110}, {130, 130},
                                          "rounded", "X", 64);
    close->gameObject()->GetComponent<engine::Image>()->color = Color(0.f, 0.f, 0.f, 0.55f);
    // The button does not hide the page itself. The page goes away when Refresh finds that the
    // network has no current ad.
    close->onClick.AddListener(overlay, [] { platform::LocalAdNetwork::Instance().Close(); });
    overlay->_closeButton = engine::Ref<engine::Button>(close);
    auto* learn = ScreenBuild::MakeButton("AdLearnMoreButton", video->gameObject(), {0.5f, 0.f}, {0, 260}, {760, 170},
                                          "rounded", "Learn more", 64);
    learn->gameObject()->GetComponent<engine::Image>()->color = Color(0.15f, 0.55f, 0.95f, 1.f);
    learn->onClick.AddListener(overlay, [] { platform::LocalAdNetwork::Instance().Click(); });
    overlay->_learnMoreButton = engine::Ref<engine::Button>(learn);
    overlay->_video = engine::Ref<engine::GameObject>(video->gameObject());

    // The banner strip along the bottom; its height follows the screen in Refresh.
    auto* banner = engine::RectTransform::Create("AdBanner", root);
    // Anchored to both bottom corners, so the width follows the window and a width delta of 0
    // means full width. With the pivot on the bottom edge, a growing height extends the strip
    // upwards instead of below the screen.
    banner->SetLayout({0, 0}, {1, 0}, {0, 0}, {0, 0});
    banner->set_pivot({0.5f, 0.f});
    auto* strip = banner->gameObject()->AddComponent<engine::Image>();
    strip->color = Color(0.549f, 0.286f, 0.102f, 1.f);
    strip->raycastTarget = true;
    ScreenBuild::Label(banner->gameObject(), "Ad  -  a banner of the local network", 34, Color::white());
    overlay->_banner = engine::Ref<engine::RectTransform>(banner);

    TheSlot().overlay = engine::Ref<UILocalAdsOverlay>(overlay);
    // Brings the video and banner in line with the network before the root is switched on, so
    // neither shows for a frame without cause.
    overlay->Refresh();
    root->SetActive(true);
    return overlay;
}

void UILocalAdsOverlay::LateUpdate() { Refresh(); }

void UILocalAdsOverlay::Refresh() {
    auto& network = platform::LocalAdNetwork::Instance();
    const auto& current = network.Current();
    if (auto* video = _video.get()) {
        // Activity, text and size are compared before being written here and below, so a frame
        // without changes writes nothing to the objects.
        if (video->activeSelf() != current.has_value()) video->SetActive(current.has_value());
    }
    if (current) {
        const bool rewarded = current->format == platform::AdFormat::Rewarded;
        if (auto* text = _countdownText.get()) {
            // Rounded up, so 4.2 seconds read as "5 s" and "1 s" stays until the time has really
            // run out. At 0 a rewarded ad shows "Reward granted", while an interstitial shows an
            // empty line.
            const int left = static_cast<int>(std::ceil(network.SecondsLeft()));
            std::string t = left > 0 ? std::to_string(left) + " s" : (rewarded ? "Reward granted" : "");
            if (text->text != t) text->text = t;
        }
        // A rewarded video can be closed from the start; an interstitial closes itself.
        if (auto* close = _closeButton.get())
            if (close->gameObject()->activeSelf() != rewarded) close->gameObject()->SetActive(rewarded);
    }
    if (auto* banner = _banner.get()) {
        const bool visible = network.BannerVisible();
        if (banner->gameObject()->activeSelf() != visible) banner->gameObject()->SetActive(visible);
        if (visible) {
            // Taken from the scaler on every visible frame, so the strip adapts when the window
            // changes size.
            const float h = UIAdsBannerView::BannerHeight(_scaler.get());
            if (banner->sizeDelta().y != h) banner->set_sizeDelta({0, h});
        }
    }
}

}  // namespace game
