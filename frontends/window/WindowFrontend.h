#pragma once
// The text screen in a window of its own, on SDL2: cells drawn with the CP437 fonts at 640 x
// 400, shown 4:3 at a whole scale, keys from the keyboard, real time. Everything runs on the
// program's own thread; the waits (key reads, key tests, delays) are where events are taken.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ProgramExit.h"
#include "console/Frontend.h"
#include "console/ShownScreen.h"
#include "frontends/toolkit/DelayPacer.h"
#include "frontends/toolkit/SpinGovernor.h"
#include "frontends/window/XErrors.h"

namespace kh::sdl {

// A closed window ends the run as the player's own choice: status 0, scores saved.
inline constexpr int kClosedWindowStatus = 0;

class WindowFrontend final : public Frontend {
  public:
    using Clock = std::chrono::steady_clock;

    // Opens the window, or gives nullptr and a one-line reason (no display, SDL failed).
    static std::unique_ptr<WindowFrontend> Open(std::string& error);
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    void Show(const ScreenView& view) override;
    bool KeyWaiting() override;
    std::uint8_t TakeKey() override;
    void Wait(int ms) override;
    void Title(const std::string& words) override;

    // The event type that carries a signal number (in user.code) to the window.
    std::uint32_t SignalEventType() const { return signalEvent_; }
    // True once a close or a signal ended the run: the waits throw ProgramExit from then on.
    bool EndedRun() const { return exit_.has_value(); }
    // After the program's normal end: `last` stays until a key or a close. Gives the status
    // of a signal that ends it.
    std::optional<int> Linger(const ScreenView& last);

  private:
    WindowFrontend() = default;
    bool Create(std::string& error);

    // Takes every waiting event, first waiting up to `timeoutMs` for one (-1: no limit).
    void Pump(int timeoutMs);
    void Handle(const SDL_Event& event);
    void ThrowIfEnded() const;
    // The next moment something must be drawn without being asked: a cursor blink or a
    // present that was held back.
    std::optional<Clock::time_point> NextWake(Clock::time_point now) const;
    int MsUntil(Clock::time_point now, std::optional<Clock::time_point> until) const;

    bool CursorLit(Clock::time_point now) const;
    void UpdateCursor(Clock::time_point now);
    // Brings the window up to the frame; holds a present back while the previous one is
    // younger than a display refresh, unless `now` is forced.
    void Refresh(bool force);
    void Render();
    void LayOut();

    std::unique_ptr<XErrorGuard> xErrors_;  // outlives SDL's video, which closes the displays
    SDL_Window* window_ = nullptr;
    unsigned long xWindow_ = 0;  // its X window, watched for a destroy from outside
    bool windowGone_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t signalEvent_ = 0;
    bool sdlStarted_ = false;

    ShownScreen shown_;
    std::vector<std::uint32_t> frame_;
    struct CursorPlace {
        int column = -1;
        int row = -1;
        bool operator==(const CursorPlace&) const = default;
    };
    CursorPlace cursor_;       // where the console has it (-1: hidden)
    CursorPlace drawnCursor_;  // where the frame shows it lit (-1: nowhere)

    bool frameChanged_ = false;  // the texture is behind the frame
    bool mustPresent_ = false;   // the window must be painted (changes, expose, resize)
    Clock::time_point lastPresent_{};
    Clock::duration refreshInterval_ = std::chrono::milliseconds(16);
    Clock::time_point blinkEpoch_{};
    SDL_Rect picture_{};
    bool fullScreen_ = false;

    std::deque<std::uint8_t> keys_;
    std::optional<ProgramExit> exit_;  // what ended the run from outside
    SpinGovernor governor_{refreshInterval_};
    DelayPacer pacer_{Clock::now()};
};

}  // namespace kh::sdl
