/*
 * Turns terminfo capabilities into byte strings ready to be written to a terminal. Load reads them
 * for the terminal current in curses, storing plain sequences finished and those with parameters
 * raw. The movement and colour lookups fill in the numbers through WithNumbers when a value is
 * first asked for and keep the result in mutable tables, whose entries stay in place, so a
 * returned reference is good until the object is destroyed or assigned to. An empty result stands
 * for a sequence the terminal lacks or a number the tables refuse.
 */
#include "frontends/terminal/TerminalCodes.h"

#include <fcntl.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kh::terminal {
namespace {

constexpr int kMaxParameter = 1024;

bool Flag(const char* name) {
    return tigetflag(name) > 0;
}

int Number(const char* name) {
    const int n = tigetnum(name);
    return n > 0 ? n : 0;
}

// A line of a pseudo-terminal, as the tests and benchmarks have none.
constexpr int kAssumedBaud = 38400;

// CSI, digits and semicolons, then 'm': two of these can become one.
bool StandardForm(const std::string& s) {
    // Four bytes are the least that can hold a digit. ESC[m is refused: its empty parameter means
    // 0, a reset, and joined behind a foreground it would undo that colour.
    if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!(s[i] == ';' || (s[i] >= '0' && s[i] <= '9'))) return false;
    return true;
}

}  // namespace

TerminalCodes TerminalCodes::FromCurrent() {
    TerminalCodes codes;
    codes.Load(baudrate());
    return codes;
}

// Makes `type` the current terminal just long enough to load it, then puts the previous one back.
// The error pointer makes setupterm return on an unknown type where it would otherwise end the
// process; `codes` is then left as it was.
bool TerminalCodes::ForType(const char* type, TerminalCodes& codes) {
    TERMINAL* const before = cur_term;
    const int fd = open("/dev/null", O_WRONLY);
    int error = 0;
    const bool known = setupterm(type, fd, &error) == OK;
    if (known) {
        codes.Load(kAssumedBaud);
        del_curterm(cur_term);
    }
    set_curterm(before);
    if (fd >= 0) close(fd);
    return known;
}

std::string TerminalCodes::String(const char* name) const {
    return AsSent(RawCapability(name), padding_);
}

std::string TerminalCodes::WithNumbers(const std::string& capability, int a, int b) const {
    if (capability.empty()) return {};
    // tiparm returns a buffer that it uses again at the next call, and AsSent copies out of it at
    // once. Delays are dealt with after the numbers are in.
    const char* s = tiparm(capability.c_str(), a, b);
    return s ? AsSent(s, padding_) : "";
}

void TerminalCodes::Load(int baud) {
    // Comes first, because String below and WithNumbers later both send through these rules.
    padding_ = CurrentPaddingRules(baud);
    clear = String("clear");
    reset = String("sgr0");
    bold = String("bold");
    reverse = String("rev");
    hideCursor = String("civis");
    showCursor = String("cnorm");
    carriageReturn = String("cr");
    backgroundErase = Flag("bce");
    autoMargin = Flag("am");
    lateWrap = Flag("xenl");
    // A status line set by an operating system command is the window's title, not a line.
    const std::string statusTo = RawCapability("tsl");
    statusLine = Flag("hs") && statusTo.rfind("\x1b]", 0) != 0;
    if (Flag("hs") && !statusLine) {
        titleStart = AsSent(statusTo, padding_);
        titleEnd = String("fsl");
    }
    // Looks through the CSI sequences in `clear` for one that ends in 'm'. ESC[H ESC[2J ends in H
    // and J and leaves the flag false; ESC[37;40m ESC[2J sets it at the first.
    for (std::size_t csi = clear.find("\x1b["); csi != std::string::npos;
         csi = clear.find("\x1b[", csi + 2)) {
        const std::size_t end = clear.find_first_not_of("0123456789;", csi + 2);
        if (end != std::string::npos && clear[end] == 'm') clearSetsColours = true;
    }
    colours = Number("colors");
    pairs = Number("pairs");
    cup_ = RawCapability("cup");
    hpa_ = RawCapability("hpa");
    vpa_ = RawCapability("vpa");
    cuf_ = RawCapability("cuf");
    cuf1_ = String("cuf1");
    cub_ = RawCapability("cub");
    cub1_ = String("cub1");
    cud_ = RawCapability("cud");
    cud1_ = String("cud1");
    cuu_ = RawCapability("cuu");
    cuu1_ = String("cuu1");
    dch_ = RawCapability("dch");
    dch1_ = String("dch1");
    setaf_ = RawCapability("setaf");
    setab_ = RawCapability("setab");
    // A line feed as a move down may come out as a new line: keep to the ones that cannot.
    if (cud1_ == "\n") cud1_.clear();
}

