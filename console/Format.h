#pragma once
// The format texts of the game's output: UTF-8 in the code, shown as code page 437, with their
// translations from the message catalogues, every one checked against its arguments and
// against code page 437 when the program is compiled.
#include <kh_catalogue.h>  // made by the build from po/

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "console/Language.h"
#include "console/cp437.h"

namespace kh {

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

// The formatting of cprintf in UTF-8 on standard error, for messages outside the screen.
template <class... Args>
void eprintf(Format<std::type_identity_t<Args>...> format, const Args&... args) {
    const std::array<detail::Arg, sizeof...(Args)> packed{detail::MakeArg(args)...};
    detail::FormatToStderr(format.text(), packed);
}

}  // namespace kh
