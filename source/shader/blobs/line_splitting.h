// Line object splitting: the parameters that each per-segment spline
// carries for the spline path.
#pragma once

#include "c4d.h"

// The segment's world length, as the spline helper measured it (Real).
constexpr LONG SEGMENT_LENGTH = 10002;
// The number of segments of the line object, made or not (32-bit int).
constexpr LONG SEGMENT_COUNT = 10003;
// The segment's index in the line object, from 0 (32-bit int).
constexpr LONG SEGMENT_INDEX = 10004;
