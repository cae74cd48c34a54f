#pragma once
// Shared set-up for the UI tests: a 540x960 screen and helpers that build rectangles tersely.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace ui_test {

using namespace engine;

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

class UiTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        screen().Resize(540, 960);
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    void TearDown() override {
        ui.reset();
        RuntimeTest::TearDown();
    }
    ScreenState& screen() { return rt->runtime().Service<ScreenState>(); }
    DrawList& drawList() { return rt->runtime().Service<DrawList>(); }

    // A root overlay canvas scaled from 1080x1920 (0.5 on the default screen).
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, bool scaler = true) {
        auto* rt = RectTransform::Create(name);
        if (scaler) rt->gameObject()->AddComponent<CanvasScaler>();
        auto* c = rt->gameObject()->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle under `parent` with anchors, anchored position and size delta.
    static RectTransform* Rt(const std::string& name, GameObject* parent, Vector2 amin = {0.5f, 0.5f},
                             Vector2 amax = {0.5f, 0.5f}, Vector2 pos = {0, 0}, Vector2 size = {100, 100}) {
        auto* r = RectTransform::Create(name, parent);
        r->SetLayout(amin, amax, pos, size);
        return r;
    }
    static RectTransform* Stretch(const std::string& name, GameObject* parent) {
        return Rt(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    }
    // A rectangle with a plain colour image.
    static Image* Img(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        auto* r = Rt(name, parent, anchor, anchor, pos, size);
        return r->gameObject()->AddComponent<Image>();
    }
    void Layout() { CanvasUpdateRegistry::Instance().PerformLayout(); }

    std::unique_ptr<testing_support::UiDriver> ui;
};

}  // namespace ui_test
