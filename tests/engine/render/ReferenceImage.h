#pragma once
// Compares a rendered picture with a committed reference PNG under tests/data/render/. A missing
// reference fails the test; it is written only when BRINDLEMOOR_WRITE_REFERENCES=1 is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace render_test {

struct Difference {
    int width = 0, height = 0;
    long pixelsOver = 0;  // pixels with a channel off by more than the tolerance
    int largest = 0;      // largest channel difference
};

Difference Compare(const engine::Bitmap& a, const engine::Bitmap& b, int tolerance);

// Passes when at most `maxShare` of the pixels differ by more than `tolerance` in any channel.
::testing::AssertionResult MatchesReference(const engine::Bitmap& actual, const std::string& name,
                                            int tolerance = 8, double maxShare = 0.002);

}  // namespace render_test
