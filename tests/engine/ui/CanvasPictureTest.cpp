// Pictures of chosen canvases: only the picked ones drawn, over the picture the texture had (or a
// clear colour), at the current screen's size, the frame's own list left alone.
#include "engine/render/Bitmap.h"
#include "engine/ui/CanvasPicture.h"
#include "UiFixture.h"

namespace ui_test {
namespace {

class CanvasPictureTest : public UiTest {};

TEST_F(CanvasPictureTest, DrawsOnlyThePickedCanvasesOverTheOldPicture) {
    Canvas* left = MakeCanvas("Left", 0, false);
    Img("Box", left->gameObject(), {-135, 0}, {100, 100})->color = Color(1, 0, 0, 1);
    Canvas* right = MakeCanvas("Right", 1, false);
    Img("Box", right->gameObject(), {135, 0}, {100, 100})->color = Color(0, 0, 1, 1);
    rt->Frames(1);
    const size_t frameCommands = drawList().commands.size();

    TexturePtr texture = CanvasPicture::MakeScreenTexture("Shot");
    ASSERT_EQ(texture->width(), 540);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    auto only = [](const Canvas* pick) { return [pick](const Canvas* c) { return c == pick; }; };
    ASSERT_TRUE(CanvasPicture::Draw(*texture, only(left), &grey));
    const uint32_t red = Bitmap::Pack(255, 0, 0, 255), blue = Bitmap::Pack(0, 0, 255, 255);
    EXPECT_EQ(texture->image()->at(135, 480), red);
    EXPECT_NE(texture->image()->at(405, 480), blue);
    const uint32_t background = texture->image()->at(10, 10);
    EXPECT_EQ(Bitmap::A(background), 255u);

    // No clear colour: the second canvas goes over what the texture shows.
    ASSERT_TRUE(CanvasPicture::Draw(*texture, only(right), nullptr));
    EXPECT_EQ(texture->image()->at(135, 480), red);
    EXPECT_EQ(texture->image()->at(405, 480), blue);
    EXPECT_EQ(texture->image()->at(10, 10), background);
    EXPECT_EQ(drawList().commands.size(), frameCommands);

    // The picture follows the screen it is drawn for.
    screen().Resize(270, 480);
    ASSERT_TRUE(CanvasPicture::Draw(*texture, {}, nullptr));
    EXPECT_EQ(texture->width(), 270);
    EXPECT_EQ(texture->height(), 480);
    EXPECT_EQ(texture->image()->at(10, 10), background);
}

}  // namespace
}  // namespace ui_test
