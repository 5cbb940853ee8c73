#include "console/ShowTextFile.h"

#include <cstdint>
#include <cstdio>

#include "common/DataFile.h"
#include "console/OldConsole.h"

namespace kh {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kEndOfText = 26;  // Ctrl-Z ends a text file where it stands
constexpr int kLinesPerPage = 24;
// A page also ends after this many bytes without its 24th line end: of those only the last
// screenful could be seen, and a file with no line ends would keep the pager from every key
// read (where stop signals are acted on) until it ended.
constexpr long kMaxPageBytes = 65536;

// The next character as a text-mode read gives it: carriage returns vanish, Ctrl-Z is the end.
int ReadTextChar(std::FILE* f, long& pageBytes) {
    int c = 0;
    do {
        c = std::fgetc(f);
        ++pageBytes;
    } while (c == kCarriageReturn && pageBytes < kMaxPageBytes);
    return c == kEndOfText ? EOF : c;
}

void WaitForKey() {
    cprintf("\n\r---Paina nappia---");
    getch();
}

}  // namespace

void ShowTextFile(const char* name) {
    std::int16_t lines = 0;
    long pageBytes = 0;
    if (std::FILE* f = OpenRegularFile(name)) {
        textcolor(7);
        cprintf("\n\r");
        for (int c = ReadTextChar(f, pageBytes); c != EOF; c = ReadTextChar(f, pageBytes)) {
            if (c == '\n') {
                if (++lines > kLinesPerPage - 1) {
                    WaitForKey();
                    lines = 0;
                    pageBytes = 0;
                }
                cprintf("\n\r");
            } else if (c != kCarriageReturn) {
                putch(c);
            }
            if (pageBytes >= kMaxPageBytes) {
                WaitForKey();
                cprintf("\n\r");
                lines = 0;
                pageBytes = 0;
            }
        }
        std::fclose(f);
    }
    textcolor(15);
}

}  // namespace kh
