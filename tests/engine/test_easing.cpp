/*
 * Checks the easing curves against a table of expected values. Each row pairs a curve, wrapped as
 * a function of t alone, with its values at five sample times. Two tests walk the whole table, one
 * for the ends and the times outside 0..1, the other for the points between. A third calls the
 * elastic curves directly with a period that is zero or negative.
 */
#include "engine/action/Easing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace easing = engine::easing;

namespace {

struct Curve {
    std::string name;
    // Curves with a second parameter are wrapped in a lambda that fixes it, so one signature fits
    // every row.
    std::function<float(float)> ease;
    // Expected at t = 0.1, 0.25, 0.5, 0.75, 0.9, worked out from the published equations.
    std::vector<float> expected;
};

const std::vector<Curve>& curves()
{
    static const std::vector<Curve> table = {
        {"linear", easing::linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
        {"quadraticIn", easing::quadraticIn, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
        {"quadraticOut", easing::quadraticOut, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
        {"sineInOut", easing::sineInOut, {0.024472f, 0.146447f, 0.5f, 0.853553f, 0.975528f}},
        {"exponentialOut", easing::exponentialOut, {0.5f, 0.823223f, 0.96875f, 0.994476f, 0.998047f}},
        {"backOut", easing::backOut, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
        {"backInOut", easing::backInOut, {-0.037519f, -0.099682f, 0.5f, 1.099682f, 1.037519f}},
        {"bounceOut", easing::bounceOut, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
        {"elasticIn 0.3",
         [](float t) { return easing::elasticIn(t, 0.3f); },
         {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.25f}},
        {"elasticOut 0.3",
         [](float t) { return easing::elasticOut(t, 0.3f); },
         {1.25f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
        {"elasticIn 1.0",
         [](float t) { return easing::elasticIn(t, 1.0f); },
         {0.001580f, 0.0f, -0.03125f, 0.0f, 0.404508f}},
        {"elasticOut 1.0",
         [](float t) { return easing::elasticOut(t, 1.0f); },
         {0.595492f, 1.0f, 1.03125f, 1.0f, 0.998420f}},
        {"easeIn 3", [](float t) { return easing::easeIn(t, 3.0f); }, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
        {"easeOut 3",
         [](float t) { return easing::easeOut(t, 3.0f); },
         {0.464159f, 0.629961f, 0.793701f, 0.908560f, 0.965489f}},
    };
    return table;
}

TEST(Easing, EveryCurveMapsTheEndsExactlyAndClampsOutsideThem)
{
    for (const Curve& curve : curves()) {
        SCOPED_TRACE(curve.name);
        EXPECT_EQ(curve.ease(0.0f), 0.0f);
        EXPECT_EQ(curve.ease(1.0f), 1.0f);
        EXPECT_EQ(curve.ease(-0.5f), 0.0f);
        EXPECT_EQ(curve.ease(1.5f), 1.0f);
    }
}

TEST(Easing, MidValuesFollowTheClassicEquations)
{
    const float samples[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const Curve& curve : curves()) {
        SCOPED_TRACE(curve.name);
        // A row with too few values ends the test here, before the loop reads past the end of
        // expected.
        ASSERT_EQ(curve.expected.size(), std::size(samples));
        for (size_t i = 0; i < std::size(samples); ++i)
            EXPECT_NEAR(curve.ease(samples[i]), curve.expected[i], 2e-6f) << "t = " << samples[i];
    }
}

TEST(Easing, ElasticWithoutAPositivePeriodUsesTheUsualOne)
{
    // At t = 0.5 a period of 0.3 gives 1.015625 and one of 1.0 gives 1.03125, so falling back to
    // another period would show.
    EXPECT_FLOAT_EQ(easing::elasticOut(0.5f, 0.0f), easing::elasticOut(0.5f, 0.3f));
    EXPECT_FLOAT_EQ(easing::elasticIn(0.5f, -1.0f), easing::elasticIn(0.5f, 0.3f));
}

} // namespace
