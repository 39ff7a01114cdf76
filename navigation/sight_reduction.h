#pragma once
// Altitude and azimuth of a body by the cosine formula, on the working
// inputs WorkLat, WorkDec and WorkLha (degrees) of the unit variables.
#include "navigation/unit_variables.h"

namespace navigation {

// True when the body stands at the observer's zenith: latitude equal to
// declination and the body on the upper meridian (LHA 0 or 360).
bool AtZenith(const UnitVariables& u);

// Sets SinHc and Hc.
void ComputeAltitude(UnitVariables& u);
// Sets CosZ, Z and Zn from the inputs and Hc.
void ComputeAzimuth(UnitVariables& u);

} // namespace navigation
