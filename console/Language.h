#pragma once
// The language the game speaks. Finnish is the original and the default; the others are the
// catalogues of po/, known here by their codes ("fi", "en", "pt_BR"...).
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kh {

// Every language the build has, Finnish first.
std::span<const std::string_view> Languages();
std::string_view CurrentLanguage();
// False, and nothing changes, for a code the build lacks.
bool SetLanguage(std::string_view code);

// The language the locale asks for: the first language named in LANGUAGE (a list) that we
// have, else the language of the message locale (LC_ALL, LC_MESSAGES or LANG, whichever is
// set first) if we have it, else Finnish. A locale with a region ("sv_FI") is that language
// with its region when we have it, else the language alone. `getenv` is how the variables
// are read.
std::string_view LanguageFromLocale(const std::function<const char*(const char*)>& getenv);

// The name a text file of the game has in the current language: "KHUMA.DOC" in Finnish,
// "KHUMA.EN.DOC" in English, "KHUMA.PT_BR.DOC" in Brazilian Portuguese.
std::string LocalisedFileName(std::string_view finnishName);

namespace detail {
// The current language as an index into Languages().
std::size_t LanguageIndex();
}  // namespace detail

}  // namespace kh
