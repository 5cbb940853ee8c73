#pragma once
// Calls that may block or change the process (its user, its limits) run in a child.
#include <functional>

namespace kh::test {

// Runs `body` in a forked child (as the user "nobody" when asked and the tests run as root)
// and gives its exit status, or -1 when a signal ended it: SIGALRM ends a child still
// running after `limitSeconds`, so a call that blocks fails the test instead of hanging it.
int RunInChild(const std::function<int()>& body, bool asNobody = false, unsigned limitSeconds = 10);

}  // namespace kh::test
