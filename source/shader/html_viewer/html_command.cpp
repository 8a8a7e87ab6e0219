/*
 * Registers a command that opens one dialog on a help page. Building the command sets global_dlg
 * and a default url; CreateLayout later hands url to the viewer, so code that wants another page
 * has to set url before the layout is built.
 */
#include "shader/html_viewer/html_command.h"

#include "help_urls.h"

// Null until an html_command is built; it then points into that command and is valid only while
// the command lives.
htmldlg* global_dlg = nullptr;
LONG id_html_command = 1027911;

const char* const help_url_default = LUMIVANE_HELP_URL_DEFAULT;
const char* const help_url_link = LUMIVANE_HELP_URL_LINK;
const char* const help_url_page = LUMIVANE_HELP_URL_PAGE;
const char* const help_url_viewer = LUMIVANE_HELP_URL_VIEWER;

namespace {

constexpr const char* kName = "Palvind";
constexpr LONG kCommandInfo = 0x10000000;
constexpr LONG kDialogType = 20;
constexpr LONG kDefaultWidth = 1024;
constexpr LONG kDefaultHeight = 768;
constexpr LONG kViewerGadget = 1;
constexpr LONG kViewerLayoutFlags = 63;
constexpr LONG kViewerMinSize = 100;

}  // namespace

Bool htmldlg::CreateLayout() {
  SetTitle(String(kName));
  BaseCustomGui* gadget = AddCustomGui(kViewerGadget, CUSTOMGUI_HTMLVIEWER, String("html"), kViewerLayoutFlags,
                                       kViewerMinSize, kViewerMinSize, BaseContainer(0));
  // Without a gadget the layout still succeeds, and the dialog shows its title alone.
  if (gadget) static_cast<HtmlViewerCustomGui*>(gadget)->SetUrl(url, 0);
  return true;
}

html_command::html_command() {
  global_dlg = &dlg;
  dlg.url = String(help_url_default);
}

Bool html_command::Execute(BaseDocument*) {
  dlg.Open(kDialogType, id_html_command, -1, -1, kDefaultWidth, kDefaultHeight, 0);
  return true;
}

Bool Register_html_command() {
  html_command* command = gNew html_command;
  return RegisterCommandPlugin(id_html_command, String(kName), kCommandInfo, nullptr, String(""), command);
}
