// The effect's help buttons: what each press leaves in the help dialog, the
// browser and the commands the host ran.
#include <gtest/gtest.h>

#include "host_dialog.h"
#include "host_registry.h"
#include "shader/blobs/solid_spline_data.h"
#include "shader/html_viewer/html_command.h"
#include "support/test_support.h"

namespace {

using testing_support::EffectNode;
using testing_support::StartedPlugin;

const std::vector<LONG> kNoCommands;
const std::vector<LONG> kHelpCommand{id_html_command};

// The address the viewer of the plug-in's dialog `dlg` shows, as the host
// shows it.
std::string ViewerUrl(const GeDialog& dlg) {
  // The cast below is valid only because the gadget's id is compared first. Without a viewer the
  // text returned matches no address, so a comparison fails readably.
  for (const auto& g : host::DialogMadeFor(&dlg)->Gadgets())
    if (g->GetGuiId() == CUSTOMGUI_HTMLVIEWER)
      return static_cast<const host::HtmlViewerCustomGui*>(g.get())->GetLoadedUrl().str();
  return "(no viewer)";
}

// The host's records pile up across calls; clearing them makes the next check speak of one press
// alone.
void ForgetWhatTheHostSaw() {
  host::ClearOpenedUrls();
  host::ClearCalledCommands();
}

// The type is separate from the record, so a test can send a button's id under a message that is
// no press.
Bool Send(EffectNode& node, LONG type, LONG element) {
  DescriptionCommand command;
  command.id = DescID(DescLevel(element, DTYPE_BUTTON, 0));
  return node.data->Message(node.node(), type, &command);
}

class HelpButtons : public ::testing::Test {
 protected:
  // Runs after the members are built, so whatever start-up and the node made the host record is
  // dropped.
  void SetUp() override { ForgetWhatTheHostSaw(); }
  Bool Press(LONG element) { return Send(node, MSG_DESCRIPTION_COMMAND, element); }
  // Needs the started plug-in, since the lookup result is used without a null check.
  htmldlg& Dialog() { return static_cast<html_command*>(host::FindPlugin(id_html_command)->command)->dlg; }

  // Declared before the node, so the plug-in is started first and outlives it.
  StartedPlugin plugin;
  EffectNode node;
};

struct Button {
  LONG id;
  const char* address;
  // True means the address opens in the browser and no command runs; false means the help command
  // runs and the browser stays closed.
  bool opens_browser;
};
const Button kButtons[] = {
    {1201, help_url_link, true},
    {1203, help_url_page, true},
    {1204, help_url_viewer, false},
};

TEST_F(HelpButtons, EachButtonWithTheDialog) {
  for (const Button& b : kButtons) {
    ForgetWhatTheHostSaw();
    EXPECT_TRUE(Press(b.id)) << b.id;
    // The browser buttons store their address in the dialog too, ready for the next time it is
    // shown.
    EXPECT_EQ(Dialog().url.str(), b.address) << b.id;
    EXPECT_EQ(host::OpenedUrls(), b.opens_browser ? std::vector<std::string>{b.address} : std::vector<std::string>{})
        << b.id;
    EXPECT_EQ(host::CalledCommands(), b.opens_browser ? kNoCommands : kHelpCommand) << b.id;
  }
  EXPECT_EQ(ViewerUrl(Dialog()), help_url_viewer) << "1204 opened the dialog on its page";
}

TEST(HelpButtonsWithoutDialog, BrowserButtonsStillOpenAndTheViewerStillRunsTheCommand) {
  global_dlg = nullptr;  // the help command could not be created at start-up
  EffectNode node;
  for (const Button& b : kButtons) {
    ForgetWhatTheHostSaw();
    EXPECT_TRUE(Send(node, MSG_DESCRIPTION_COMMAND, b.id)) << b.id;
    EXPECT_EQ(host::OpenedUrls(), b.opens_browser ? std::vector<std::string>{b.address} : std::vector<std::string>{})
        << b.id;
    // The command is still called although there is no dialog for it to open.
    EXPECT_EQ(host::CalledCommands(), b.opens_browser ? kNoCommands : kHelpCommand) << b.id;
  }
  EXPECT_EQ(host::LastOpenedDialog(), nullptr);
}

TEST_F(HelpButtons, LinkButtonThenCommandShowsTheLink) {
  ASSERT_FALSE(host::DialogMadeFor(&Dialog())->IsOpen());
  // Only stores the address; the command on the next line is what opens the dialog and loads it.
  Press(1201);
  CallCommand(id_html_command, 0);
  EXPECT_EQ(ViewerUrl(Dialog()), help_url_link);
}

TEST_F(HelpButtons, ViewerButtonTwiceRunsTheCommandTwiceOnTheSamePage) {
  Press(1204);
  Press(1204);
  EXPECT_EQ(host::CalledCommands(), (std::vector<LONG>{id_html_command, id_html_command}));
  EXPECT_EQ(host::DialogMadeFor(&Dialog())->OpenCount(), 2);
  EXPECT_EQ(Dialog().url.str(), help_url_viewer);
  EXPECT_EQ(ViewerUrl(Dialog()), help_url_viewer);
}

TEST_F(HelpButtons, OtherElementsAndMessagesGoToTheBase) {
  struct Case {
    LONG type;
    LONG element;
  };
  // 1202 lies between button ids without being one, and the later rows pair real button ids with
  // other message types, so both parts have to match.
  const Case cases[] = {
      {MSG_DESCRIPTION_COMMAND, 1200},
      {MSG_DESCRIPTION_COMMAND, 1202},
      {MSG_DESCRIPTION_COMMAND, 1000},
      {MSG_DESCRIPTION_COMMAND, 0},
      {MSG_UPDATE, 1201},
      {0, 1204},
      {17, 1203},
      {19, 1201},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Send(node, c.type, c.element)) << "type " << c.type << ", element " << c.element;
  }
  // The type alone matches here, so the record has to be tested for null before its id is read.
  EXPECT_TRUE(node.data->Message(node.node(), MSG_DESCRIPTION_COMMAND, nullptr)) << "a command without its record";
  EXPECT_TRUE(host::OpenedUrls().empty());
  EXPECT_TRUE(host::CalledCommands().empty());
  // Still the start-up address: none of these messages touched the dialog either.
  EXPECT_EQ(Dialog().url.str(), help_url_default);
}

}  // namespace
