/*
 * Keeps the chosen language as one index into the catalogue's list of codes, where 0 is Finnish.
 * SetLanguage moves the index, and the format texts, CurrentLanguage and LocalisedFileName follow
 * it from their next use. LanguageFromLocale only picks a code from the environment: it takes
 * effect once a caller hands it to SetLanguage.
 */
#include "console/Language.h"

#include <kh_catalogue.h>  // made by the build from po/

#include <algorithm>
#include <cctype>

namespace kh {
namespace {

std::size_t current = 0;

// The match is exact, case included. The result points into the catalogue's own array, which is
// what lets SetLanguage get an index by subtraction.
const std::string_view* Find(std::string_view code) {
    const auto& all = catalogue::kLanguages;
    const auto* it = std::find(all.begin(), all.end(), code);
    return it == all.end() ? nullptr : it;
}

// The language of a locale: "pt_BR.UTF-8@euro" is "pt_BR" when we have it, else "pt".
const std::string_view* LanguageOf(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = locale.find('_');
    std::string code(locale.substr(0, underscore));
    // Find minds case, so the language goes to lower case and the region to upper: "PT_br" is
    // looked up as "pt_BR", then as "pt".
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (underscore != std::string_view::npos) {
        std::string region(locale.substr(underscore + 1));
        std::transform(region.begin(), region.end(), region.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (const std::string_view* found = Find(code + "_" + region)) return found;
    }
    return Find(code);
}

}  // namespace

std::span<const std::string_view> Languages() {
    return catalogue::kLanguages;
}

std::string_view CurrentLanguage() {
    return catalogue::kLanguages[current];
}

bool SetLanguage(std::string_view code) {
    const std::string_view* found = Find(code);
    if (!found) return false;
    current = static_cast<std::size_t>(found - catalogue::kLanguages.data());
    return true;
}

std::string_view LanguageFromLocale(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string_view(v ? v : "");
    };
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (const std::string_view* found = LanguageOf(list.substr(0, colon))) return *found;
        // "sv:en" leaves "en"; after the last entry the list is empty, which ends the loop.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = value(name);
        if (locale.empty()) continue;
        const std::string_view* found = LanguageOf(locale);
        // The first variable that is not empty decides alone: an LC_ALL naming a language we lack
        // gives Finnish, whatever LANG says.
        return found ? *found : catalogue::kLanguages[0];
    }
    return catalogue::kLanguages[0];
}

std::string LocalisedFileName(std::string_view finnishName) {
    std::string name(finnishName);
    if (current == 0) return name;
    std::string tag = "." + std::string(CurrentLanguage());
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::size_t dot = name.rfind('.');
    // A name without a dot gets the tag at its end: "README" becomes "README.EN".
    name.insert(dot == std::string::npos ? name.size() : dot, tag);
    return name;
}

namespace detail {
std::size_t LanguageIndex() {
    return current;
}
}  // namespace detail

}  // namespace kh
