#include "parameter_id.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "terminal_text.h"

namespace lumihost {

bool ParseParameterId(const std::string& text, LONG* id, std::string* problem) {
  problem->clear();
  // Into 64 bits whatever the size of long, then checked against the id's
  // range; a number too long even for 64 bits is as far out of it.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  if (read.ec == std::errc::invalid_argument || read.ptr != end) return false;
  if (read.ec == std::errc::result_out_of_range || value < std::numeric_limits<LONG>::min() ||
      value > std::numeric_limits<LONG>::max()) {
    *problem = "parameter id " + Excerpt(text) + " is out of the 32-bit range";
    return false;
  }
  *id = LONG(value);
  return true;
}

}  // namespace lumihost
