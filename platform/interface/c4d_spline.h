// How the host evaluates splines.
//
// A segment of n points has n - 1 spans, or n when it is closed (the last
// span runs back to the first point). The natural parameter t runs from 0 to
// 1 over the segment, each span taking an equal share of it, whatever its
// length. A linear spline runs straight from point to point. A cubic spline
// passes through every point along a uniform Catmull-Rom curve; an open
// segment repeats its end points as their outer neighbours, a closed one
// wraps around.
//
// The host tessellates a spline into its cache, a line object: a linear
// spline keeps its points; a cubic spline gets SPLINE_CACHE_SUBDIVISION
// points per span, evenly in t, with the segment's last point ending an open
// segment. The line object has one segment record per segment (its point
// count and the closed switch) and the identity matrix, so it lies where the
// spline lies.
#pragma once

#include "c4d_types.h"

// Spline types.
constexpr LONG SPLINETYPE_LINEAR = 0;
constexpr LONG SPLINETYPE_CUBIC = 1;

// Parameter of a spline object: the closed switch, a Bool.
constexpr LONG SPLINEOBJECT_CLOSED = 1002;

// Points per span in the line object of a cubic spline.
constexpr LONG SPLINE_CACHE_SUBDIVISION = 8;
