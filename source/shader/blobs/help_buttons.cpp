// The effect's help buttons: two open a page in the system browser, the
// third shows its page in the plug-in's help dialog.
#include "description/vpsplines.h"
#include "shader/blobs/solid_spline_data.h"
#include "shader/html_viewer/html_command.h"

namespace {

// The dialog shows the page of the last button pressed whenever it next
// builds its layout, so every button writes its address there first.
void RememberInHelpDialog(const char* address) {
  if (global_dlg) global_dlg->url = String(address);
}

void OpenInBrowser(const char* address) {
  RememberInHelpDialog(address);
  GeOpenHTML(String(address));
}

}  // namespace

Bool SolidSplineData::Message(GeListNode* node, LONG type, void* data) {
  if (type != MSG_DESCRIPTION_COMMAND || !data) return NodeData::Message(node, type, data);
  const DescriptionCommand* command = static_cast<const DescriptionCommand*>(data);
  switch (command->id[0].id) {
    case VPSPLINES_HELP_LINK: OpenInBrowser(help_url_link); return true;
    case VPSPLINES_HELP_PAGE: OpenInBrowser(help_url_page); return true;
    case VPSPLINES_HELP_VIEWER:
      // The command runs even without a dialog; the host then finds nothing to run.
      RememberInHelpDialog(help_url_viewer);
      CallCommand(id_html_command, 0);
      return true;
    default: return NodeData::Message(node, type, data);
  }
}
