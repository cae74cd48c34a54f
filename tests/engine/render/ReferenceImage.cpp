/*
 * Checks a picture against a stored PNG, or writes that PNG when the environment asks for it.
 * MatchesReference loads the reference, turns down a different size, and only then lets Compare
 * count the pixels that are off. When size or pixels differ, the drawn picture is saved to the
 * temp folder and its path goes into the failure message.
 */
#include "ReferenceImage.h"

#include <cstdlib>
#include <filesystem>
#include "BuildPaths.h"

namespace render_test {

// Reads b at the coordinates of a, so b must be at least as large as a; callers check the sizes
// first.
Difference Compare(const engine::Bitmap& a, const engine::Bitmap& b, int tolerance) {
    Difference d{a.width(), a.height()};
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            int worst = 0;
            // Each of the four bytes is compared alone and the worst one speaks for the pixel:
            // channels off by 3, 0, 9 and 0 with tolerance 8 count as one pixel over.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
            d.largest = std::max(d.largest, worst);
            if (worst > tolerance) ++d.pixelsOver;
        }
    }
    return d;
}

::testing::AssertionResult MatchesReference(const engine::Bitmap& actual, const std::string& name, int tolerance,
                                            double maxShare) {
    const std::string path = std::string(BRINDLEMOOR_TEST_DATA) + "/render/" + name + ".png";
    const char* write = std::getenv("BRINDLEMOOR_WRITE_REFERENCES");
    // getenv gives null when the variable is unset, so that is tested before a string is made from
    // it. Values other than "1" do not write.
    if (write && std::string(write) == "1") {
        if (!actual.SavePng(path)) return ::testing::AssertionFailure() << "cannot write reference " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    auto reference = engine::Bitmap::LoadFile(path);
    if (!reference)
        return ::testing::AssertionFailure() << "no reference " << path
                                             << " (run with BRINDLEMOOR_WRITE_REFERENCES=1 to write it)";
    const std::string actualPath = (std::filesystem::temp_directory_path() / (name + ".actual.png")).string();
    if (reference->width() != actual.width() || reference->height() != actual.height()) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " differs from "
                                             << reference->width() << "x" << reference->height() << "; actual in "
                                             << actualPath;
    }
    const Difference d = Compare(actual, *reference, tolerance);
    // The cast drops the fraction: 0.002 of 540 x 960 is 1036.8, so 1036 pixels may differ.
    const long allowed = static_cast<long>(maxShare * d.width * d.height);
    if (d.pixelsOver > allowed) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << d.pixelsOver << " pixels differ by more than " << tolerance
                                             << " (allowed " << allowed << ", largest " << d.largest
                                             << "); actual in " << actualPath;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