const std::string& TerminalCodes::Cached(std::vector<std::string>& table,
                                         const std::string& capability, int n) const {
    static const std::string none;
    if (n < 0 || n >= kMaxParameter || capability.empty()) return none;
    if (table.empty()) table.resize(kMaxParameter);
    std::string& s = table[static_cast<std::size_t>(n)];
    if (s.empty()) s = WithNumbers(capability, n);
    return s;
}

const std::string& TerminalCodes::Move(int row, int column) const {
    // Distinct as long as the column stays below 1024: row 2, column 5 gives 2053.
    const int key = row * kMaxParameter + column;
    auto it = moves_.find(key);
    if (it == moves_.end()) it = moves_.emplace(key, WithNumbers(cup_, row, column)).first;
    return it->second;
}

const std::string& TerminalCodes::Column(int column) const {
    return Cached(columns_, hpa_, column);
}

const std::string& TerminalCodes::Row(int row) const {
    return Cached(rows_, vpa_, row);
}

namespace {
// One step has its own capability, often shorter than the counted one.
const std::string& Step(const std::string& one, const std::string& counted, int n) {
    // With cuf1 as ESC[C and the counted form as ESC[1C, three bytes beat four and the single step
    // is taken; a tie goes to it as well.
    return n == 1 && !one.empty() && (counted.empty() || one.size() <= counted.size()) ? one
                                                                                       : counted;
}
}  // namespace

const std::string& TerminalCodes::Right(int n) const {
    return Step(cuf1_, Cached(right_, cuf_, n), n);
}

const std::string& TerminalCodes::Left(int n) const {
    return Step(cub1_, Cached(left_, cub_, n), n);
}

const std::string& TerminalCodes::Down(int n) const {
    return Step(cud1_, Cached(down_, cud_, n), n);
}

const std::string& TerminalCodes::Up(int n) const {
    return Step(cuu1_, Cached(up_, cuu_, n), n);
}

const std::string& TerminalCodes::DeleteChars(int n) const {
    return Step(dch1_, Cached(deletes_, dch_, n), n);
}

const std::string& TerminalCodes::Colour(const std::string& capability,
                                         std::vector<std::string>& table, int colour,
                                         bool background) const {
    if (colour < kMaxParameter) return Cached(table, capability, colour);
    // A direct colour: a number too large for a table.
    const long long key = static_cast<long long>(colour) * 2 + (background ? 1 : 0);
    // One map serves both grounds, told apart by the lowest bit of the key: colour 5000 is 10000
    // as foreground and 10001 as background.
    auto it = directColours_.find(key);
    if (it == directColours_.end())
        it = directColours_.emplace(key, WithNumbers(capability, colour)).first;
    return it->second;
}

const std::string& TerminalCodes::Foreground(int colour) const {
    return Colour(setaf_, foregrounds_, colour, false);
}

const std::string& TerminalCodes::Background(int colour) const {
    return Colour(setab_, backgrounds_, colour, true);
}

std::string TerminalCodes::Colours(int foreground, int background) const {
    const std::string& f = Foreground(foreground);
    const std::string& b = Background(background);
    // ESC[31m and ESC[44m become ESC[31;44m: the first loses its m, the second its ESC[. Other
    // forms, or an empty one, are simply put one after the other.
    if (StandardForm(f) && StandardForm(b)) return f.substr(0, f.size() - 1) + ";" + b.substr(2);
    return f + b;
}

}  // namespace kh::terminal
