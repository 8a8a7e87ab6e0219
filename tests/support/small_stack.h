// Running code on a thread with a small stack, for tests that prove a walk
// does not recurse once per level of a deep scene whatever the platform's
// default stack size.
#pragma once

#include <cstddef>
#include <functional>

namespace testing_support {

// Runs `body` on a new thread whose stack is `bytes` large and waits for it.
// False when the thread could not be started.
bool RunOnStack(std::size_t bytes, const std::function<void()>& body);

}  // namespace testing_support
