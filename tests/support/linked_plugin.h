// Programs that link the plug-in's code (the tests, the benchmarks, the
// scene fuzzer) play the host: before they call the plug-in they initialise
// its module side once, as the host initialises a module it loads, so that
// the interface reaches this program's host through the host's table.
#pragma once

namespace testing_support {

// Initialises the linked plug-in's module side with the host's table and
// the built module's path, and ends it again: the module keeps the table.
// Further calls do nothing.
void ConnectLinkedPlugin();

}  // namespace testing_support
