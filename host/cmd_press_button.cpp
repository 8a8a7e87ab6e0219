// lumihost press-button: sends the description command of one element to a
// fresh effect node, as the host does when the user presses a button, and
// prints what the host saw happen.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "host_registry.h"
#include "hosted_effect.h"

namespace lumihost {

namespace {

const HtmlViewerCustomGui* Viewer(const GeDialog& dialog) {
  for (const auto& gadget : dialog.Gadgets())
    if (gadget->GetGuiId() == CUSTOMGUI_HTMLVIEWER) return static_cast<const HtmlViewerCustomGui*>(gadget.get());
  return nullptr;
}

int RunPressButton(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    std::fprintf(stderr, "lumihost press-button: %s\n", error.empty() ? "expected one element id" : error.c_str());
    return 2;
  }
  const std::string& text = options.positional[0];
  char* end = nullptr;
  errno = 0;
  long id = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || id < INT32_MIN || id > INT32_MAX) {
    std::fprintf(stderr, "lumihost press-button: '%s' is not an element id (a whole number such as 1204)\n",
                 text.c_str());
    return 2;
  }
  auto effect = HostedEffect::Create(options, &error);
  if (!effect) {
    std::fprintf(stderr, "lumihost press-button: %s\n", error.c_str());
    return 1;
  }

  host::ClearOpenedUrls();
  host::ClearCalledCommands();
  const GeDialog* dialog_before = host::LastOpenedDialog();
  const LONG opens_before = dialog_before ? dialog_before->OpenCount() : 0;

  DescriptionCommand command;
  command.id = DescID(DescLevel(LONG(id), DTYPE_BUTTON, 0));
  const Bool answer = effect->Data().Message(Interface(&effect->Element()), MSG_DESCRIPTION_COMMAND, &command);

  std::printf("button %ld: answered %s\n", id, answer ? "true" : "false");
  for (const std::string& url : host::OpenedUrls()) std::printf("browser opened %s\n", url.c_str());
  for (LONG called : host::CalledCommands()) {
    const host::PluginRecord* record = host::FindPlugin(called);
    std::printf("command %d run%s\n", called, record ? "" : " (no such command)");
  }
  const GeDialog* dialog = host::LastOpenedDialog();
  const bool dialog_opened = dialog && (dialog != dialog_before || dialog->OpenCount() != opens_before);
  if (host::OpenedUrls().empty() && host::CalledCommands().empty() && !dialog_opened)
    std::printf("nothing opened and no command run\n");
  if (dialog_opened) {
    const HtmlViewerCustomGui* viewer = Viewer(*dialog);
    std::printf("dialog \"%s\" %dx%d, viewer %s\n", dialog->GetTitle().c_str(), dialog->LastOpen().width,
                dialog->LastOpen().height,
                viewer ? ("showing " + (viewer->GetLoadedUrl().str().empty() ? std::string("nothing")
                                                                             : viewer->GetLoadedUrl().str()))
                             .c_str()
                       : "missing");
  }
  return 0;
}

const bool registered = RegisterCommand(
    {"press-button", "ID [--plugin PATH]",
     "presses a button of the effect's description on a fresh node and prints what the host saw: addresses "
     "opened in the browser, commands run and the dialog opened",
     RunPressButton});

}  // namespace

}  // namespace lumihost
