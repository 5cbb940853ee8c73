#include "frontends/record/Recorder.h"

#include <utility>

#include "common/random.h"
#include "frontends/keyscript/RecordingLines.h"

namespace kh {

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

void Recorder::Stamp() {
    stamped_ = true;
    stampWait_ = now_ - lastRead_;
    stampPolls_ = missTime_ == now_ ? misses_ : 0;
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
    // The check first, in a write of its own: a run killed during the read leaves it whole.
    if (shown_) file_.Item(CheckLine(screen_.View(), RandomState()) + "\n");
    const std::uint64_t before = blockedClock_();
    const std::uint8_t code = inner_.TakeKey();
    const std::uint64_t after = blockedClock_();
    if (after > before) now_ += after - before;
    if (!stamped_) Stamp();
    // The read is one write: a kill leaves all of it or none.
    std::string item;
    for (const std::string& line : KeyLines(stampWait_, stampPolls_, code)) item += line + "\n";
    file_.Item(item);
    lastRead_ = now_;
    missTime_ = now_;
    misses_ = 0;
    stamped_ = false;
    return code;
}

}  // namespace kh
