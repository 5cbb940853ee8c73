/*
 * Forks a child that passes the body's result back through its exit status, low eight bits only.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace kh::test {

int RunInChild(const std::function<int()>& body, bool asNobody, unsigned limitSeconds) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(limitSeconds);
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kh::test
