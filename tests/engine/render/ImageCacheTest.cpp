#include <gtest/gtest.h>

#include "engine/render/ImageCache.h"

namespace {

using engine::Bitmap;
using engine::ImageCache;

std::shared_ptr<const Bitmap> Picture(int side) { return std::make_shared<Bitmap>(side, side); }

TEST(ImageCache, DropsTheLeastRecentlyUsedPastItsBudget) {
    ImageCache cache(3 * 16 * 16 * 4);  // room for three 16 x 16 pictures
    for (const char* key : {"a", "b", "c"}) cache.Put(key, Picture(16));
    ASSERT_TRUE(cache.Find("a"));  // "a" is now the most recent
    cache.Put("d", Picture(16));
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_TRUE(cache.Find("a") && cache.Find("c") && cache.Find("d"));
    EXPECT_EQ(cache.Bytes(), 3u * 16 * 16 * 4);
    // Replacing a key does not count it twice.
    cache.Put("d", Picture(16));
    EXPECT_EQ(cache.Count(), 3u);
    // One picture larger than the whole budget is still kept, alone.
    cache.Put("big", Picture(64));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Find("big"));
    int made = 0;
    auto make = [&] {
        ++made;
        return Picture(4);
    };
    cache.GetOrMake("small", make);
    cache.GetOrMake("small", make);
    EXPECT_EQ(made, 1);
}

}  // namespace
