// The host's dialogs and custom GUI gadgets. This host has no window system:
// a dialog records what it was opened with, its title and its gadgets, and
// the HTML viewer records the address it loaded, so that the host and tests
// can show what a user would see.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "c4d_dialog.h"
#include "c4d_hosttable.h"

namespace host {

class BaseCustomGui {
 public:
  BaseCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h);
  virtual ~BaseCustomGui();
  LONG GetId() const { return id_; }
  LONG GetGuiId() const { return gui_id_; }
  const String& GetName() const { return name_; }
  LONG GetFlags() const { return flags_; }
  LONG GetMinWidth() const { return min_w_; }
  LONG GetMinHeight() const { return min_h_; }

  C4D_Gadget* Handle() { return reinterpret_cast<C4D_Gadget*>(this); }
  static BaseCustomGui* Of(C4D_Gadget* h) { return reinterpret_cast<BaseCustomGui*>(h); }

 private:
  LONG id_, gui_id_;
  String name_;
  LONG flags_, min_w_, min_h_;
};

class HtmlViewerCustomGui : public BaseCustomGui {
 public:
  using BaseCustomGui::BaseCustomGui;
  // Loads `address` into the viewer; does nothing while the host's HTML
  // viewer library is missing.
  void SetUrl(const String& address, LONG flags);
  // The address the viewer shows (empty when none was loaded).
  const String& GetLoadedUrl() const { return url_; }

 private:
  String url_;
};

// How a dialog was last opened.
struct DialogOpenArgs {
  LONG type = 0, plugin_id = 0, x = 0, y = 0, width = 0, height = 0, sub_id = 0;
};

// A plug-in's dialog. The plug-in's layout hook builds its content when it
// opens.
class GeDialog {
 public:
  GeDialog(C4D_LayoutHook create_layout, void* user);
  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;
  ~GeDialog();

  // Opens the dialog. A dialog that is not open builds its layout; one that
  // is already open is only brought to the front.
  Bool Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG width, LONG height, LONG sub_id);
  void SetTitle(const String& title);
  // Adds a custom GUI gadget; null when it cannot be added. The host's
  // gadgets take no settings.
  BaseCustomGui* AddCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h);

  // What the host shows.
  Bool IsOpen() const { return open_; }
  void Close();
  LONG OpenCount() const { return open_count_; }
  const DialogOpenArgs& LastOpen() const { return last_open_; }
  const String& GetTitle() const { return title_; }
  const std::vector<std::unique_ptr<BaseCustomGui>>& Gadgets() const { return gadgets_; }

  C4D_Dialog* Handle() { return reinterpret_cast<C4D_Dialog*>(this); }
  static GeDialog* Of(C4D_Dialog* h) { return reinterpret_cast<GeDialog*>(h); }

 private:
  friend const GeDialog* DialogMadeFor(const void* user);
  C4D_LayoutHook create_layout_;
  void* user_;
  bool open_ = false;
  LONG open_count_ = 0;
  DialogOpenArgs last_open_;
  String title_;
  std::vector<std::unique_ptr<BaseCustomGui>> gadgets_;
};

// Switches the host's HTML viewer library on or off (on by default).
void SetHtmlViewerLibrary(bool present);
// Makes gadget creation fail (tests).
void FailCustomGuis(bool fail);
// Makes GeDialog::Open answer false, without opening (tests).
void FailDialogOpen(bool fail);
// The dialog opened last that still exists, or null. The host shows what
// plug-ins open without knowing their dialog classes.
const GeDialog* LastOpenedDialog();
// The host's dialog that a plug-in made with `user` as its layout hook's
// argument (the plug-in's own dialog object), or null.
const GeDialog* DialogMadeFor(const void* user);

}  // namespace host
