// The module entry and the plug-in's start: console lines, messages and the
// registrations the host records.
#include <gtest/gtest.h>

#include <cstddef>

#include "c4d_general.h"
#include "c4d_hosttable.h"
#include "host_registry.h"
#include "host_table.h"
#include "shader/blobs/solid_spline_data.h"
#include "shader/html_viewer/html_command.h"
#include "support/test_support.h"

namespace {

using testing_support::StartedPlugin;

#if defined(_WIN32)
const char* const kBanner = "Palvind Lumivane version 2.5";
#else
const char* const kBanner = "Palvind Lumivane version 2.50";
#endif

// The message's id travels in the data pointer.
void* Message(intptr_t id) { return reinterpret_cast<void*>(id); }  // NOLINT(performance-no-int-to-ptr)

C4D_HostTable* HostTable() { return const_cast<C4D_HostTable*>(&host::Table()); }

TEST(PluginStart, PrintsBannerThenNameAndVersionOncePerStart) {
  // The console keeps lines from earlier starts, and the comparison below is against the whole
  // list, so it has to begin empty.
  host::ClearConsole();
  {
    StartedPlugin plugin;
    EXPECT_EQ(host::ConsoleLines(), (std::vector<std::string>{kBanner, "Lumivane Light Strands 2.12"}));
  }
  host::ClearConsole();
  // The first plug-in is destroyed at the end of the inner scope, so this is a fresh start; two
  // lines rather than none shows that the banner is not printed just once per process.
  StartedPlugin again;
  EXPECT_EQ(host::ConsoleLines().size(), 2u);
}

TEST(PluginStart, WithoutResourcesTheNameIsEmpty) {
  host::ClearConsole();
  StartedPlugin plugin(/*send_resource_message=*/false);
  ASSERT_EQ(host::ConsoleLines().size(), 2u);
  EXPECT_EQ(host::ConsoleLines()[1], " 2.12");
  const host::PluginRecord* effect = host::FindPlugin(ID_SOLIDSPLINES_VIDEOPOST);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->name, "");
}

TEST(PluginStart, RegistersTheEffectAndTheHelpCommand) {
  StartedPlugin plugin;
  const host::PluginRecord* effect = host::FindPlugin(ID_SOLIDSPLINES_VIDEOPOST);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->kind, host::PluginKind::kVideoPost);
  EXPECT_EQ(effect->name, "Lumivane Light Strands");
  EXPECT_EQ(effect->info, 1);
  EXPECT_NE(effect->alloc, nullptr);
  EXPECT_EQ(effect->description, "vpsplines");
  EXPECT_EQ(effect->disklevel, 101);
  EXPECT_EQ(effect->priority, 0);
  EXPECT_EQ(effect->reserved, nullptr);

  const host::PluginRecord* command = host::FindPlugin(id_html_command);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->kind, host::PluginKind::kCommand);
  EXPECT_EQ(command->name, "Palvind");
  EXPECT_EQ(command->info, 0x10000000);
  EXPECT_EQ(command->icon, nullptr);
  EXPECT_EQ(command->help, "");
  EXPECT_NE(command->command, nullptr);
}

TEST(PluginStart, StartAnswersTrueWhenRegistrationsAreRefused) {
  ASSERT_EQ(c4d_main(C4DPL_ACTION_INIT, HostTable(), const_cast<char*>(LUMIVANE_MODULE_PATH), nullptr), 1);
  host::RefuseNextRegistration(true);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_START, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(host::FindPlugin(ID_SOLIDSPLINES_VIDEOPOST), nullptr);
  EXPECT_NE(host::FindPlugin(id_html_command), nullptr);
  host::ClearPlugins();
  c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
}

