// Dialogs: the host holds the dialog and calls back the plug-in's layout.
#include "c4d_dialog.h"
#include "kept_table.h"

using c4d_module::Host;
using c4d_module::Length;

// The host keeps this address for its layout callback, so the dialog must not move while the
// handle lives. If no handle comes back, the methods that use it answer false or null, or do
// nothing.
GeDialog::GeDialog() : handle_(Host().dialog.alloc(&GeDialog::BuildLayout, this)) {}

GeDialog::~GeDialog() {
  if (handle_) Host().dialog.free(handle_);
}

// The host's C callback cannot call a member function, so this static one turns the pointer given
// at allocation back into the dialog.
int32_t GeDialog::BuildLayout(void* dialog) { return static_cast<GeDialog*>(dialog)->CreateLayout() ? 1 : 0; }

// The default layout adds nothing and reports success.
Bool GeDialog::CreateLayout() { return true; }

Bool GeDialog::Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG width, LONG height, LONG sub_id) {
  return handle_ && Host().dialog.open(handle_, type, plugin_id, x, y, width, height, sub_id) != 0;
}

void GeDialog::SetTitle(const String& title) {
  if (handle_) Host().dialog.set_title(handle_, title.c_str(), Length(title));
}

BaseCustomGui* GeDialog::AddCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h,
                                      const BaseContainer& settings) {
  if (!handle_) return nullptr;
  // The host takes its own container handle, not the C++ wrapper around it.
  const C4D_Container* bc = c4d_module::ContainerRef(&settings)->container;
  return reinterpret_cast<BaseCustomGui*>(
      Host().dialog.add_custom_gui(handle_, id, gui_id, name.c_str(), Length(name), flags, min_w, min_h, bc));
}

void HtmlViewerCustomGui::SetUrl(const String& address, LONG flags) {
  Host().dialog.viewer_set_url(reinterpret_cast<C4D_Gadget*>(this), address.c_str(), Length(address), flags);
}
