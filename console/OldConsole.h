#pragma once
// The old program's console calls, under their old names and by their old rules: an
// 80-column screen of cells in the layout of the old text screen (character byte, attribute
// byte, 160 bytes a row), a current window, cursor and attribute, formatted output, key reads
// and pauses. Coordinates here are 1-based and relative to the window, as callers give them;
// the cells of `ruutu` are counted from 0. Only the old program's own folders (game/,
// picture/, scores/, console/) include this; what the port built around it is
// console/ConsoleEngine.h.
#include <array>
#include <cstdint>
#include <type_traits>

#include "console/Format.h"
#include "console/ScreenLayout.h"

namespace kh {

// The screen memory. Direct writes here bypass the window, the cursor and the attribute;
// whoever writes here directly names the cells to ScreenWritten or CellsWritten
// (console/ConsoleEngine.h), for the next show compares only what was written since the last.
extern std::uint8_t* const ruutu;

inline constexpr int C80 = 3;     // 80 x 25 colour
inline constexpr int C4350 = 64;  // 80 x 50 colour
// The attribute of a fresh text mode.
inline constexpr int kStartupAttribute = 7;

struct text_info {
    std::uint8_t winleft, wintop, winright, winbottom;  // 1-based, inclusive
    std::uint8_t attribute, normattr;
    std::uint8_t currmode;
    std::uint8_t screenheight, screenwidth;
    std::uint8_t curx, cury;  // relative to the window, 1-based
};

void textmode(int mode);
void window(int left, int top, int right, int bottom);
void clrscr();
void gotoxy(int x, int y);
void textcolor(int color);
void textattr(int attribute);
int putch(int ch);
int getch();
int kbhit();
void delay(int ms);
void _setcursortype(int type);
void gettextinfo(text_info* info);

inline constexpr int _NOCURSOR = 0;
inline constexpr int _NORMALCURSOR = 2;

// Formatted output at the cursor in the current attribute. The format is UTF-8 source text
// shown as CP437; "%s" arguments are CP437 bytes already; every "%i" is a signed 32-bit value.
template <class... Args>
void cprintf(Format<std::type_identity_t<Args>...> format, const Args&... args) {
    const std::array<detail::Arg, sizeof...(Args)> packed{detail::MakeArg(args)...};
    detail::FormatOut(format.text(), packed);
}

}  // namespace kh
