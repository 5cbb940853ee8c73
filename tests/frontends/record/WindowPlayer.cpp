#include "tests/frontends/record/WindowPlayer.h"

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string_view>

#include "console/ConsoleEngine.h"

namespace kh::test {
namespace {

// The text left of the number entry's figure, which moves while a prompt waits.
std::string LeftOfTheFigure(const std::string& screen) {
    std::string out;
    int column = 0;
    for (const char c : screen) {
        if (c == '\n') {
            out += c;
            column = 0;
            continue;
        }
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts) ++column;
        if (column <= 50) out += c;
    }
    return out;
}

bool Has(const std::string& text, std::string_view what) {
    return text.find(what) != std::string::npos;
}

// Of `words`, the one shown last on the screen (the newest question), or npos.
std::size_t LastOf(const std::string& text, std::initializer_list<std::string_view> words,
                   std::string_view* which) {
    std::size_t best = std::string::npos;
    for (const std::string_view w : words) {
        const std::size_t at = text.rfind(w);
        if (at != std::string::npos && (best == std::string::npos || at > best)) {
            best = at;
            *which = w;
        }
    }
    return best;
}

int Number(const std::string& text, const char* pattern, int otherwise) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return otherwise;
    return std::stoi(m[1].str());
}

// The leading cells of the track below the ready question.
int TrackLength(const std::string& screen) {
    const std::size_t ready = screen.find("Oletko valmis?");
    if (ready == std::string::npos) return -1;
    const std::size_t row = screen.find('\n', ready);
    if (row == std::string::npos) return 0;
    static const std::string kEmpty = "░";
    static const std::string kFull = "█";
    int cells = 0;
    for (std::size_t at = row + 1; at < screen.size(); ++cells) {
        if (screen.compare(at, kEmpty.size(), kEmpty) == 0) {
            at += kEmpty.size();
        } else if (screen.compare(at, kFull.size(), kFull) == 0) {
            at += kFull.size();
        } else {
            break;
        }
    }
    return cells;
}

void Type(int value) {
    PushText(std::to_string(value).c_str());
    PushKey(SDLK_RETURN);
}

}  // namespace

void WindowPlayer::operator()(Idle what) {
    if (recording_) {
        Recording();
        if (recording_) return;
    }
    if (what != Idle::KeyRead && what != Idle::KeyPoll && what != Idle::Delay) return;
    // The title animation: one key skips it and the intro.
    if (what == Idle::Delay && ScreenRows() == 50 && sawScores_ && !skipped_) {
        PushText("x");
        skipped_ = true;
        return;
    }
    // Questions after the sale run past the figure's columns; while an entry waits, only the
    // figure moves there.
    const std::string screen = ScreenNow();
    const std::string left = LeftOfTheFigure(screen);
    const std::string& seen = Has(left, "==>▄") ? left : screen;
    if (seen == acted_) return;
    acted_ = seen;
    Answer(seen, what);
}

void WindowPlayer::Answer(const std::string& text, Idle what) {
    std::string_view which;
    const std::size_t at =
        LastOf(text,
               {"Haluatko peliohjeet?", "Haluatko taustatarinan?", "==>▄", "Oletko valmis?",
                "Haluutko luovuttaa?", "käppyrät", "Uusiopeli!(n/y)???"},
               &which);
    if (at == std::string::npos) {
        if (what != Idle::KeyRead) return;
        if (ScreenRows() == 50 && !Has(text, "Jakson nimi")) sawScores_ = true;
        PushText(" ");
        return;
    }
    if (which == "==>▄") {
        Entry(text, at);
    } else if (which == "Oletko valmis?") {
        PushText(" ");
        recording_ = true;
        presses_ = 0;
    } else if (which == "Haluutko luovuttaa?") {
        ++giveUpOffers_;
        // "Y" is not yes: the game goes on to the next offer.
        PushText(game_ != WindowGame::kGivesUp ? "n" : giveUpOffers_ == 1 ? "Y" : "y");
    } else if (which == "käppyrät") {
        PushText(game_ == WindowGame::kSeason && episodes_ == 8 ? "y" : "n");
    } else if (which == "Uusiopeli!(n/y)???") {
        PushText(game_ == WindowGame::kTwoGames && games_ == 0 ? "y" : "n");
        ++games_;
    } else {
        PushText("n");  // the offers of the instructions and the story
    }
}

void WindowPlayer::Entry(const std::string& text, std::size_t at) {
    std::string_view which;
    LastOf(text.substr(0, at), {"ostat?", "kolaan?", "myyt?", "Anna nimesi:"}, &which);
    const std::size_t line = text.rfind('\n', at);
    const int bound =
        Number(text.substr(line == std::string::npos ? 0 : line), R"(\(0-(\d+)\)==>)", 0);
    const bool trades = game_ == WindowGame::kSeason || game_ == WindowGame::kTwoGames;
    if (which == "ostat?") {
        ++episodes_;
        if (!trades) return Type(0);
        const int fans = Number(text, R"(Jarniksia: (\d+))", 0);
        const int money = Number(text, R"(Rahaa: (-?\d+))", 0);
        const int price = Number(text, R"(ostat\? \((\d+)Ec/kpl\))", 1);
        const int spare = money - 15 * fans - 20;
        Type(std::max(0,
                      std::min({bound, spare / std::max(1, price), fans * (price <= 20 ? 2 : 1)})));
    } else if (which == "kolaan?") {
        const int content = Number(text, R"(tyytyväisyys: (\d+))", 100);
        Type(game_ == WindowGame::kGivesUp     ? bound
             : game_ == WindowGame::kLosesFans ? 0
                                               : std::min(bound, content < 110 ? 17 : 14));
    } else if (which == "myyt?") {
        Type(game_ == WindowGame::kLosesFans ? 0 : bound);
    } else if (which == "Anna nimesi:") {
        const char* name = game_ == WindowGame::kTwoGames
                               ? (games_ == 0 ? "Ensimmäinen" : "Toinen Öhkö")
                               : "Väinö Åström";
        PushText(name);
        PushKey(SDLK_RETURN);
    } else {
        trouble_ = "a number entry after no known question:\n" + text;
        PushQuit();
    }
}

void WindowPlayer::Recording() {
    const int cells = TrackLength(ScreenNow());
    if (cells < 0) {
        recording_ = false;  // over: the quality of the tapes is shown
        return;
    }
    if (game_ == WindowGame::kGivesUp) return;  // no presses: the tapes sell for nothing
    // The marks are ticks 10 and 70, a cell a tick; a key pushed now is seen at the next
    // poll.
    if ((presses_ == 0 && cells >= 9) || (presses_ == 1 && cells >= 69)) {
        PushText("k");
        ++presses_;
    }
}

}  // namespace kh::test