TEST(PluginMessage, AnswersPerMessage) {
  ASSERT_EQ(c4d_main(C4DPL_ACTION_INIT, HostTable(), const_cast<char*>(LUMIVANE_MODULE_PATH), nullptr), 1);
  struct Case {
    intptr_t message;
    int32_t answer;
  };
  const Case cases[] = {
      {0, 1},   // accepted, nothing done
      {1, 1},   // resources loaded from the module's folder
      {2, -1},  // every other message is refused
      {-7, -1}, {1000, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c4d_main(C4DPL_ACTION_MESSAGE, Message(c.message), nullptr, nullptr), c.answer)
        << "message " << c.message;
  c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
}

TEST(PluginMessage, ResourceMessageFailsWithoutResourceFolder) {
  ASSERT_EQ(c4d_main(C4DPL_ACTION_INIT, HostTable(), const_cast<char*>("/nonexistent/lumivane.so"), nullptr), 1);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_MESSAGE, Message(1), nullptr, nullptr), -1);
  c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr);
}

TEST(ModuleEntry, ActionTable) {
  C4D_HostTable old_table = host::Table();
  old_table.version = 11999;
  // A table of an older build of the interface, which lacks entries this
  // module calls.
  C4D_HostTable short_table = host::Table();
  short_table.size = int32_t(offsetof(C4D_HostTable, thread));
  char* path = const_cast<char*>(LUMIVANE_MODULE_PATH);
  C4D_HostTable* t = HostTable();

  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, &old_table, path, nullptr), -3);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, &short_table, path, nullptr), -3);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, t, nullptr, nullptr), -3);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, t, const_cast<char*>(""), nullptr), -3);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, nullptr, path, nullptr), -3);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, t, path, nullptr), 1);
  // Later initialisations keep the first table and path: a later table,
  // even a usable one, is not taken.
  static int printed_through_later_table = 0;
  C4D_HostTable later_table = host::Table();
  later_table.console.print = [](const char*, int64_t) { ++printed_through_later_table; };
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, &old_table, nullptr, nullptr), 1);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_INIT, &later_table, nullptr, nullptr), 1);
  host::ClearConsole();
  GePrint("through the first table");
  EXPECT_EQ(printed_through_later_table, 0);
  EXPECT_EQ(host::ConsoleLines(), std::vector<std::string>{"through the first table"});
  EXPECT_EQ(c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr), 1);  // the end of that third initialisation
  EXPECT_EQ(c4d_main(C4DPL_ACTION_QUERY, nullptr, nullptr, nullptr), 5);
  EXPECT_EQ(c4d_main(0, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(c4d_main(5, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(c4d_main(7, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(c4d_main(C4DPL_ACTION_MESSAGE, Message(1), nullptr, nullptr), 1);

  // The end runs the plug-in's end and frees the resources only on the last call.
  EXPECT_EQ(c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr), 1);
  host::ClearConsole();
  c4d_main(C4DPL_ACTION_START, nullptr, nullptr, nullptr);
  EXPECT_EQ(host::ConsoleLines().at(1), "Lumivane Light Strands 2.12") << "resources still loaded";
  host::ClearPlugins();
  EXPECT_EQ(c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr), 1);
  host::ClearConsole();
  c4d_main(C4DPL_ACTION_START, nullptr, nullptr, nullptr);
  EXPECT_EQ(host::ConsoleLines().at(1), " 2.12") << "resources freed by the last end";
  host::ClearPlugins();
  EXPECT_EQ(c4d_main(C4DPL_ACTION_END, nullptr, nullptr, nullptr), 1);
}

TEST(NumberText, HostChoosesDigitsForSinglePrecisionValue) {
  // 2.12 in single precision widens to about 2.1199999, yet -1 for both digit counts gives the
  // short text; fixed counts of 3 and 2 pad 2.5 to 002.50.
  EXPECT_EQ(RealToString(Real(SReal(2.12)), -1, -1, false, '0').str(), "2.12");
  EXPECT_EQ(RealToString(2.5, 3, 2, false, '0').str(), "002.50");
  EXPECT_EQ(RealToString(-1.0, -1, -1, false, '0').str(), "-1");
}

}  // namespace
