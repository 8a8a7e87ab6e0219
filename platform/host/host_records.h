// The table's plain records beside the host's own types: vectors, matrices
// and times cross the table by value, converted field by field.
#pragma once

#include "c4d_hosttable.h"
#include "c4d_types.h"
#include "c4d_videopost.h"

namespace host {

inline LVector FromRecord(const C4D_Vector& v) { return {v.x, v.y, v.z}; }
inline LMatrix FromRecord(const C4D_Matrix& m) {
  return {FromRecord(m.off), FromRecord(m.v1), FromRecord(m.v2), FromRecord(m.v3)};
}
inline C4D_Vector ToRecord(const LVector& v) { return {v.x, v.y, v.z}; }
inline C4D_Matrix ToRecord(const LMatrix& m) {
  return {ToRecord(m.off), ToRecord(m.v1), ToRecord(m.v2), ToRecord(m.v3)};
}
inline C4D_Time ToRecord(const BaseTime& t) { return {t.GetNumerator(), t.GetDenominator()}; }

}  // namespace host
