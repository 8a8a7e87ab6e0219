// The host's text type. Held as UTF-8.
#pragma once

#include <string>

#include "c4d_types.h"

class String {
 public:
  String() = default;
  String(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit as in the interface
  explicit String(std::string text) : text_(std::move(text)) {}
  String(const char* text, Int64 length)
      : text_(text && length > 0 ? std::string(text, size_t(length)) : std::string()) {}

  LONG GetLength() const { return LONG(text_.size()); }
  // Inserts `s` before character `pos` (clamped to 0 .. the length).
  void Insert(LONG pos, const String& s) {
    if (pos < 0) pos = 0;
    if (size_t(pos) > text_.size()) pos = LONG(text_.size());
    text_.insert(size_t(pos), s.text_);
  }
  String operator+(const String& o) const { return String(text_ + o.text_); }
  String& operator+=(const String& o) {
    text_ += o.text_;
    return *this;
  }
  bool operator==(const String& o) const { return text_ == o.text_; }
  bool operator!=(const String& o) const { return text_ != o.text_; }

  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};

// The host's real-number-to-text conversion. `before` is the least number of
// digits before the point, padded on the left with `fill`; `after` the
// number of digits after it. -1 for either lets the host choose: it writes
// the value with at most six significant digits and drops trailing zeros, so
// the single-precision 2.12 comes out as "2.12". `exponent` asks for
// scientific notation.
String RealToString(Real value, LONG before = -1, LONG after = -1, Bool exponent = false, UWORD fill = '0');
