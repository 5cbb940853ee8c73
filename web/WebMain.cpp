// The entry point in the browser. The page has put the data files, and the score list kept
// in the browser if there is one, into the working directory before this runs.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/ConsoleEngine.h"
#include "console/Language.h"
#include "console/cp437.h"
#include "frontends/web/ScreenSpeech.h"
#include "frontends/web/WebFrontend.h"
#include "game/EarlyEnd.h"
#include "game/GameLoop.h"
#include "game/RunSetup.h"
#include "scores/ScoreFileCheck.h"
#include "scores/ScoreTable.h"

extern "C" {
// The page saves the list in its storage (library.js): in one transaction it reads the list
// as it is now, asks kh_web_merge_scores what to keep and tells kh_web_scores_kept when that
// is stored.
void kh_web_store_scores();
// The program has ended with `status`; the page offers a new game.
void kh_web_ended(int status);
}

namespace {

kh::web::WebFrontend* frontend = nullptr;
// The page writes a key event's key value here, as UTF-8, before calling kh_web_key.
char keyText[64];
// The page puts the first bytes of a score file here to have it checked.
std::uint8_t scoreFile[std::tuple_size_v<kh::ScoreFileImage>];
// The screen's words handed to the page, alive until the next call.
std::string spoken;

// The page writes the stored list here before calling kh_web_merge_scores.
std::uint8_t storedList[240];
kh::ScoreFileImage merged{};

// A failure is the page's to tell, once, when its transaction fails: the game goes on.
bool StoreScores() {
    kh_web_store_scores();
    return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kh_web_key_text() {
    return keyText;
}

// True when the page keeps the event from the browser.
EMSCRIPTEN_KEEPALIVE int kh_web_key(unsigned modifiers) {
    if (!frontend) return 0;
    keyText[sizeof keyText - 1] = '\0';
    return frontend->Key(std::string_view(keyText, std::strlen(keyText)), modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* kh_web_stored_list() {
    return storedList;
}

// What to store, given the `size` bytes of the stored list (-1: there is none); the 240
// bytes returned.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kh_web_merge_scores(int size) {
    const auto n = static_cast<std::size_t>(std::clamp(size, 0, 240));
    merged = kh::MergeScores(size < 0 ? nullptr : storedList, n);
    return merged.data();
}

EMSCRIPTEN_KEEPALIVE void kh_web_scores_kept() {
    kh::ScoresKept(merged);
}

// Whether results of this page wait to be stored: a page closed with none writes nothing.
EMSCRIPTEN_KEEPALIVE int kh_web_unsaved_scores() {
    return kh::UnsavedScores() ? 1 : 0;
}

// A game is under way: leaving the page would throw it away.
EMSCRIPTEN_KEEPALIVE int kh_web_in_game() {
    return kh::GameInProgress() ? 1 : 0;
}

// What a screen reader should say of the screen now, a line a row, in code page 437.
EMSCRIPTEN_KEEPALIVE const char* kh_web_spoken() {
    if (!frontend) return "";
    const kh::ShownScreen& shown = frontend->Shown();
    // The cursor's row, shown or not, is where the player types.
    spoken = kh::web::SpokenRows(shown.Cells(), shown.Rows(), shown.CursorRow());
    return spoken.c_str();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* kh_web_score_file() {
    return scoreFile;
}

// Checks a score file of `size` bytes whose first ones the page put in kh_web_score_file:
// the fault (a ScoreFileFault) times 16, plus the row at fault.
EMSCRIPTEN_KEEPALIVE int kh_web_check_score_file(unsigned size) {
    const kh::ScoreFileCheck check = kh::CheckScoreFile(scoreFile, size);
    return static_cast<int>(check.fault) * 16 + check.row;
}

// The code page as Unicode code points, 256 of them, for the page to decode the game's text.
EMSCRIPTEN_KEEPALIVE const char32_t* kh_web_code_page() {
    return kh::cp437::kToUnicode.data();
}

// For the page's tests: how often the program slept, how many key codes wait for it, and
// whether it waits in a key read.
EMSCRIPTEN_KEEPALIVE long kh_web_sleeps() {
    return frontend ? frontend->Sleeps() : 0;
}

EMSCRIPTEN_KEEPALIVE int kh_web_keys_waiting() {
    return frontend ? static_cast<int>(frontend->KeysWaiting()) : 0;
}

EMSCRIPTEN_KEEPALIVE int kh_web_reading() {
    return frontend && frontend->Reading() ? 1 : 0;
}

}  // extern "C"

namespace {

// The page passes "--lang CODE" and, for a number only, "--seed N"; nothing else.
kh::RunSetup PageSetup(int argc, char** argv) {
    kh::RunSetup setup;
    setup.player = kh::Player::Browser;
    const auto languages = kh::Languages();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        if (option == "--lang") {
            if (std::find(languages.begin(), languages.end(), value) != languages.end())
                setup.language = std::string(value);
        } else if (option == "--seed") {
            std::uint32_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec == std::errc() && end == value.data() + value.size()) setup.seed = seed;
        }
    }
    return setup;
}

}  // namespace

int main(int argc, char** argv) {
    kh::ApplyRunSetup(PageSetup(argc, argv));
    // The browser's file system starts with a mask that takes every permission away, which
    // would make the saved score file unreadable.
    umask(022);
    static kh::web::WebFrontend web;
    frontend = &web;
    kh::AttachFrontend(&web);
    kh::SetScoreStore(StoreScores);
    const int status = kh::PlayProgram();
    kh::ShowScreen();
    kh_web_ended(status);
    web.Linger();
}
