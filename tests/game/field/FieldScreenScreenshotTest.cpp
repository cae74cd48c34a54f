// How the field screen looks (540x960, software renderer): a fresh field, and a drag in progress
// with the equal object under the dragged one lit up.
#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "tests/game/field/FieldViewFixture.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

class FieldScreenScreenshotTest : public field_test::FieldViewTest {
protected:
    // A small field: two pairs that can merge, a generator, a locked and an out-of-reach object.
    void Populate() {
        Put("stone01", 1, 2);
        Put("stone01", 4, 5);
        Put("wood01", 2, 4);
        Put("wood01", 5, 1);
        Put("stone03", 3, 7);
        Put("toolbox01", 3, 3);
        Put("wood02", 6, 8)->Active = false;
        Put("stone02", 0, 8)->Available = false;
    }
    std::shared_ptr<engine::Bitmap> Shot() { return engine::RenderToImage(ui->DrawList()); }
};

TEST_F(FieldScreenScreenshotTest, AFreshField) {
    Populate();
    Open();
    rt->RunFor(1.0);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "field_fresh"));
}

TEST_F(FieldScreenScreenshotTest, ADragInProgressLightsUpTheEqualObject) {
    Populate();
    Open();
    rt->RunFor(1.0);
    const engine::Vector2 from = At(1, 2), to = At(4, 5) + engine::Vector2{10, -7};
    Swipe(from, to, 10, true);
    ui->Frames(20);
    ASSERT_TRUE(ViewAt(4, 5)->HoverOn());
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "field_drag"));
    ui->Release(to);
}

}  // namespace
