// The help command: a dialog holding the host's HTML viewer on a help page.
// The effect's help buttons drive it through global_dlg and id_html_command.
#pragma once

#include "c4d.h"

class htmldlg : public GeDialog {
 public:
  Bool CreateLayout() override;

  // The address the viewer loads when the dialog builds its layout.
  String url;
};

class html_command : public CommandData {
 public:
  html_command();
  Bool Execute(BaseDocument* doc) override;

  htmldlg dlg;
};

// The dialog inside the one help command, set when the command is built.
extern htmldlg* global_dlg;
// The help command's plug-in id.
extern LONG id_html_command;

Bool Register_html_command();

// The help pages, fixed when the plug-in is built.
extern const char* const help_url_default;
extern const char* const help_url_link;
extern const char* const help_url_page;
extern const char* const help_url_viewer;
