#include "navigation/sight_reduction.h"

#include <bit>

#include "navigation/extended.h"

namespace navigation {

using platform::Divide;
using platform::SquareRoot;
using platform::StoreDouble;

namespace {

// Stands in for a sine of exactly +-1 so that the root below is never zero.
const double kAlmostOne = std::bit_cast<double>(std::uint64_t{0x3FEFFFFFFFE48320});

Extended Radians(double degrees) { return degrees / DegPerRad; }

} // namespace

bool AtZenith(const UnitVariables& u)
{
    return u.WorkLat - u.WorkDec == 0 && (u.WorkLha == 0 || u.WorkLha == 360);
}

void ComputeAltitude(UnitVariables& u)
{
    const Extended lat = Radians(u.WorkLat);
    const Extended dec = Radians(u.WorkDec);
    const Extended lha = Radians(u.WorkLha);

    u.SinHc = StoreDouble(sinl(lat) * sinl(dec) + cosl(lat) * cosl(dec) * cosl(lha));
    double s = u.SinHc;
    if (s == 1.0 || s == -1.0)
        s = std::copysign(kAlmostOne, s);
    const Extended root = SquareRoot(1.0L - static_cast<Extended>(s) * s);
    u.Hc = StoreDouble(atanl(Divide(u.SinHc, root)) * DegPerRad);
    if (AtZenith(u))
        u.Hc = 90;
}

void ComputeAzimuth(UnitVariables& u)
{
    const Extended lat = Radians(u.WorkLat);
    const Extended dec = Radians(u.WorkDec);
    const Extended lha = Radians(u.WorkLha);

    const double sinDec = StoreDouble(sinl(dec));
    const double cosDecCosLha = StoreDouble(cosl(dec) * cosl(lha));
    u.CosZ = StoreDouble(Divide(cosl(lat) * sinDec - sinl(lat) * cosDecCosLha, cosl(Radians(u.Hc))));
    if (u.CosZ > 1)
        u.CosZ = 1;
    else if (u.CosZ < -1)
        u.CosZ = -1;

    if (u.CosZ == 0) {
        u.Z = 90;
    } else {
        const Extended cosZ = u.CosZ;
        u.Z = StoreDouble(atanl(Divide(SquareRoot(1.0L - cosZ * cosZ), cosZ)) * DegPerRad);
    }

    u.Zn = u.WorkLha > 180 ? u.Z : StoreDouble(360.0L - u.Z);
    if (u.CosZ != 1) {
        if (u.Zn >= 360)
            u.Zn = StoreDouble(u.Zn - 180.0L);
        if (u.Zn <= 0)
            u.Zn = StoreDouble(u.Zn + 180.0L);
    }
    if (u.WorkLha == 0)
        u.Zn = u.WorkLat > u.WorkDec ? 180 : 0;
}

} // namespace navigation
