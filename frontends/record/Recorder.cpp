/*
 * Passes the program's calls on to the inner front-end and writes what is needed to replay them.
 * now_ counts the program's time, KeyWaiting notes when a key is first seen, and TakeKey writes
 * the check, the waits, the polls and the key in the order ParseKeyScript expects, then starts
 * afresh for the next key.
 */
#include "frontends/record/Recorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/random.h"
#include "console/cp437.h"
#include "frontends/record/ScreenCheck.h"

namespace kh {
namespace {
// The most a key script accepts; beyond it only the intro's scrolling could differ.
constexpr std::uint32_t kMaxPolls = 1000000;
constexpr std::uint64_t kMaxWaitItem = 86400000;
}  // namespace

// The result has to come back as the same code through ParseKeyName. The character 5 is therefore
// written as 53, since "5" would be read as code 5.
std::string RecordedKeyName(std::uint8_t code) {
    switch (code) {
        case 13:
            return "enter";
        case 27:
            return "esc";
        case 8:
            return "backspace";
        case 9:
            return "tab";
        case 32:
            return "space";
        default:
            break;
    }
    // Digits would read as codes; other characters are written as themselves.
    const bool digit = code >= '0' && code <= '9';
    if (!digit && code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    if (code >= 128 && code < 255) {
        std::string text = cp437::ToUtf8(code);
        std::size_t i = 0;
        // The character is used if it decodes back to this very code; otherwise the number is
        // written.
        if (cp437::FromUnicode(cp437::DecodeUtf8(text, i)) == code && i == text.size()) return text;
    }
    return std::to_string(code);
}

std::string CheckLine(const ScreenView& view, std::uint32_t randomState) {
    char line[48];
    // The fixed widths are the 16 and 8 digits the parser insists on. The line has 31 characters,
    // so the buffer holds it.
    std::snprintf(line, sizeof line, "check %016llx %08x",
                  static_cast<unsigned long long>(ScreenHash(view)),
                  static_cast<unsigned>(randomState));
    return line;
}

Recorder::Recorder(Frontend& inner, RecordingFile& file,
                   std::function<std::uint64_t()> blockedClock)
    : inner_(inner), file_(file), blockedClock_(std::move(blockedClock)) {}

void Recorder::Show(const ScreenView& view) {
    screen_.Take(view);
    shown_ = true;
    inner_.Show(view);
}

void Recorder::Wait(int ms) {
    inner_.Wait(ms);
    if (ms > 0) now_ += static_cast<std::uint64_t>(ms);
}

// Fixes the wait at the first sight of the key. If the last read was at 200, the key is seen at
// 500 and taken at 800, the wait is 300. Misses counted at an earlier moment do not matter, so
// they give 0.
void Recorder::Stamp() {
    stamped_ = true;
    stampWait_ = now_ - lastRead_;
    stampPolls_ = missTime_ == now_ ? std::min(misses_, kMaxPolls) : 0;
}

bool Recorder::KeyWaiting() {
    const bool waiting = inner_.KeyWaiting();
    if (waiting) {
        if (!stamped_) Stamp();
    } else {
        if (missTime_ != now_) {
            missTime_ = now_;
            misses_ = 0;
        }
        ++misses_;
    }
    return waiting;
}

std::uint8_t Recorder::TakeKey() {
    // Written before the read, while the generator state is still the one the program has on
    // reaching it.
    if (shown_) file_.Line(CheckLine(screen_.View(), RandomState()));
    const std::uint64_t before = blockedClock_();
    const std::uint8_t code = inner_.TakeKey();
    const std::uint64_t after = blockedClock_();
    if (after > before) now_ += after - before;
    // No key test found this key, so the wait includes the time the read was blocked.
    if (!stamped_) Stamp();
    // One wait item holds a day at most; they add up.
    for (std::uint64_t left = stampWait_; left > 0;) {
        // A wait of 90000000 ms becomes items of 86400000 and 3600000.
        const std::uint64_t part = std::min<std::uint64_t>(left, kMaxWaitItem);
        file_.Line("wait " + std::to_string(part));
        left -= part;
    }
    if (stampPolls_ > 0) file_.Line("polls " + std::to_string(stampPolls_));
    file_.Line("key " + RecordedKeyName(code));
    lastRead_ = now_;
    missTime_ = now_;
    misses_ = 0;
    stamped_ = false;
    return code;
}

}  // namespace kh
