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
#include "terminal_text.h"

namespace lumihost {

namespace {

// The first HTML viewer among the dialog's gadgets, or null when it has none. The check of the GUI
// id is what justifies the static_cast, and the pointer stays owned by the dialog.
const HtmlViewerCustomGui* Viewer(const GeDialog& dialog) {
  for (const auto& gadget : dialog.Gadgets())
    if (gadget->GetGuiId() == CUSTOMGUI_HTMLVIEWER) return static_cast<const HtmlViewerCustomGui*>(gadget.get());
  return nullptr;
}

// Exits with 2 for a malformed id or one that is no button, and with 1 when the effect node cannot
// be created. Once the message has been sent the exit code is 0, even if the effect answered
// false.
int RunPressButton(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!ParseOptions(args, {{"plugin", 1}}, &options, &error) || options.positional.size() != 1) {
    return UsageError("press-button", error.empty() ? "expected one element id" : error);
  }
  const std::string& text = options.positional[0];
  char* end = nullptr;
  // strtol reports overflow only through errno and never resets it, so an old value has to be
  // cleared first.
  errno = 0;
  long id = std::strtol(text.c_str(), &end, 10);
  // "1204x" stops with end at the x and is refused. An empty text would leave end at the
  // terminator and read as 0, hence its own test. The INT32 bounds matter where long has 64 bits,
  // as the id is narrowed to LONG below.
  if (text.empty() || *end != '\0' || errno != 0 || id < INT32_MIN || id > INT32_MAX) {
    return UsageError("press-button", Quoted(text) + " is not an element id (a whole number such as 1204)");
  }
  auto effect = HostedEffect::Create(options, &error);
  if (!effect) {
    PrintError("press-button", error);
    return 1;
  }
  // The host sends description commands for the buttons it shows, and for
  // nothing else.
  const Description& description = effect->GetDescription();
  // One pass both looks for the id and collects the ids for the error message, in the form "1201,
  // 1203".
  std::string buttons;
  bool is_button = false;
  for (LONG i = 0; i < description.GetElementCount(); ++i) {
    const DescElement& e = description.GetElement(i);
    if (e.id[0].dtype != DTYPE_BUTTON) continue;
    buttons += (buttons.empty() ? "" : ", ") + std::to_string(e.id[0].id);
    is_button = is_button || e.id[0].id == id;
  }
  if (!is_button) {
    // The message names the buttons there are; the usage line would add nothing.
    PrintError("press-button", "the effect's description has no button " + std::to_string(id) +
                                   " (its buttons: " + (buttons.empty() ? "none" : buttons) + ")");
    return 2;
  }

  // The opened addresses, called commands and last dialog are kept by the host, not by this node,
  // so they are emptied or noted before the press. Otherwise earlier events would be reported as
  // its result.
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
  // The pointer alone is not enough, since a dialog object can be opened again. With the same
  // dialog and a count going from 1 to 2, the second test still reports an opening.
  const bool dialog_opened = dialog && (dialog != dialog_before || dialog->OpenCount() != opens_before);
  if (host::OpenedUrls().empty() && host::CalledCommands().empty() && !dialog_opened)
    std::printf("nothing opened and no command run\n");
  if (dialog_opened) {
    const HtmlViewerCustomGui* viewer = Viewer(*dialog);
    // The text built for the viewer is a temporary that lives until printf returns, so its c_str()
    // may be passed only inside this call.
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
    {"press-button",
     "ID [--plugin PATH]",
     "presses button ID of the effect's description on a fresh node and prints what the host saw: addresses "
     "opened in the browser, commands run and the dialog opened",
     RunPressButton,
     {{"ID", "the button's element id: 1201 and 1203 open a page in the browser, 1204 runs the help command"},
      PluginOption()}});

}  // namespace

}  // namespace lumihost
