/* Loaded with LD_PRELOAD into the game by the tests of the shared score list: it counts the
 * calls the game makes on the score list's files (any path holding KH_SHIM_FILE, the
 * temporaries beside it included) and can make one of them fail or stop the process there.
 *
 *   KH_SHIM_FILE=SCORES.DAT   which paths count
 *   KH_SHIM_FAIL=read:2:5     the 2nd read fails with errno 5 (EIO); also write, fsync,
 *                             close, rename, open
 *   KH_SHIM_STOP=open:2       the process stops itself (SIGSTOP) after its 2nd open
 *
 * The calls are defined as the C library declares them, under names of our own for their
 * parameters.
 */
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kMaxFd = 1024 };
static char tracked[kMaxFd];
static int counts[6];
static const char* const kCalls[] = {"open", "read", "write", "fsync", "close", "rename"};

static int Index(const char* call) {
    for (int i = 0; i < 6; ++i)
        if (strcmp(kCalls[i], call) == 0) return i;
    return -1;
}

static int Matches(const char* path) {
    const char* file = getenv("KH_SHIM_FILE");
    return path && file && *file && strstr(path, file) != NULL;
}

/* Whether the setting `name` ("call:n[:errno]") names this call; gives its errno. */
static int Named(const char* name, int call, int count, int* err) {
    const char* value = getenv(name);
    if (!value) return 0;
    char what[16];
    int n = 0;
    int e = EIO;
    if (sscanf(value, "%15[a-z]:%d:%d", what, &n, &e) < 2) return 0;
    if (Index(what) != call || n != count) return 0;
    *err = e;
    return 1;
}

/* Counts a call on the list; true when it is to fail (errno set). */
static int Before(int call) {
    int err = 0;
    ++counts[call];
    if (Named("KH_SHIM_FAIL", call, counts[call], &err)) {
        errno = err;
        return 1;
    }
    return 0;
}

static void After(int call) {
    int err = 0;
    if (Named("KH_SHIM_STOP", call, counts[call], &err)) raise(SIGSTOP);
}

static int Tracked(int fd) {
    return fd >= 0 && fd < kMaxFd && tracked[fd];
}

static void Track(int fd, int on) {
    if (fd >= 0 && fd < kMaxFd) tracked[fd] = (char)on;
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (mode_t)va_arg(args, int);
    va_end(args);
    const int match = Matches(path);
    if (match && Before(0)) return -1;
    const int fd = REAL("open", int (*)(const char*, int, ...))(path, flags, mode);
    if (match) {
        Track(fd, 1);
        After(0);
    }
    return fd;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (mode_t)va_arg(args, int);
    va_end(args);
    return open(path, flags, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int mkstemp(char* pattern) {
    const int fd = REAL("mkstemp", int (*)(char*))(pattern);
    if (Matches(pattern)) Track(fd, 1);
    return fd;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int mkstemp64(char* pattern) {
    return mkstemp(pattern);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t read(int fd, void* buffer, size_t count) {
    const int match = Tracked(fd);
    if (match && Before(1)) return -1;
    const ssize_t n = REAL("read", ssize_t(*)(int, void*, size_t))(fd, buffer, count);
    if (match) After(1);
    return n;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t write(int fd, const void* buffer, size_t count) {
    const int match = Tracked(fd);
    if (match && Before(2)) return -1;
    const ssize_t n = REAL("write", ssize_t(*)(int, const void*, size_t))(fd, buffer, count);
    if (match) After(2);
    return n;
}

int fsync(int fd) {
    const int match = Tracked(fd);
    if (match && Before(3)) return -1;
    const int r = REAL("fsync", int (*)(int))(fd);
    if (match) After(3);
    return r;
}

int close(int fd) {
    const int match = Tracked(fd);
    Track(fd, 0);
    if (match && Before(4)) {
        /* As a failing close does: the descriptor is gone all the same. */
        const int err = errno;
        REAL("close", int (*)(int))(fd);
        errno = err;
        return -1;
    }
    const int r = REAL("close", int (*)(int))(fd);
    if (match) After(4);
    return r;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int rename(const char* from, const char* to) {
    const int match = Matches(to);
    if (match && Before(5)) return -1;
    const int r = REAL("rename", int (*)(const char*, const char*))(from, to);
    if (match) After(5);
    return r;
}
