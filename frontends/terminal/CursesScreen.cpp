/*
 * Ties the painter to the terminal that curses has opened. Start must come first, since it builds
 * the codes, colours, looks and painter that the drawing methods use. Take stores what the console
 * shows, and Draw has the painter turn it into bytes and writes them out; ShowTooSmall writes a
 * message the same way. Title, Leave, Suspend and FinalText write nothing themselves and return
 * bytes for the caller to send.
 */
#include "frontends/terminal/CursesScreen.h"

#include <algorithm>
#include <iterator>

// Has to precede the curses header, which reads it to decide whether to declare the wide-character
// functions.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "frontends/terminal/FinalScreen.h"
#include "frontends/terminal/TerminalPadding.h"

namespace kh::terminal {
namespace {

// The number is filled in first and padding is dealt with afterwards, on the finished string. An
// empty capability gives an empty string, so that style is simply left out.
std::string WithNumber(const std::string& capability, int n) {
    if (capability.empty()) return {};
    const char* s = tiparm(capability.c_str(), n);
    return s ? AsSent(s, CurrentPaddingRules(baudrate())) : "";
}

}  // namespace

std::string Capability(const char* name) {
    return AsSent(RawCapability(name), CurrentPaddingRules(baudrate()));
}

// The painter keeps references to codes_ and *looks_, so both are ready before it is made and must
// stay in place while it lives.
void CursesScreen::Start(GlyphSet glyphs, Size size) {
    codes_ = TerminalCodes::FromCurrent();
    if (has_colors()) scheme_ = ColorScheme::For(codes_.colours, codes_.pairs);
    glyphs_ = GlyphTable(glyphs);
    looks_ = std::make_unique<CellLooks>(scheme_, glyphs_);
    painter_ = std::make_unique<Painter>(codes_, *looks_);
    // What curses sends to take the terminal over goes out now; after that only the painter
    // writes to the screen.
    wnoutrefresh(stdscr);
    doupdate();
    // A new painter believes the terminal is 0 by 0, so it needs the size before the first Draw.
    Resize(size);
}

void CursesScreen::Resize(Size size) {
    painter_->Resize(size.rows, size.columns);
}

void CursesScreen::Draw() {
    out_.clear();
    painter_->Paint(shown_.View(), out_);
    WriteRaw(out_);
}

std::string TooSmallText(int rows, Size size) {
    // The longest that fits; the short forms put the sizes first, so that a cut keeps them.
    const std::string need = std::to_string(kScreenColumns) + " x " + std::to_string(rows);
    const std::string have = std::to_string(size.columns) + " x " + std::to_string(size.rows);
    const std::string forms[] = {
        "The game needs a terminal of " + need + " characters; this one is " + have + ".",
        "Needs " + need + ", has " + have,
        std::to_string(kScreenColumns) + "x" + std::to_string(rows) + " > " +
            std::to_string(size.columns) + "x" + std::to_string(size.rows),
    };
    // The painter leaves the last column free.
    const std::size_t room = static_cast<std::size_t>(std::max(1, size.columns - 1));
    for (const std::string& form : forms)
        if (form.size() <= room) return form;
    return forms[std::size(forms) - 1].substr(0, room);
}

void CursesScreen::ShowTooSmall(Size size) {
    out_.clear();
    painter_->Message(TooSmallText(shown_.Rows(), size), out_);
    WriteRaw(out_);
}

std::string CursesScreen::Title(const std::string& words) const {
    if (codes_.titleStart.empty()) return {};
    std::string text = "Kasettihuma 2.0";
    if (!words.empty()) text += " - " + words;
    return codes_.titleStart + text + codes_.titleEnd;
}

std::string CursesScreen::Leave() const {
    return codes_.reset + codes_.showCursor;
}

// Forgetting makes the next Draw repaint everything, whatever the shell has left behind.
std::string CursesScreen::Suspend(Size size) {
    painter_->Forget();
    return codes_.Move(std::max(0, size.rows - 1), 0) + Leave();
}

std::string CursesScreen::FinalText(const ScreenView& view, int columns) const {
    StyleStrings style;
    style.reset = Capability("sgr0");
    style.bold = Capability("bold");
    style.reverse = Capability("rev");
    // Kept raw because tiparm needs the parameter marks intact; the lambdas hold their own copies,
    // as style outlives no promise about these locals.
    const std::string setaf = RawCapability("setaf");
    const std::string setab = RawCapability("setab");
    style.foreground = [setaf](int n) { return WithNumber(setaf, n); };
    style.background = [setab](int n) { return WithNumber(setab, n); };
    return FinalScreenText(view.cells, view.rows, columns, scheme_, glyphs_, style);
}

}  // namespace kh::terminal
