/*
 * Opens first and checks afterwards on the descriptor itself, so the file tested is the very one
 * read; the stream version wraps that same descriptor.
 */
#include "common/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kh {

int OpenRegular(const char* name, std::string* why) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    const char* reason = nullptr;
    if (fd < 0 || fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        reason = std::strerror(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
    }
    if (reason) {
        if (why) *why = reason;
        if (fd >= 0) close(fd);
        return -1;
    }
    // Regular files never block; plain blocking reads from here on, as fopen gives.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularFile(const char* name) {
    const int fd = OpenRegular(name);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds.
    if (!f) close(fd);
    return f;
}

}  // namespace kh
