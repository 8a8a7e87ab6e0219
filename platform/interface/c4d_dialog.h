// Dialogs and custom GUI gadgets. The dialog itself lives in the host, which
// builds it by calling the plug-in's CreateLayout when it opens. (This host
// has no window system: it records what a dialog shows.)
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_hosttable.h"
#include "c4d_string.h"
#include "c4d_types.h"

// Custom GUI id of the host's HTML viewer.
constexpr LONG CUSTOMGUI_HTMLVIEWER = 200000114;

// A gadget of a dialog; the dialog owns it.
class BaseCustomGui {
 public:
  BaseCustomGui() = delete;
  ~BaseCustomGui() = delete;
};

class HtmlViewerCustomGui : public BaseCustomGui {
 public:
  // Loads `address` into the viewer; does nothing while the host's HTML
  // viewer library is missing.
  void SetUrl(const String& address, LONG flags);
};

class GeDialog {
 public:
  GeDialog();
  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;
  virtual ~GeDialog();

  // Builds the dialog's content; called by the host when the dialog opens.
  virtual Bool CreateLayout();

  // Opens the dialog. A dialog that is not open builds its layout; one that
  // is already open is only brought to the front. False when the host cannot
  // open it.
  Bool Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG width, LONG height, LONG sub_id);
  void SetTitle(const String& title);
  // Adds a custom GUI gadget; null when it cannot be added.
  BaseCustomGui* AddCustomGui(LONG id, LONG gui_id, const String& name, LONG flags, LONG min_w, LONG min_h,
                              const BaseContainer& settings);

 private:
  static int32_t BuildLayout(void* dialog);
  C4D_Dialog* handle_;  // the host's dialog, null when the host gave none
};
