/*
 * Checks the easing functions and the keyed animation curve against end points, hand-computable
 * values and symmetries. The easing tests call one evaluation function with an ease and a time,
 * mostly looping over tables, and SCOPED_TRACE names the ease in a failure. The curve tests build
 * small curves and sample them at, between and outside their keys.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"

using engine::AnimationCurve;
using engine::Ease;
using engine::Easing;

namespace {

// Kept by hand: an ease missing here is not covered by the end-point test. Custom, which has a
// name but is not listed, is such a case.
const std::vector<Ease> kAllEases = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,   Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(engine::EnumToString(e));
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1), 1);
        // Out of range clamps to the end points.
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), 1);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: InQuad at 0.5 is 0.5 squared, 0.25, and InExpo is 2 to
    // the power -5, 0.03125. The Back eases leave the range 0..1 on purpose, so a result must not
    // be clamped: InBack dips to about -0.088 and OutBack rises to about 1.088.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

// An in curve mirrored is its out curve, and an in-out curve is point-symmetric about the middle.
TEST(Easing, InOutAndMirrorSymmetries) {
    // The order within a row matters, as the checks below index it: in, out, in-out.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}, {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    // Amplitude 1: larger elastic amplitudes shift the phase and break the mirror by design.
    auto ease = [](Ease e, float t) { return Easing::Evaluate(e, t, 1.f, 0.f); };
    for (auto& f : families) {
        SCOPED_TRACE(engine::EnumToString(f[0]));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f}) {
            // For the quadratic family at 0.3, out gives 0.51 and in at 0.7 gives 0.49, which add
            // up to 1.
            EXPECT_NEAR(ease(f[1], t), 1 - ease(f[0], 1 - t), 2e-5f);
            // Likewise InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7.
            EXPECT_NEAR(ease(f[2], t) + ease(f[2], 1 - t), 1, 2e-5f);
        }
        // The middle is its own mirror image, so symmetry forces it to one half.
        EXPECT_NEAR(ease(f[2], 0.5f), 0.5f, 2e-5f);
    }
}

TEST(Easing, NamesAreData) {
    EXPECT_EQ(engine::EnumToString(Ease::InOutSine), "InOutSine");
    EXPECT_EQ(engine::EnumToString(Ease::OutBounce), "OutBounce");
    EXPECT_EQ(engine::ParseEnumName<Ease>("InCirc"), Ease::InCirc);
    EXPECT_EQ(engine::ParseEnumName<Ease>("Custom"), Ease::Custom);
    // An unknown name gives an empty optional instead of some default ease.
    EXPECT_FALSE(engine::ParseEnumName<Ease>("Wobbly").has_value());
}

TEST(AnimationCurve, LinearPointsAndHoldsOutsideItsKeys) {
    // Sorted by time the keys are (0, 0), (1, 2), (2, 2), so 0.5 gives 1. Before the first key and
    // after the last the nearest key's value holds, and a curve without keys gives 0.
    AnimationCurve c = AnimationCurve::Linear({{1, 2}, {0, 0}, {2, 2}});  // unsorted on purpose
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 2);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, HermiteTangents) {
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // With flat tangents at both ends the curve is 3t² - 2t³; at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f);
    // Tangents of 1 at both ends give a straight line.
    AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.3f);
    // An infinite out tangent holds the value until the next key.
    AnimationCurve step({{0, 0, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    // A key lists time, value, in tangent and out tangent. The held 0 lasts right up to the next
    // key, and at the key's own time its value 5 already counts.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

}  // namespace
