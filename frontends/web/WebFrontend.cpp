#include "frontends/web/WebFrontend.h"

#include <algorithm>
#include <cmath>

#include "frontends/raster/ScreenRaster.h"
#include "frontends/web/WebKeys.h"

// The page's side (library.js).
extern "C" {
// Returns after `ms` milliseconds, or sooner when a key comes; below 0: only at a key.
// `kind` is a WebFrontend::SleepKind.
void kh_web_sleep(double ms, int kind);
// Puts `rows` rows from `top` of the 640 x 400 RGBA pixels at `rgba` on the canvas.
void kh_web_paint(const void* rgba, int top, int rows);
}

namespace kh::web {
namespace {

// The browser shows a new picture at most once a display refresh.
constexpr std::chrono::milliseconds kRefresh{16};

}  // namespace

WebFrontend::WebFrontend() : rgba_(kRasterPixels, 0), governor_(kRefresh) {
    const Clock::time_point now = Clock::now();
    blinkEpoch_ = now;
    pacer_.Restart(now);
}

void WebFrontend::Show(const ScreenView& view) {
    const bool whole = view.modeChanged || view.rows != shown_.Rows();
    shown_.Take(view);
    if (frame_.Draw(view, whole, shown_.Cells(), shown_.Rows())) frameChanged_ = true;
}

bool WebFrontend::KeyWaiting() {
    // A picture drawn since is painted at the next sleep and reaches the screen a refresh on.
    const Clock::time_point now = Clock::now();
    const std::optional<Clock::time_point> due =
        frameChanged_ ? std::optional<Clock::time_point>(now + kRefresh) : std::nullopt;
    if (const auto hold = governor_.HoldUntil(now, !keys_.empty(), due))
        Sleep(*hold, SleepKind::KeyTest);
    governor_.Tested();
    return !keys_.empty();
}

std::uint8_t WebFrontend::TakeKey() {
    reading_ = true;
    while (keys_.empty()) Sleep(NextFlip(Clock::now()), SleepKind::KeyRead);
    reading_ = false;
    const std::uint8_t code = keys_.front();
    keys_.pop_front();
    pacer_.Restart(Clock::now());
    governor_.Waited();
    return code;
}

void WebFrontend::Wait(int ms) {
    if (ms <= 0) return;
    governor_.Waited();
    const Clock::time_point deadline = pacer_.Deadline(Clock::now(), ms);
    SleepKind kind = SleepKind::Delay;
    do {
        const std::optional<Clock::time_point> flip = NextFlip(Clock::now());
        Sleep(flip ? std::min(*flip, deadline) : deadline, kind);
        kind = SleepKind::DelayRest;
    } while (Clock::now() < deadline);
    pacer_.DelayEnded(deadline);
}

bool WebFrontend::Key(std::string_view key, unsigned modifiers) {
    const WebKeyResult r = MapWebKey(key, modifiers);
    keys_.insert(keys_.end(), r.codes.begin(), r.codes.end());
    return r.keep;
}

void WebFrontend::Linger() {
    for (;;) {
        keys_.clear();
        Sleep(NextFlip(Clock::now()), SleepKind::KeyRead);
    }
}

void WebFrontend::Sleep(std::optional<Clock::time_point> until, SleepKind kind) {
    UpdateCursor(Clock::now());
    if (frameChanged_) Paint();
    double ms = -1;
    if (until) {
        const Clock::time_point now = Clock::now();
        // Rounded up: waking a little late is taken off the next delay, early costs a loop.
        ms = *until <= now
                 ? 0
                 : std::ceil(std::chrono::duration<double, std::milli>(*until - now).count());
    }
    ++sleeps_;
    kh_web_sleep(ms, static_cast<int>(kind));
}

CellPlace WebFrontend::Cursor() const {
    if (!shown_.CursorVisible()) return {};
    return {shown_.CursorColumn(), shown_.CursorRow()};
}

std::optional<WebFrontend::Clock::time_point> WebFrontend::NextFlip(Clock::time_point now) const {
    if (Cursor().row < 0) return std::nullopt;
    return blinkEpoch_ + NextCursorFlip(now - blinkEpoch_);
}

void WebFrontend::UpdateCursor(Clock::time_point now) {
    const CellPlace lit = CursorLitAt(now - blinkEpoch_) ? Cursor() : CellPlace{};
    if (frame_.LightCursor(lit, shown_.Cells(), shown_.Rows())) frameChanged_ = true;
}

void WebFrontend::Paint() {
    // 0x00RRGGBB becomes the bytes R, G, B, 255; only the rows that changed go to the canvas.
    const std::span<const std::uint32_t> pixels = frame_.Pixels();
    int top = kRasterHeight;
    int bottom = -1;
    for (int y = 0; y < kRasterHeight; ++y) {
        bool changed = false;
        const std::size_t row = static_cast<std::size_t>(y) * kRasterWidth;
        for (std::size_t i = row; i < row + kRasterWidth; ++i) {
            const std::uint32_t p = pixels[i];
            const std::uint32_t rgba =
                0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
            changed |= rgba_[i] != rgba;
            rgba_[i] = rgba;
        }
        if (changed) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (bottom >= top) kh_web_paint(rgba_.data(), top, bottom - top + 1);
    frameChanged_ = false;
    governor_.Shown();
}

}  // namespace kh::web
