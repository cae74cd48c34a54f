/*
 * Gives screen tests one check that can either record a picture or compare with a recorded one. In
 * a comparison the sizes must match first; then each pixel is judged by its four colour bytes, and
 * the number of pixels past the tolerance decides. When the pictures disagree, the rendered one is
 * put in the temp directory and the failure message names its path.
 */
#pragma once
// Compares a rendered screen with tests/data/screens/NAME.png (a few differing pixels allowed);
// BRINDLEMOOR_WRITE_REFERENCES=1 writes the reference instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "BuildPaths.h"

namespace screens_test {

inline ::testing::AssertionResult MatchesReferenceScreen(const engine::Bitmap& actual, const std::string& name) {
    const std::string path = std::string(BRINDLEMOOR_TEST_DATA) + "/screens/" + name + ".png";
    const char* write = std::getenv("BRINDLEMOOR_WRITE_REFERENCES");
    // The null test comes first because a std::string cannot be made from a null pointer, which is
    // what an unset variable gives.
    if (write && std::string(write) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!actual.SavePng(path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    auto reference = engine::Bitmap::LoadFile(path);
    if (!reference) return ::testing::AssertionFailure() << "no reference " << path;
    const std::string actualPath = (std::filesystem::temp_directory_path() / (name + ".actual.png")).string();
    if (reference->width() != actual.width() || reference->height() != actual.height()) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << "size differs; actual in " << actualPath;
    }
    long over = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const uint32_t p = actual.at(x, y), q = reference->at(x, y);
            // One byte differing by more than 8 is enough; the break keeps a pixel from being
            // counted once per byte.
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > 8) {
                    ++over;
                    break;
                }
        }
    // Integer division: 1080x1920 has 2073600 pixels, so 4147 may differ, while a picture under
    // 500 pixels allows none.
    if (over > actual.width() * actual.height() / 500) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << over << " pixels differ; actual in " << actualPath;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace screens_test
