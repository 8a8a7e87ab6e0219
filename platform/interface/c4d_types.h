// Basic number, vector and matrix types of the host's plug-in interface.
#pragma once

#include <cmath>
#include <cstdint>

using Real = double;  // 64-bit floating point
using SReal = float;  // single precision, where the interface keeps it
using Int32 = int32_t;
using LONG = int32_t;
using Int64 = int64_t;
using VLONG = int64_t;
using UWORD = uint16_t;
using UCHAR = uint8_t;
using Bool = bool;

// Double-precision vector. The host evaluates every operation component by
// component in the order x, y, z; no operation fuses a multiply and an add.
struct LVector {
  Real x = 0.0, y = 0.0, z = 0.0;

  constexpr LVector() = default;
  constexpr LVector(Real x_, Real y_, Real z_) : x(x_), y(y_), z(z_) {}
  constexpr explicit LVector(Real v) : x(v), y(v), z(v) {}

  // An operator to a line.
  // clang-format off
  constexpr LVector operator+(const LVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr LVector operator-(const LVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr LVector operator-() const { return {-x, -y, -z}; }
  constexpr LVector operator*(Real s) const { return {x * s, y * s, z * s}; }
  constexpr LVector operator/(Real s) const { return {x / s, y / s, z / s}; }
  LVector& operator+=(const LVector& o) { x += o.x; y += o.y; z += o.z; return *this; }
  LVector& operator-=(const LVector& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  LVector& operator*=(Real s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const LVector& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const LVector& o) const { return !(*this == o); }
  // clang-format on
};

inline constexpr LVector operator*(Real s, const LVector& v) { return v * s; }
// Dot product, summed x, then y, then z.
inline constexpr Real Dot(const LVector& a, const LVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Real LenSq(const LVector& a) { return Dot(a, a); }
inline Real Len(const LVector& a) { return std::sqrt(LenSq(a)); }
inline constexpr LVector Cross(const LVector& a, const LVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The interface's single "Vector" is held in double precision by this host.
using Vector = LVector;

// Affine matrix: the offset, then the three axes. A point p maps to
// off + v1*p.x + v2*p.y + v3*p.z (summed in that order).
struct LMatrix {
  LVector off{0, 0, 0};
  LVector v1{1, 0, 0};
  LVector v2{0, 1, 0};
  LVector v3{0, 0, 1};

  constexpr LMatrix() = default;
  constexpr LMatrix(const LVector& o, const LVector& a, const LVector& b, const LVector& c)
      : off(o), v1(a), v2(b), v3(c) {}

  // A row of the matrix to a line.
  // clang-format off
  constexpr LVector operator*(const LVector& p) const {
    return {off.x + v1.x * p.x + v2.x * p.y + v3.x * p.z,
            off.y + v1.y * p.x + v2.y * p.y + v3.y * p.z,
            off.z + v1.z * p.x + v2.z * p.y + v3.z * p.z};
  }
  // Composition: (a * b) * p == a * (b * p).
  constexpr LMatrix operator*(const LMatrix& b) const {
    LMatrix r;
    r.off = (*this) * b.off;
    r.v1 = TransformDir(b.v1);
    r.v2 = TransformDir(b.v2);
    r.v3 = TransformDir(b.v3);
    return r;
  }
  constexpr LVector TransformDir(const LVector& d) const {
    return {v1.x * d.x + v2.x * d.y + v3.x * d.z,
            v1.y * d.x + v2.y * d.y + v3.y * d.z,
            v1.z * d.x + v2.z * d.y + v3.z * d.z};
  }
  // clang-format on
  constexpr bool operator==(const LMatrix& o) const { return off == o.off && v1 == o.v1 && v2 == o.v2 && v3 == o.v3; }
};

using Matrix = LMatrix;
