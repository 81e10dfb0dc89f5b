// Tolerances of the alignment code: the plan geometry (points, lengths, stations) and the
// altitudes of vertical alignments.
#pragma once

// Lengths, distances and stations of horizontal alignments below this are zero.
constexpr double tolAxePlan() { return 1e-6; }
// Abscissas and lengths of vertical alignments below this are zero.
constexpr double tolAxeElevation() { return 1e-6; }
