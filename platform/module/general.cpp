// The console, the browser, commands, the plug-in's resources and the host's
// number formatting, through the kept table.
#include <string>

#include "c4d_general.h"
#include "c4d_string.h"
#include "kept_table.h"

using c4d_module::Host;
using c4d_module::Length;

void GePrint(const String& line) { Host().console.print(line.c_str(), Length(line)); }

Bool GeOpenHTML(const String& address) { return Host().console.open_url(address.c_str(), Length(address)) != 0; }

void CallCommand(LONG id, LONG sub_id) { Host().console.call_command(id, sub_id); }

Bool GeResource::Init() {
  if (!tried_) {
    tried_ = true;
    const std::string folder = c4d_module::Folder();
    loaded_ = Host().resources.load(folder.c_str(), Int64(folder.size()));
  }
  return loaded_ != nullptr;
}

void GeResource::Free() {
  loaded_ = nullptr;
  tried_ = false;
}

String GeResource::LoadString(LONG id) const {
  const char* text = nullptr;
  Int64 length = 0;
  if (!loaded_ || !Host().resources.string(loaded_, id, &text, &length)) return String();
  return String(text, length);
}

String GeLoadString(LONG id) { return resource.LoadString(id); }

String RealToString(Real value, LONG before, LONG after, Bool exponent, UWORD fill) {
  char buf[64];
  const Int64 length =
      Host().resources.real_to_string(value, before, after, exponent ? 1 : 0, fill, buf, Int64(sizeof buf));
  if (length <= Int64(sizeof buf)) return String(buf, length);
  // Long texts (many digits asked for) take a second call with room for all.
  std::string text(size_t(length), '\0');
  Host().resources.real_to_string(value, before, after, exponent ? 1 : 0, fill, &text[0], length);
  return String(std::move(text));
}
