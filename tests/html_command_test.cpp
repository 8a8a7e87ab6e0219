// The help command and its dialog.
#include <gtest/gtest.h>

#include "host_dialog.h"
#include "host_memory.h"
#include "host_registry.h"
#include "shader/html_viewer/html_command.h"
#include "support/test_support.h"

namespace {

using testing_support::StartedPlugin;

// Looks the command up by plug-in id on each call, so the answer follows the host's registry at
// that moment. Null means nothing is registered under the id. The cast is unchecked and relies on
// the record's command being an html_command.
html_command* RegisteredCommand() {
  const host::PluginRecord* r = host::FindPlugin(1027911);
  return r ? static_cast<html_command*>(r->command) : nullptr;
}

// What the host shows of the plug-in's dialog `dlg`.
const host::GeDialog& Shown(const GeDialog& dlg) { return *host::DialogMadeFor(&dlg); }

// Returns the first gadget whose GUI id is the HTML viewer's, or null when the dialog has none.
// That id check is what justifies the static_cast. The pointer refers to a gadget the dialog
// holds, so callers fetch it anew instead of keeping it.
const host::HtmlViewerCustomGui* Viewer(const GeDialog& dlg) {
  for (const auto& g : Shown(dlg).Gadgets())
    if (g->GetGuiId() == CUSTOMGUI_HTMLVIEWER) return static_cast<const host::HtmlViewerCustomGui*>(g.get());
  return nullptr;
}

class HelpCommand : public ::testing::Test {
 protected:
  // These switches belong to the host and would carry over into the next test. Resetting them here
  // also covers a test that an ASSERT ended early.
  void TearDown() override {
    host::SetHtmlViewerLibrary(true);
    host::FailCustomGuis(false);
    host::FailDialogOpen(false);
  }
  StartedPlugin plugin;
};

TEST_F(HelpCommand, GlobalDialogIsTheCommandsOwnDialog) {
  html_command* command = RegisteredCommand();
  ASSERT_NE(command, nullptr);
  // The global points at the command's own member, so it is valid only as long as the command
  // lives.
  EXPECT_EQ(global_dlg, &command->dlg);
  EXPECT_EQ(id_html_command, 1027911);
  EXPECT_EQ(command->dlg.url.str(), help_url_default);
  EXPECT_NE(std::string(help_url_default).find("page_id=16"), std::string::npos);
}

TEST_F(HelpCommand, RunningItOpensTheViewerOnTheDefaultPage) {
  // Goes through the host by command id, where the tests below call Execute directly.
  CallCommand(id_html_command, 0);
  const GeDialog& plugin_dlg = RegisteredCommand()->dlg;
  const host::GeDialog& dlg = Shown(plugin_dlg);
  ASSERT_TRUE(dlg.IsOpen());
  const host::DialogOpenArgs& a = dlg.LastOpen();
  EXPECT_EQ(a.type, 20);
  EXPECT_EQ(a.plugin_id, 1027911);
  EXPECT_EQ(a.x, -1);
  EXPECT_EQ(a.y, -1);
  EXPECT_EQ(a.width, 1024);
  EXPECT_EQ(a.height, 768);
  EXPECT_EQ(a.sub_id, 0);
  EXPECT_EQ(dlg.GetTitle().str(), "Palvind");
  ASSERT_EQ(dlg.Gadgets().size(), 1u);
  const host::BaseCustomGui& g = *dlg.Gadgets()[0];
  EXPECT_EQ(g.GetId(), 1);
  EXPECT_EQ(g.GetName().str(), "html");
  EXPECT_EQ(g.GetFlags(), 63);
  EXPECT_EQ(g.GetMinWidth(), 100);
  EXPECT_EQ(g.GetMinHeight(), 100);
  ASSERT_NE(Viewer(plugin_dlg), nullptr);
  EXPECT_EQ(Viewer(plugin_dlg)->GetLoadedUrl().str(), help_url_default);
}

TEST_F(HelpCommand, LayoutWithoutViewerGadgetStillHasItsTitle) {
  // Has to be set before Execute, which is where the layout is built.
  host::FailCustomGuis(true);
  // Execute answers true although the layout lacks its gadget, so its result does not tell whether
  // the viewer exists.
  EXPECT_TRUE(RegisteredCommand()->Execute(nullptr));
  const host::GeDialog& dlg = Shown(RegisteredCommand()->dlg);
  EXPECT_EQ(dlg.GetTitle().str(), "Palvind");
  EXPECT_TRUE(dlg.Gadgets().empty());
}

TEST_F(HelpCommand, MissingViewerLibraryLoadsNoPage) {
  host::SetHtmlViewerLibrary(false);
  RegisteredCommand()->Execute(nullptr);
  // The gadget itself is still made without the library; the missing library shows only in the
  // empty URL.
  ASSERT_NE(Viewer(RegisteredCommand()->dlg), nullptr);
  EXPECT_EQ(Viewer(RegisteredCommand()->dlg)->GetLoadedUrl().str(), "");
}

TEST_F(HelpCommand, ExecuteAnswersTrueWhenOpenFails) {
  host::FailDialogOpen(true);
  EXPECT_TRUE(RegisteredCommand()->Execute(nullptr));
  EXPECT_FALSE(Shown(RegisteredCommand()->dlg).IsOpen());
}

TEST(HelpCommandRegistration, FailedAllocationRegistersNothing) {
  // A plain TEST without the fixture, so no plug-in was started here. Clearing the pointer first
  // lets the check below show that a failed registration leaves it alone.
  global_dlg = nullptr;
  // Zero allocations may succeed, so the first one made by Register_html_command is refused.
  host::FailAllocationAfter(0);
  EXPECT_FALSE(Register_html_command());
  host::ResetAllocationFaults();
  EXPECT_EQ(global_dlg, nullptr);
  EXPECT_EQ(host::FindPlugin(1027911), nullptr);
}

}  // namespace
