#include "terminal_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace lumihost {

namespace {

constexpr std::size_t kPathHead = 70;
constexpr std::size_t kPathTail = 70;
const char kCut[] = "...";

// The length of the well-formed UTF-8 sequence at the start of `s` (1 to 4),
// with its code point, or 0 when the first byte starts none.
std::size_t SequenceAt(std::string_view s, std::uint32_t* code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    *code = b0;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, lowest = 0x80, *code = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, lowest = 0x800, *code = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, lowest = 0x10000, *code = b0 & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    *code = (*code << 6) | (byte(i) & 0x3Fu);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
  if (*code < lowest || (*code >= 0xD800 && *code <= 0xDFFF) || *code > 0x10FFFF) return 0;
  return length;
}

// Appends the printable form of the unit at the start of `s`; answers how
// many bytes it took.
std::size_t AppendUnit(std::string_view s, std::string& out) {
  std::uint32_t code = 0;
  const std::size_t length = SequenceAt(s, &code);
  char buf[16];
  if (length == 0) {
    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(s[0])));
    out += buf;
    return 1;
  }
  if (code < 0x20 || code == 0x7F) {
    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(code));
    out += buf;
  } else if (code >= 0x80 && code <= 0x9F) {
    std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(code));
    out += buf;
  } else {
    out.append(s.data(), length);
  }
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) i += AppendUnit(text.substr(i), out);
  return out;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
  const std::size_t room = limit > sizeof kCut - 1 ? limit - (sizeof kCut - 1) : 0;
  std::string out;
  std::size_t shown = 0;  // characters in `out`
  std::size_t keep = 0;   // bytes of `out` that fit before the cut mark
  for (std::size_t i = 0; i < text.size();) {
    std::string unit;
    const std::size_t used = AppendUnit(text.substr(i), unit);
    // A multi-byte character shows as one; an escape as its characters.
    const std::size_t width = unit.size() == used && used > 1 ? 1 : unit.size();
    if (shown + width > limit) {
      out.resize(keep);
      return out + kCut;
    }
    out += unit;
    shown += width;
    if (shown <= room) keep = out.size();
    i += used;
  }
  return out;
}

std::string Quoted(std::string_view text) { return "'" + Excerpt(text) + "'"; }

std::string ShownPath(std::string_view path) {
  std::string shown = Printable(path);
  if (shown.size() <= kPathHead + kPathTail + 5) return shown;
  // Cut between characters, not inside one.
  const auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80; };
  std::size_t head = kPathHead, tail = shown.size() - kPathTail;
  while (head > 0 && continuation(head)) --head;
  while (tail < shown.size() && continuation(tail)) ++tail;
  return shown.substr(0, head) + " ... " + shown.substr(tail);
}

std::string NumberText(double v) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace lumihost
