/*
 * Points descriptor 2 at a file in memory and copies that file to the real standard error on
 * release. While nothing is held, held_ is -1, and Release returns at once.
 */
#include "frontends/terminal/StderrHold.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kh::terminal {

StderrHold::StderrHold() {
    if (!isatty(STDERR_FILENO)) return;
    // Text buffered before the switch belongs on the terminal, not in the hold.
    std::fflush(stderr);
    held_ = memfd_create("kasettihuma-stderr", MFD_CLOEXEC);
    if (held_ < 0) return;
    real_ = dup(STDERR_FILENO);
    // If either step fails, the setup is undone and messages keep going straight to the terminal.
    if (real_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        close(held_);
        held_ = -1;
        if (real_ >= 0) close(real_);
        real_ = -1;
    }
}

StderrHold::~StderrHold() {
    Release();
}

void StderrHold::Release() {
    if (held_ < 0) return;
    // Flushed while descriptor 2 is still the memory file, so that buffered text comes out in
    // order after the rest.
    std::fflush(stderr);
    dup2(real_, STDERR_FILENO);
    close(real_);
    real_ = -1;
    char buffer[4096];
    if (lseek(held_, 0, SEEK_SET) == 0) {
        for (;;) {
            const ssize_t n = read(held_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // A write may take only part of the buffer.
            for (ssize_t done = 0; done < n;) {
                const ssize_t w =
                    write(STDERR_FILENO, buffer + done, static_cast<size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                done += w;
            }
        }
    }
    close(held_);
    held_ = -1;
}

}  // namespace kh::terminal
