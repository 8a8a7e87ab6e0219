/*
 * Computes a vector's length as the square root of LenSq.
 */
#include <cmath>

#include "c4d_types.h"
#include "platform_export.h"

PLATFORM_API Real Len(const LVector& a) { return std::sqrt(LenSq(a)); }
