#include "frontends/window/WindowFrontend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "frontends/raster/ScreenRaster.h"
#include "frontends/toolkit/StopSignals.h"
#include "frontends/window/SdlKeys.h"
#include "frontends/window/WindowGone.h"
#include "frontends/window/WindowIcon.h"
#include "frontends/window/WindowScale.h"

namespace kh::sdl {
namespace {

using std::chrono::milliseconds;

constexpr const char* kWindowTitle = "Kasettihuma 2.0";
// The text screen's cursor blinks 16 of its 70 Hz frames on and 16 off.
constexpr milliseconds kBlinkHalfPeriod{229};
// Title bar and frame of the desktop's window manager, kept free when the scale is chosen.
constexpr int kWindowFrameAllowance = 40;

// SDL on its own would also try drivers that show nothing, and probing for a display that is
// not there prints noise: the desktop's own variables say which display to use. A driver named
// in SDL_VIDEODRIVER (the tests' offscreen one) is used as it is.
bool StartVideo(std::string& error) {
    if (std::getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    std::string failures;
    for (const auto& [variable, driver] :
         {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        failures += std::string(failures.empty() ? "" : "; ") + variable + "=" + value + ": " +
                    SDL_GetError();
    }
    error =
        "no display to open a window on (" +
        (failures.empty() ? std::string("neither DISPLAY nor WAYLAND_DISPLAY is set") : failures) +
        ")";
    return false;
}

// The icon the desktop shows for the window: without one it shows a generic one.
void SetIcon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kWindowIconSize, kWindowIconSize, 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    const int rowBytes = kWindowIconSize * 4;
    for (int y = 0; y < kWindowIconSize; ++y)
        std::memcpy(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch,
                    kWindowIconRgba + y * rowBytes, rowBytes);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(std::string& error) {
    std::unique_ptr<WindowFrontend> frontend(new WindowFrontend);
    if (!frontend->Create(error)) return nullptr;
    return frontend;
}

bool WindowFrontend::Create(std::string& error) {
    // Signals are the program's to handle (they end the run with the scores saved).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // 640 x 400 pixels scaled up are cheap to draw on the processor: a whole frame costs a
    // quarter of what a software OpenGL (a desktop without a graphics driver, or Xvfb) takes,
    // and none of its threads. The user's SDL_RENDER_DRIVER still wins over these.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window's class (X) and application id (Wayland): the menu entry's id, so that a
    // desktop puts the window under the entry that started it. This SDL reads them from the
    // environment only; a value the user set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", KH_DESKTOP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", KH_DESKTOP_ID, 0);
    xErrors_ = std::make_unique<XErrorGuard>();
    if (!StartVideo(error)) return false;
    sdlStarted_ = true;
    SDL_Rect usable{0, 0, kShownWidth, kShownHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = InitialScale(usable.w, usable.h - kWindowFrameAllowance);
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kShownWidth * scale, kShownHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kShownWidth / 2, kShownHeight / 2);
    xWindow_ = WatchForDestroy(window_);
    SetIcon(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kRasterWidth, kRasterHeight);
    if (!texture_) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    signalEvent_ = SDL_RegisterEvents(1);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refreshInterval_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / mode.refresh_rate));
    governor_.SetFrame(refreshInterval_);
    SDL_StartTextInput();

    frame_.assign(kRasterPixels, 0);
    const Clock::time_point now = Clock::now();
    blinkEpoch_ = now;
    lastPresent_ = now - refreshInterval_;
    pacer_.Restart(now);
    LayOut();
    frameChanged_ = mustPresent_ = true;
    Refresh(true);
    return true;
}

WindowFrontend::~WindowFrontend() {
    // What SDL would do to a window another client destroyed waits for ever.
    if (windowGone_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowFrontend::Show(const ScreenView& view) {
    const bool whole = view.modeChanged || view.rows != shown_.Rows();
    shown_.Take(view);
    const int rows = shown_.Rows();
    if (whole) {
        DrawCells(frame_, shown_.Cells(), rows);
        drawnCursor_ = {};
        frameChanged_ = true;
    } else {
        for (const CellSpan& span : view.changed) {
            if (span.row < 0 || span.row >= rows || span.column < 0) continue;
            const int end = std::min(span.column + span.length, kScreenColumns);
            for (int c = span.column; c < end; ++c)
                DrawCell(frame_, shown_.Cells(), rows, c, span.row);
            if (drawnCursor_.row == span.row && drawnCursor_.column >= span.column &&
                drawnCursor_.column < end)
                drawnCursor_ = {};
            frameChanged_ = true;
        }
    }
    cursor_ = view.cursorVisible ? CursorPlace{view.cursorColumn, view.cursorRow} : CursorPlace{};
    Refresh(false);
}

bool WindowFrontend::KeyWaiting() {
    Pump(0);
    ThrowIfEnded();
    // A frame drawn since the last paint is held back until the next refresh: a test that
    // spins waits for it to be shown. A key that comes ends the wait.
    std::optional<Clock::time_point> frameDue;
    if (frameChanged_ || mustPresent_) frameDue = lastPresent_ + refreshInterval_;
    const std::optional<Clock::time_point> hold =
        governor_.HoldUntil(Clock::now(), !keys_.empty(), frameDue);
    if (hold) {
        Pump(std::max(MsUntil(Clock::now(), hold), 1));
        ThrowIfEnded();
    }
    Refresh(false);
    governor_.Tested();
    return !keys_.empty();
}

std::uint8_t WindowFrontend::TakeKey() {
    Pump(0);
    ThrowIfEnded();
    while (keys_.empty()) {
        Refresh(false);
        const Clock::time_point now = Clock::now();
        Pump(MsUntil(now, NextWake(now)));
        ThrowIfEnded();
    }
    const std::uint8_t code = keys_.front();
    keys_.pop_front();
    pacer_.Restart(Clock::now());
    governor_.Waited();
    return code;
}

void WindowFrontend::Wait(int ms) {
    Pump(0);
    ThrowIfEnded();
    if (ms <= 0) {
        Refresh(false);
        return;
    }
    governor_.Waited();
    const Clock::time_point deadline = pacer_.Deadline(Clock::now(), ms);
    for (;;) {
        Refresh(false);
        const Clock::time_point now = Clock::now();
        if (now >= deadline) break;
        const std::optional<Clock::time_point> wake = NextWake(now);
        Pump(MsUntil(now, wake ? std::min(*wake, deadline) : deadline));
        ThrowIfEnded();
    }
    pacer_.DelayEnded(deadline);
}

void WindowFrontend::Title(const std::string& words) {
    const std::string title = words.empty() ? kWindowTitle : kWindowTitle + (" - " + words);
    SDL_SetWindowTitle(window_, title.c_str());
}

std::optional<int> WindowFrontend::Linger(const ScreenView& last) {
    Show(last);
    // Keys typed ahead before the end do not count: the player gets to read the screen.
    Pump(0);
    keys_.clear();
    while (keys_.empty() && !exit_) {
        Refresh(false);
        const Clock::time_point now = Clock::now();
        Pump(MsUntil(now, NextWake(now)));
    }
    if (exit_ && exit_->cause == ExitCause::Signal) return exit_->status;
    return std::nullopt;
}

void WindowFrontend::Pump(int timeoutMs) {
    SDL_Event event;
    int got = 0;
    if (timeoutMs < 0)
        got = SDL_WaitEvent(&event);
    else if (timeoutMs == 0)
        got = SDL_PollEvent(&event);
    else
        got = SDL_WaitEventTimeout(&event, timeoutMs);
    while (got) {
        Handle(event);
        got = SDL_PollEvent(&event);
    }
}

void WindowFrontend::Handle(const SDL_Event& event) {
    if (event.type == signalEvent_) {
        if (!exit_) exit_ = ProgramExit{StopStatus(event.user.code), ExitCause::Signal};
        return;
    }
    if (IsDestroyed(event, xWindow_)) {
        windowGone_ = true;
        if (!exit_) exit_ = ProgramExit{kClosedWindowStatus, ExitCause::WindowClosed};
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            if (!exit_) exit_ = ProgramExit{kClosedWindowStatus, ExitCause::WindowClosed};
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!exit_) exit_ = ProgramExit{kClosedWindowStatus, ExitCause::WindowClosed};
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    LayOut();
                    mustPresent_ = true;
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    mustPresent_ = true;
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: {
            const SdlKeyResult key = MapSdlKey(event);
            if (key.toggleFullScreen) {
                fullScreen_ = !fullScreen_;
                SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                LayOut();
                mustPresent_ = true;
            }
            keys_.insert(keys_.end(), key.codes.begin(), key.codes.end());
            return;
        }
        default:
            return;
    }
}

void WindowFrontend::ThrowIfEnded() const {
    if (exit_) throw ProgramExit(*exit_);
}

std::optional<WindowFrontend::Clock::time_point> WindowFrontend::NextWake(
    Clock::time_point now) const {
    std::optional<Clock::time_point> wake;
    if (frameChanged_ || mustPresent_) wake = lastPresent_ + refreshInterval_;
    if (cursor_.row >= 0) {
        const auto phases = (now - blinkEpoch_) / kBlinkHalfPeriod + 1;
        const Clock::time_point flip = blinkEpoch_ + phases * kBlinkHalfPeriod;
        wake = wake ? std::min(*wake, flip) : flip;
    }
    return wake;
}

int WindowFrontend::MsUntil(Clock::time_point now, std::optional<Clock::time_point> until) const {
    if (!until) return -1;
    if (*until <= now) return 0;
    // Rounded up: waking a little late is taken off the next delay, waking early costs a loop.
    const auto ms = std::chrono::ceil<milliseconds>(*until - now).count();
    return static_cast<int>(std::min<long long>(ms, 1000 * 60));
}

bool WindowFrontend::CursorLit(Clock::time_point now) const {
    return cursor_.row >= 0 && ((now - blinkEpoch_) / kBlinkHalfPeriod) % 2 == 0;
}

void WindowFrontend::UpdateCursor(Clock::time_point now) {
    const CursorPlace wanted = CursorLit(now) ? cursor_ : CursorPlace{};
    if (wanted == drawnCursor_) return;
    if (drawnCursor_.row >= 0)
        DrawCell(frame_, shown_.Cells(), shown_.Rows(), drawnCursor_.column, drawnCursor_.row);
    if (wanted.row >= 0)
        DrawCursor(frame_, shown_.Cells(), shown_.Rows(), wanted.column, wanted.row);
    drawnCursor_ = wanted;
    frameChanged_ = true;
}

void WindowFrontend::Refresh(bool force) {
    const Clock::time_point now = Clock::now();
    UpdateCursor(now);
    if (!frameChanged_ && !mustPresent_) return;
    if (!force && now < lastPresent_ + refreshInterval_) return;
    Render();
    SDL_RenderPresent(renderer_);
    governor_.Shown();
    lastPresent_ = now;
    mustPresent_ = false;
}

void WindowFrontend::Render() {
    if (frameChanged_) {
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), kRasterWidth * 4);
        frameChanged_ = false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture_);
}

void WindowFrontend::LayOut() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    const PixelRect r = PictureRect(w, h);
    picture_ = {r.x, r.y, r.w, r.h};
}

}  // namespace kh::sdl
