// Floating-point faults in the computation routines: an invalid operation, a
// division by zero or an overflow raises the fault with its message, and the
// value being stored when it happened keeps what it had. Through the window
// only the parallel lines of the fix are reachable (window_fault_test.cpp);
// these reach every kind at the routines the handlers call.
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "navigation/fix.h"
#include "navigation/sight_reduction.h"
#include "platform/errors.h"
#include "platform/number_text.h"

using namespace navigation;
using Kind = platform::FloatError::Kind;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

FixInput Lines(double zn1, double zn2, float a1, float a2)
{
    FixInput in;
    in.workLat = 60;
    in.latMin = ReferenceMinutes(60);
    in.lonMin = ReferenceMinutes(24.5);
    in.z1 = AvoidInfiniteTangent(AzimuthRadians(zn1));
    in.z2 = AvoidInfiniteTangent(AzimuthRadians(zn2));
    in.a1 = a1;
    in.a2 = a2;
    return in;
}

struct FaultCase {
    const char* name;
    std::function<void()> run;
    Kind kind;
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, RaisesTheFaultWithItsMessage)
{
    try {
        GetParam().run();
        FAIL() << "no fault";
    } catch (const platform::FloatError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind);
        EXPECT_STREQ(e.what(), platform::FloatError::MessageFor(GetParam().kind));
    }
}

const float kHuge = 3.0e38f;

INSTANTIATE_TEST_SUITE_P(
    Table, FaultTest,
    ::testing::Values(
        // (Parallel lines, the division by zero and the invalid operation of
        // the fix, are in fix_test.cpp.) Lines this far out cross beyond the
        // largest single.
        FaultCase{"crossing_beyond_a_single", [] { IntersectLines(Lines(45, 135, kHuge, kHuge)); }, Kind::Overflow},
        FaultCase{"no_number_as_intercept", [] { IntersectLines(Lines(45, 135, std::nanf(""), 5)); },
                  Kind::InvalidOperation},
        FaultCase{"intercept_beyond_a_single", [] { InterceptMinutes(platform::StrToFloat("1E40")); },
                  Kind::Overflow},
        FaultCase{"azimuth_beyond_a_single", [] { AzimuthRadians(1e300); }, Kind::Overflow},
        FaultCase{"latitude_no_number",
                  [] {
                      UnitVariables u;
                      u.WorkLat = kNaN;
                      ComputeAltitude(u);
                  },
                  Kind::InvalidOperation},
        FaultCase{"hour_angle_infinite",
                  [] {
                      UnitVariables u;
                      u.WorkLha = kInfinity;
                      ComputeAltitude(u);
                  },
                  Kind::InvalidOperation},
        FaultCase{"altitude_no_number",
                  [] {
                      UnitVariables u;
                      u.Hc = kNaN;
                      ComputeAzimuth(u);
                  },
                  Kind::InvalidOperation}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault ends the routine where it happens: what it was storing, and all
// after it, keep their values.
TEST(FaultTest, TheValueBeingStoredKeepsWhatItHad)
{
    UnitVariables u;
    u.SinHc = 0.25;
    u.Hc = 14.5;
    u.WorkLat = kNaN;
    EXPECT_THROW(ComputeAltitude(u), platform::FloatError);
    EXPECT_EQ(u.SinHc, 0.25);
    EXPECT_EQ(u.Hc, 14.5);

    u = UnitVariables{};
    u.CosZ = 0.5;
    u.Z = 60;
    u.Zn = 300;
    u.Hc = kNaN;
    EXPECT_THROW(ComputeAzimuth(u), platform::FloatError);
    EXPECT_EQ(u.CosZ, 0.5);
    EXPECT_EQ(u.Z, 60);
    EXPECT_EQ(u.Zn, 300);
}

// Nothing but the real faults: the extremes the fields allow compute.
TEST(FaultTest, TheFieldsExtremesComputeWithoutAFault)
{
    for (double lat : {-90.0, 0.0, 90.0})
        for (double dec : {-90.0, 0.0, 90.0})
            for (double lha : {0.0, 90.0, 180.0, 360.0}) {
                UnitVariables u;
                u.WorkLat = lat;
                u.WorkDec = dec;
                u.WorkLha = lha;
                EXPECT_NO_THROW({
                    ComputeAltitude(u);
                    ComputeAzimuth(u);
                }) << lat << " " << dec << " " << lha;
                EXPECT_TRUE(std::isfinite(u.Hc) && std::isfinite(u.Zn)) << lat << " " << dec << " " << lha;
            }
    // The longest intercepts the fields take, at the pole, crossing nearly
    // parallel: far away, but a number.
    FixInput in = Lines(45, 45.0001, 99.9f, -99.9f);
    in.workLat = 90;
    EXPECT_NO_THROW(IntersectLines(in));
}

} // namespace
