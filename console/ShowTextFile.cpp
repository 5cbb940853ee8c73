#include "console/ShowTextFile.h"

#include <cstdint>
#include <cstdio>

#include "console/TextConsole.h"

namespace kh {
namespace {

constexpr int kCarriageReturn = 13;
constexpr int kEndOfText = 26;  // Ctrl-Z ends a text file where it stands
constexpr int kLinesPerPage = 24;

// The next character as a text-mode read gives it: carriage returns vanish, Ctrl-Z is the end.
int ReadTextChar(std::FILE* f) {
    int c = 0;
    do {
        c = std::fgetc(f);
    } while (c == kCarriageReturn);
    return c == kEndOfText ? EOF : c;
}

}  // namespace

void ShowTextFile(const char* name) {
    std::int16_t lines = 0;
    if (std::FILE* f = std::fopen(name, "rb")) {
        textcolor(7);
        cprintf("\n\r");
        for (int c = ReadTextChar(f); c != EOF; c = ReadTextChar(f)) {
            if (c != '\n') {
                putch(c);
                continue;
            }
            if (++lines > kLinesPerPage - 1) {
                cprintf("\n\r---Paina nappia---");
                getch();
                lines = 0;
            }
            cprintf("\n\r");
        }
        std::fclose(f);
    }
    textcolor(15);
}

}  // namespace kh
