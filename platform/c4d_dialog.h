// Dialogs and custom GUI gadgets. This host has no window system: a dialog
// records what it was opened with, its title and its gadgets, and the HTML
// viewer records the address it loaded, so that the host and tests can show
// what a user would see.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "platform_export.h"

// Custom GUI id of the host's HTML viewer.
constexpr LONG CUSTOMGUI_HTMLVIEWER = 200000114;

class PLATFORM_API BaseCustomGui {
 public:
  BaseCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h);
  virtual ~BaseCustomGui();
  LONG GetId() const { return id_; }
  LONG GetGuiId() const { return gui_id_; }
  const String& GetName() const { return name_; }
  LONG GetFlags() const { return flags_; }
  LONG GetMinWidth() const { return min_w_; }
  LONG GetMinHeight() const { return min_h_; }

 private:
  LONG id_, gui_id_;
  String name_;
  LONG flags_, min_w_, min_h_;
};

class PLATFORM_API HtmlViewerCustomGui : public BaseCustomGui {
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

class PLATFORM_API GeDialog {
 public:
  GeDialog();
  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;
  virtual ~GeDialog();

  // Builds the dialog's content; called by the host when the dialog opens.
  virtual Bool CreateLayout();

  // Opens the dialog. A dialog that is not open builds its layout; one that
  // is already open is only brought to the front.
  Bool Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG width, LONG height, LONG sub_id);
  void SetTitle(const String& title);
  // Adds a custom GUI gadget; null when it cannot be added.
  BaseCustomGui* AddCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h,
                              const BaseContainer& settings);

  // What the host shows.
  Bool IsOpen() const { return open_; }
  void Close();
  LONG OpenCount() const { return open_count_; }
  const DialogOpenArgs& LastOpen() const { return last_open_; }
  const String& GetTitle() const { return title_; }
  const std::vector<std::unique_ptr<BaseCustomGui>>& Gadgets() const { return gadgets_; }

 private:
  bool open_ = false;
  LONG open_count_ = 0;
  DialogOpenArgs last_open_;
  String title_;
  std::vector<std::unique_ptr<BaseCustomGui>> gadgets_;
};

namespace host {
// Switches the host's HTML viewer library on or off (on by default).
PLATFORM_API void SetHtmlViewerLibrary(bool present);
// Makes gadget creation fail (tests).
PLATFORM_API void FailCustomGuis(bool fail);
// Makes GeDialog::Open answer false, without opening (tests).
PLATFORM_API void FailDialogOpen(bool fail);
// The dialog opened last that still exists, or null. The host shows what
// plug-ins open without knowing their dialog classes.
PLATFORM_API const GeDialog* LastOpenedDialog();
}  // namespace host
