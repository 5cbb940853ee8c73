/*
 * Takes over window-size, suspend, continue and crash signals while a TerminalSignals object
 * lives. The ordinary handlers only set a flag and wake the waiting loop, which later collects the
 * note through a Take method. Crash handlers instead use data stored beforehand to put the
 * terminal back, then pass the signal on to the handler that was there before. All of this state
 * is static, since a signal handler receives no object.
 */
#include "frontends/terminal/TerminalSignals.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kh::terminal {
namespace {

constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t continued = 0;
bool catchingSuspend = false;

// Everything the crash handler needs, prepared beforehand: it may not allocate.
char resetBytes[512];
std::size_t resetLength = 0;
termios crashSettings;
volatile std::sig_atomic_t haveCrashSettings = 0;
volatile int heldErrors = -1;
volatile int realErrors = -1;

// Indexed by signal number. Installing twice for one signal would save our own handler here and
// lose the original.
struct sigaction previous[NSIG];

void OnResize(int) {
    resized = 1;
    StopSignalNotes::WakeFromHandler();
}

void OnSuspend(int) {
    suspendAsked = 1;
    StopSignalNotes::WakeFromHandler();
}

void OnContinue(int) {
    continued = 1;
    StopSignalNotes::WakeFromHandler();
}

void WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) {
            // An interrupted write is tried again; any other failure, or a write of nothing, gives
            // up so that a crash cannot loop here.
            if (w < 0 && errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Puts back what a crash leaves behind; only async-signal-safe calls.
void RestoreAfterCrash() {
    if (resetLength > 0) WriteAll(STDOUT_FILENO, resetBytes, resetLength);
    if (haveCrashSettings) tcsetattr(STDIN_FILENO, TCSANOW, &crashSettings);
    const int held = heldErrors;
    const int real = realErrors;
    if (held >= 0 && real >= 0) {
        // Cleared before copying, so a second pass, such as a sanitizer's callback followed by
        // SIGABRT, does not print the held errors twice.
        heldErrors = -1;
        dup2(real, STDERR_FILENO);
        char buffer[1024];
        ssize_t n = 0;
        // The descriptor's offset may stand after the last text written, so reading starts again
        // from the beginning.
        if (lseek(held, 0, SEEK_SET) == 0)
            while ((n = read(held, buffer, sizeof buffer)) > 0)
                WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    }
}

void OnCrash(int signal) {
    RestoreAfterCrash();
    // The previous handler (the default one, or a sanitizer's) gets the signal next.
    sigaction(signal, &previous[signal], nullptr);
    // The signal is blocked while its own handler runs, so this one stays pending and reaches the
    // previous handler once OnCrash returns.
    raise(signal);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, &previous[signal]);
}

}  // namespace
}  // namespace kh::terminal

// A sanitizer that stops the program calls this after its report, which then reaches the
// terminal instead of staying held back with the game's screen.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace kh::terminal {
namespace {

// The weak symbol is null when no sanitizer is linked in. RTLD_NOLOAD finds the library only if it
// is already loaded, and a null callback unregisters ours.
void SetSanitizerDeathCallback(void (*callback)()) {
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(callback);
    // The undefined-behaviour sanitizer may be a runtime of its own, with its own callback.
    if (void* ub = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        using Setter = void (*)(void (*)());
        if (const auto set = reinterpret_cast<Setter>(dlsym(ub, "__sanitizer_set_death_callback")))
            set(callback);
        dlclose(ub);
    }
}

}  // namespace

TerminalSignals::TerminalSignals() {
    SetSanitizerDeathCallback(RestoreAfterCrash);
    resized = 0;
    Install(SIGWINCH, OnResize);
    for (int s : kCrashSignals) Install(s, OnCrash);
}

TerminalSignals::~TerminalSignals() {
    SetSanitizerDeathCallback(nullptr);
    if (catchingSuspend) {
        sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
        sigaction(SIGCONT, &previous[SIGCONT], nullptr);
        catchingSuspend = false;
    }
    for (int s : kCrashSignals) sigaction(s, &previous[s], nullptr);
    sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
    SetCrashRestore({}, nullptr);
    SetHeldErrors(-1, -1);
}

void TerminalSignals::CatchSuspend() {
    if (catchingSuspend) return;
    // Old notes go before the handlers are installed; clearing afterwards could lose a fresh
    // Ctrl-Z.
    suspendAsked = 0;
    continued = 0;
    Install(SIGTSTP, OnSuspend);
    Install(SIGCONT, OnContinue);
    catchingSuspend = true;
}

bool TerminalSignals::TakeSuspend() {
    if (!suspendAsked) return false;
    suspendAsked = 0;
    return true;
}

bool TerminalSignals::TakeContinued() {
    if (!continued) return false;
    continued = 0;
    return true;
}

void TerminalSignals::StopHere() {
    // The default action stops the process, as the shell expects of Ctrl-Z.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    // Were SIGTSTP blocked, raise would only leave it pending and the process would run on.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(SIGTSTP);
    // Here again after SIGCONT.
    sigaction(SIGTSTP, &ours, nullptr);
}

// The note is a flag, not a count: two size changes before a call give one true.
bool TerminalSignals::TakeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

void TerminalSignals::SetCrashRestore(std::string_view bytes, const termios* settings) {
    haveCrashSettings = 0;
    resetLength = 0;
    // Bytes that do not fit are dropped whole, not cut: 511 are kept, 512 give n = 0 and no reset
    // is written.
    const std::size_t n = bytes.size() < sizeof resetBytes ? bytes.size() : 0;
    if (n > 0) std::memcpy(resetBytes, bytes.data(), n);
    resetLength = n;
    if (settings) {
        crashSettings = *settings;
        haveCrashSettings = 1;
    }
}

void TerminalSignals::SetHeldErrors(int heldFd, int errorFd) {
    // Held goes to -1 first and is set last, so a crash in between never pairs an old descriptor
    // with a new one.
    heldErrors = -1;
    realErrors = errorFd;
    heldErrors = heldFd;
}

}  // namespace kh::terminal
