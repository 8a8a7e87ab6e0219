// Text that came from a file or the command line, made fit to be quoted in
// a message: a scene file must not be able to move the cursor, clear the
// screen or recolour the terminal, nor fill it with one value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumihost {

// The shortest text that reads back as the same double, as messages and
// listings show numbers.
std::string NumberText(double v);

// How many characters of quoted input a message shows.
constexpr std::size_t kExcerptLength = 60;

// `text` with every control character (line ends and tabs too, and the C1
// controls of UTF-8) written as \xNN or \u{NNNN}, and every byte that is not
// part of well-formed UTF-8 as \xNN. Well-formed UTF-8 otherwise stays.
std::string Printable(std::string_view text);
// Printable(text) of at most `limit` characters, ending in "..." when cut.
std::string Excerpt(std::string_view text, std::size_t limit = kExcerptLength);
// Excerpt(text) in single quotes.
std::string Quoted(std::string_view text);
// A JSON path such as objects[0].children[3].points made printable and, when
// longer than a line, cut in the middle: objects[0].children[0] ... .points.
std::string ShownPath(std::string_view path);

}  // namespace lumihost
