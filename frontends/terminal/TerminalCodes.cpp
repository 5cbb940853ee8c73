/*
 * Reads a terminal's capabilities from terminfo and turns them into ready byte strings on request.
 * Load copies the raw strings from whichever terminal is current in curses; the accessors then put
 * in the numbers and keep the results, since the same moves and colours recur. An empty string
 * means the terminal cannot do it, and CheapestMove passes over such candidates.
 */
#include "frontends/terminal/TerminalCodes.h"

#include <fcntl.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kh::terminal {
namespace {

// Limits the numbers the tables take, and spaces the rows apart in the keys of Move.
constexpr int kMaxParameter = 1024;

std::string String(const char* name) {
    const char* s = tigetstr(name);
    // curses marks a name that is no string capability with (char*)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

bool Flag(const char* name) {
    // An absent flag gives 0 and a name that is no flag gives -1; both count as false.
    return tigetflag(name) > 0;
}

int Number(const char* name) {
    const int n = tigetnum(name);
    return n > 0 ? n : 0;
}

std::string WithNumbers(const std::string& capability, int a, int b = 0) {
    if (capability.empty()) return {};
    // The result sits in a buffer that curses uses again, so it is copied into a string at once.
    const char* s = tiparm(capability.c_str(), a, b);
    return s ? s : "";
}

// CSI, digits and semicolons, then 'm': two of these can become one.
bool StandardForm(const std::string& s) {
    // ESC [, one digit and 'm' make 4 bytes, so a bare ESC [ m does not pass.
    if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!(s[i] == ';' || (s[i] >= '0' && s[i] <= '9'))) return false;
    return true;
}

}  // namespace

TerminalCodes TerminalCodes::FromCurrent() {
    TerminalCodes codes;
    codes.Load();
    return codes;
}

// Makes the other type curses' current terminal just long enough to load from it, then puts the
// previous one back. For an unknown type `codes` stays as it was.
bool TerminalCodes::ForType(const char* type, TerminalCodes& codes) {
    TERMINAL* const before = cur_term;
    const int fd = open("/dev/null", O_WRONLY);
    int error = 0;
    // Given somewhere to put the error, setupterm returns on an unknown type; with a null pointer
    // it would print a message and exit.
    const bool known = setupterm(type, fd, &error) == OK;
    if (known) {
        // Has to run while the new type is current. Load keeps copies of the strings, so the
        // terminal's data can be deleted right after.
        codes.Load();
        del_curterm(cur_term);
    }
    set_curterm(before);
    if (fd >= 0) close(fd);
    return known;
}

void TerminalCodes::Load() {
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
    colours = Number("colors");
    pairs = Number("pairs");
    cup_ = String("cup");
    hpa_ = String("hpa");
    vpa_ = String("vpa");
    cuf_ = String("cuf");
    cuf1_ = String("cuf1");
    cub_ = String("cub");
    cub1_ = String("cub1");
    cud_ = String("cud");
    cud1_ = String("cud1");
    cuu_ = String("cuu");
    cuu1_ = String("cuu1");
    dch_ = String("dch");
    dch1_ = String("dch1");
    setaf_ = String("setaf");
    setab_ = String("setab");
    // A line feed as a move down may come out as a new line: keep to the ones that cannot.
    if (cud1_ == "\n") cud1_.clear();
}

const std::string& TerminalCodes::Cached(std::vector<std::string>& table,
                                         const std::string& capability, int n) const {
    static const std::string none;
    if (n < 0 || n >= kMaxParameter || capability.empty()) return none;
    // Sized once to its full length, so references handed out earlier stay valid while other
    // entries are filled in.
    if (table.empty()) table.resize(kMaxParameter);
    std::string& s = table[static_cast<std::size_t>(n)];
    if (s.empty()) s = WithNumbers(capability, n);
    return s;
}

const std::string& TerminalCodes::Move(int row, int column) const {
    // Row 2, column 5 has key 2053. Keys are distinct as long as columns stay below kMaxParameter.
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
    // For one step right, ESC [ C with 3 bytes is taken over ESC [ 1 C with 4. For several steps
    // without a counted capability the result is empty, not the single step repeated.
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

const std::string& TerminalCodes::Foreground(int colour) const {
    return Cached(foregrounds_, setaf_, colour);
}

const std::string& TerminalCodes::Background(int colour) const {
    return Cached(backgrounds_, setab_, colour);
}

std::string TerminalCodes::Colours(int foreground, int background) const {
    const std::string& f = Foreground(foreground);
    const std::string& b = Background(background);
    // ESC [ 31 m and ESC [ 44 m become ESC [ 31;44 m, 8 bytes instead of 10: the first loses its
    // 'm' and the second its ESC [. Strings in another form are sent one after the other.
    if (StandardForm(f) && StandardForm(b)) return f.substr(0, f.size() - 1) + ";" + b.substr(2);
    return f + b;
}

}  // namespace kh::terminal
