#pragma once
// The colour text console the game drives: an 80-column screen of cells in the layout of the
// old text screen (character byte, attribute byte, 160 bytes a row), a current window, cursor
// and attribute, formatted output, key reads and pauses. Coordinates are 1-based, relative to
// the window, as callers give them.
#include <kh_catalogue.h>  // made by the build from po/

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "console/Frontend.h"
#include "console/Language.h"
#include "console/cp437.h"

namespace kh {

inline constexpr int C80 = 3;     // 80 x 25 colour
inline constexpr int C4350 = 64;  // 80 x 50 colour
inline constexpr int kStartupAttribute = 7;

// The screen memory. Direct writes here bypass the window, the cursor and the attribute;
// whoever writes here directly then names the bytes to ScreenWritten, for the next show
// compares only what was written since the last.
extern std::uint8_t* const ruutu;
void ScreenWritten(int offset, int bytes);
// The same for the cells of a rectangle, 0-based.
void CellsWritten(int column, int row, int width, int height);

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

// Installs the front-end that shows the screen, gives keys and keeps time. Without one the
// console has no keys and lets time pass instantly.
void AttachFrontend(Frontend* frontend);
// Brings the front-end up to date now (the console does this itself before every wait).
void ShowScreen();
// Back to the state at program start: mode 3, blank screen, nothing shown yet; the front-end
// stays. The program-wide reset the tests use calls it.
void ResetConsole();
int ScreenRows();

namespace detail {

enum class ArgKind : unsigned char { Integer, Text };

template <class T>
consteval ArgKind KindOf() {
    using U = std::remove_cvref_t<std::decay_t<T>>;
    static_assert((std::is_integral_v<U> && !std::is_same_v<U, bool>) ||
                      std::is_same_v<U, const char*> || std::is_same_v<U, char*>,
                  "cprintf takes integers and CP437 strings");
    return std::is_integral_v<U> ? ArgKind::Integer : ArgKind::Text;
}

// Reached only in constant evaluation, where calling them stops the build.
inline void FormatDoesNotMatchArguments() {}
inline void TranslationDoesNotMatchArguments() {}
inline void TranslationNotInCodePage437() {}

enum class Source : unsigned char { Code, Catalogue };

// Stops the build unless the conversions fit, naming where the text came from.
constexpr void ExpectMatch(bool fits, Source from) {
    if (fits) return;
    if (from == Source::Code)
        FormatDoesNotMatchArguments();
    else
        TranslationDoesNotMatchArguments();
}

// Checks at compile time that every character exists in CP437 and that the conversions
// ("%i", "%li", "%+i", "%2i", "%c", "%s", "%%") match the arguments one by one.
consteval void CheckFormat(std::string_view f, std::span<const ArgKind> kinds,
                           Source from = Source::Code) {
    std::size_t arg = 0;
    for (std::size_t i = 0; i < f.size();) {
        if (f[i] != '%') {
            if (cp437::FromUnicode(cp437::DecodeUtf8(f, i)) < 0) {
                if (from == Source::Code)
                    cp437::NotInCodePage437();
                else
                    TranslationNotInCodePage437();
            }
            continue;
        }
        ++i;
        if (i < f.size() && f[i] == '%') {
            ++i;
            continue;
        }
        while (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
        if (i < f.size() && f[i] == 'l') ++i;
        ExpectMatch(i < f.size() && arg < kinds.size(), from);
        if (i >= f.size() || arg >= kinds.size()) return;
        const char c = f[i++];
        const ArgKind want = c == 's' ? ArgKind::Text : ArgKind::Integer;
        ExpectMatch((c == 'i' || c == 'd' || c == 'c' || c == 's') && kinds[arg] == want, from);
        ++arg;
    }
    ExpectMatch(arg == kinds.size(), from);
}

inline constexpr std::size_t kLanguageCount = catalogue::kLanguages.size();

// The text in every language, Finnish first, each checked against the arguments. A text
// the catalogues lack stays Finnish; the build's catalogue check sees that every text of
// the game is translated.
consteval std::array<std::string_view, kLanguageCount> Translate(std::string_view source,
                                                                 std::span<const ArgKind> kinds) {
    CheckFormat(source, kinds);
    std::array<std::string_view, kLanguageCount> texts{};
    texts.fill(source);
    for (const catalogue::Entry& e : catalogue::kEntries) {
        if (e.source != source) continue;
        for (std::size_t k = 1; k < kLanguageCount; ++k) {
            if (e.translated[k - 1].data() == nullptr) continue;
            texts[k] = e.translated[k - 1];
            CheckFormat(texts[k], kinds, Source::Catalogue);
        }
    }
    return texts;
}

struct Arg {
    std::int64_t number;
    const char* text;
};

template <class T>
Arg MakeArg(const T& value) {
    if constexpr (KindOf<T>() == ArgKind::Integer) {
        return {static_cast<std::int64_t>(value), nullptr};
    } else {
        return {0, value};
    }
}

void FormatOut(std::string_view f, std::span<const Arg> args);
// "%s" arguments go out as they are.
void FormatToStderr(std::string_view f, std::span<const Arg> args);

}  // namespace detail

// A format text in UTF-8 with its translations, all checked against the arguments at
// compile time.
template <class... Args>
struct Format {
    std::array<std::string_view, detail::kLanguageCount> texts;
    template <std::size_t N>
    consteval Format(const char (&s)[N])
        : texts(detail::Translate(std::string_view(s, N - 1), Kinds())) {}
    // The text in the current language.
    std::string_view text() const { return texts[detail::LanguageIndex()]; }

  private:
    static consteval std::array<detail::ArgKind, sizeof...(Args)> Kinds() {
        return {detail::KindOf<Args>()...};
    }
};

// Formatted output at the cursor in the current attribute. The format is UTF-8 source text
// shown as CP437; "%s" arguments are CP437 bytes already; every "%i" is a signed 32-bit value.
template <class... Args>
void cprintf(Format<std::type_identity_t<Args>...> format, const Args&... args) {
    const std::array<detail::Arg, sizeof...(Args)> packed{detail::MakeArg(args)...};
    detail::FormatOut(format.text(), packed);
}

// The same formatting in UTF-8 on standard error, for messages outside the screen.
template <class... Args>
void eprintf(Format<std::type_identity_t<Args>...> format, const Args&... args) {
    const std::array<detail::Arg, sizeof...(Args)> packed{detail::MakeArg(args)...};
    detail::FormatToStderr(format.text(), packed);
}

}  // namespace kh
