#pragma once
// The exercises' small helpers, shared by making, checking and the texts.
#include "exercises/exercise.h"

namespace exercises {

// Degrees rounded to a tenth of a minute.
double RoundTenthMinute(double degrees);
// Into [0, 360).
double Normalize360(double degrees);
// The smaller angle between two directions, 0-180.
double AngleDifference(double a, double b);
// The altitude at `p` of a body at GHA `gha` and declination `dec`, by the
// cosine formula in extended precision, unrounded.
double TrueAltitude(const Position& p, double gha, double dec);
// The GHA the working uses for a sight (GHA Aries + SHA for a star, not
// reduced below 360), at level 3 interpolated with the time shifted by
// `hourShift` whole hours.
double WorkingGha(const Exercise& exercise, int index, int hourShift);
// The declination the working uses, to 0,1'.
double WorkingDec(const Exercise& exercise, int index, int hourShift);

} // namespace exercises
