// The host's number formatting.
#include <cmath>
#include <cstdio>
#include <string>

#include "host_registry.h"

namespace host {
namespace {

std::string TrimZeros(std::string s) {
  // Without a point there is nothing to trim; this keeps the zeros of "100". With one, "2.500"
  // becomes "2.5" and "2.000" becomes "2".
  size_t dot = s.find('.');
  if (dot == std::string::npos) return s;
  size_t end = s.find_first_of("eE");
  // The exponent is set aside while trimming, so "1.50000e+10" becomes "1.5e+10" and keeps its
  // last zero.
  std::string tail = end == std::string::npos ? "" : s.substr(end);
  std::string head = s.substr(0, end);
  while (!head.empty() && head.back() == '0') head.pop_back();
  if (!head.empty() && head.back() == '.') head.pop_back();
  return head + tail;
}

}  // namespace

String RealToString(Real value, LONG before, LONG after, Bool exponent, UWORD fill) {
  if (std::isnan(value)) return String("nan");
  if (std::isinf(value)) return String(value < 0 ? "-inf" : "inf");
  char buf[512];
  if (exponent) {
    // A negative `after` asks for as many decimals as are useful; otherwise the count is kept
    // exactly, zeros included.
    if (after < 0) {
      std::snprintf(buf, sizeof buf, "%.5e", value);
      return String(TrimZeros(buf));
    }
    std::snprintf(buf, sizeof buf, "%.*e", int(after > 300 ? 300 : after), value);
    return String(std::string(buf));
  }
  std::string text;
  if (after < 0) {
    std::snprintf(buf, sizeof buf, "%.6g", value);
    text = buf;
    // 1234567 comes out of %g as 1.23457e+06 and is written again as "1234567".
    if (text.find_first_of("eE") != std::string::npos) {
      // %g switched to exponent form for a large or tiny value; write it plainly.
      std::snprintf(buf, sizeof buf, "%.6f", value);
      text = TrimZeros(buf);
    }
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", int(after > 300 ? 300 : after), value);
    text = buf;
  }
  if (before > 0) {
    // The sign is taken off so the fill goes behind it: -5 with `before` 3 and fill '0' gives
    // "-005". Decimals do not count towards the width, so 3.5 gives "003.5".
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    size_t dot = digits.find('.');
    size_t whole = dot == std::string::npos ? digits.size() : dot;
    if (whole < size_t(before)) digits.insert(0, size_t(before) - whole, char(fill));
    text = (negative ? "-" : "") + digits;
  }
  return String(text);
}

}  // namespace host
