// Pictures made while running, drawn by their "runtime:" sprite names.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/RuntimeImages.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

std::shared_ptr<Bitmap> Solid(int w, int h, uint32_t pixel) {
    auto b = std::make_shared<Bitmap>(w, h);
    b->Fill(pixel);
    return b;
}

// The frame is cleared to opaque black, so a pixel of another colour must come from the sprite.
DrawList OneSprite(const std::string& sprite, Rect rect) {
    DrawList list;
    list.screenSize = {40, 40};
    list.clearColor = Color(0, 0, 0, 1);
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.sprite = sprite;
    c.rect = rect;
    c.color = Color::white();
    list.commands.push_back(c);
    return list;
}

class RuntimeImagesTest : public testing_support::RuntimeTest {};

TEST_F(RuntimeImagesTest, RegisterFindRelease) {
    auto& images = RuntimeImages::Of(rt->runtime());
    // A null picture and a bitmap made without a size are both refused with an empty name.
    EXPECT_EQ(images.Register(nullptr), "");
    EXPECT_EQ(images.Register(std::make_shared<Bitmap>()), "");
    const std::string a = images.Register(Solid(2, 2, Bitmap::Pack(255, 0, 0, 255)));
    const std::string b = images.Register(Solid(2, 2, Bitmap::Pack(0, 255, 0, 255)));
    EXPECT_TRUE(RuntimeImages::IsRuntimeName(a));
    EXPECT_NE(a, b);
    ASSERT_NE(images.Find(a), nullptr);
    // Release says whether the name was still registered, so the second call on the same name
    // gives false.
    EXPECT_TRUE(images.Release(a));
    EXPECT_FALSE(images.Release(a));
    EXPECT_EQ(images.Find(a), nullptr);
    // Two pictures went in and one was released; the two refused ones above were not counted.
    EXPECT_EQ(images.Count(), 1u);
    EXPECT_FALSE(RuntimeImages::IsRuntimeName("chest_gold"));
}

TEST_F(RuntimeImagesTest, DrawsStretchedOverTheRectangle) {
    // A 2x2 picture, left column red and right column blue, drawn into 20x20: each half keeps its colour.
    auto picture = std::make_shared<Bitmap>(2, 2);
    // Both rows are alike, so only the left and right halves differ.
    for (int y = 0; y < 2; ++y) {
        picture->row(y)[0] = Bitmap::Pack(255, 0, 0, 255);
        picture->row(y)[1] = Bitmap::Pack(0, 0, 255, 255);
    }
    const std::string name = RuntimeImages::Of(rt->runtime()).Register(picture);
    auto frame = RenderToImage(OneSprite(name, Rect(10, 10, 20, 20)));
    ASSERT_TRUE(frame);
    // Each source pixel covers 10 columns, meeting at x 20. Columns 12 and 27 lie well away from
    // that border, where stretching could mix the two colours.
    EXPECT_EQ(Bitmap::R(frame->at(12, 20)), 255u);
    EXPECT_EQ(Bitmap::B(frame->at(12, 20)), 0u);
    EXPECT_EQ(Bitmap::B(frame->at(27, 20)), 255u);
    EXPECT_EQ(Bitmap::R(frame->at(27, 20)), 0u);
    // Outside the rectangle the clear colour stays.
    EXPECT_EQ(frame->at(5, 5), Bitmap::Pack(0, 0, 0, 255));
}

TEST_F(RuntimeImagesTest, UnknownNameDrawsThePlaceholderAndSizesAreKnown) {
    // The name has the runtime form, but no picture was registered under it.
    auto frame = RenderToImage(OneSprite("runtime:999", Rect(0, 0, 40, 40)));
    ASSERT_TRUE(frame);
    // The point lies near the top edge; a colour other than the clear one there shows that
    // something was drawn for the unknown name.
    EXPECT_NE(frame->at(20, 2), Bitmap::Pack(0, 0, 0, 255));

    // The sizes are asked through the provider in SpriteSizeService, so this has to run before the
    // provider is used.
    InstallSpriteSizes(rt->runtime());
    // Width and height differ, so swapped axes would fail the checks.
    const std::string name = RuntimeImages::Of(rt->runtime()).Register(Solid(30, 12, Bitmap::Pack(1, 2, 3, 255)));
    Vector2 size;
    ASSERT_TRUE(rt->runtime().Service<SpriteSizeService>().provider->TryGetSpriteSize(name, size));
    EXPECT_EQ(size.x, 30);
    EXPECT_EQ(size.y, 12);
    // An unknown name is drawn as a placeholder but has no size to report.
    EXPECT_FALSE(rt->runtime().Service<SpriteSizeService>().provider->TryGetSpriteSize("runtime:999", size));
}

}  // namespace
