/*
 * Models dialogs without drawing them: a GeDialog records how it was opened and which gadgets its
 * layout hook adds, and the functions at the end find dialogs again. Open runs the hook only when
 * the dialog is not open already, and the hook can fill the dialog through AddCustomGui and
 * SetTitle. The atomic switches make single steps fail or do nothing. One mutex guards the list of
 * live dialogs and the last opened one, but not the state inside a dialog.
 */
#include <algorithm>
#include <atomic>
#include <mutex>

#include "host_dialog.h"

namespace host {

namespace {
std::atomic<bool> viewer_library{true};
std::atomic<bool> fail_guis{false};
std::atomic<bool> fail_open{false};
std::mutex dialogs_mutex;
const GeDialog* last_opened = nullptr;
std::vector<const GeDialog*> live_dialogs;
}  // namespace

BaseCustomGui::BaseCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h)
    : id_(id), gui_id_(gui_id), name_(name), flags_(flags), min_w_(min_w), min_h_(min_h) {}
BaseCustomGui::~BaseCustomGui() = default;

void HtmlViewerCustomGui::SetUrl(const String& address, LONG) {
  // Without the library the call is dropped and url_ keeps its earlier value.
  if (viewer_library.load()) url_ = address;
}

GeDialog::GeDialog(C4D_LayoutHook create_layout, void* user) : create_layout_(create_layout), user_(user) {
  std::lock_guard<std::mutex> lock(dialogs_mutex);
  live_dialogs.push_back(this);
}
GeDialog::~GeDialog() {
  std::lock_guard<std::mutex> lock(dialogs_mutex);
  // Cleared here so that LastOpenedDialog does not hand out a destroyed dialog; Close leaves it
  // set.
  if (last_opened == this) last_opened = nullptr;
  live_dialogs.erase(std::remove(live_dialogs.begin(), live_dialogs.end(), this), live_dialogs.end());
}

Bool GeDialog::Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG width, LONG height, LONG sub_id) {
  if (fail_open.load()) return false;
  last_open_ = {type, plugin_id, x, y, width, height, sub_id};
  ++open_count_;
  {
    std::lock_guard<std::mutex> lock(dialogs_mutex);
    last_opened = this;
  }
  // Opening an open dialog still updates the recorded arguments and the count, but keeps the
  // gadgets and title.
  if (open_) return true;
  // Set before the hook runs, so an Open from inside the hook returns above instead of building
  // the layout again.
  open_ = true;
  gadgets_.clear();
  title_ = String();
  if (create_layout_) create_layout_(user_);
  return true;
}

void GeDialog::Close() { open_ = false; }

void GeDialog::SetTitle(const String& title) { title_ = title; }

BaseCustomGui* GeDialog::AddCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h) {
  if (fail_guis.load()) return nullptr;
  if (gui_id == CUSTOMGUI_HTMLVIEWER) {
    // Without the viewer library the gadget is still placed; it stays empty.
    gadgets_.push_back(std::make_unique<HtmlViewerCustomGui>(id, gui_id, name, flags, min_w, min_h));
  } else {
    gadgets_.push_back(std::make_unique<BaseCustomGui>(id, gui_id, name, flags, min_w, min_h));
  }
  // The dialog owns the gadget. The pointer survives further additions, as the vector holds
  // unique_ptrs, and ends when a reopening clears them.
  return gadgets_.back().get();
}

void SetHtmlViewerLibrary(bool present) { viewer_library.store(present); }
void FailCustomGuis(bool fail) { fail_guis.store(fail); }
void FailDialogOpen(bool fail) { fail_open.store(fail); }
const GeDialog* DialogMadeFor(const void* user) {
  std::lock_guard<std::mutex> lock(dialogs_mutex);
  for (const GeDialog* d : live_dialogs)
    if (d->user_ == user) return d;
  return nullptr;
}

const GeDialog* LastOpenedDialog() {
  std::lock_guard<std::mutex> lock(dialogs_mutex);
  return last_opened;
}

}  // namespace host
