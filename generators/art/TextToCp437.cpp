// Turns a UTF-8 text into the code page 437 file the game's pager shows, with CR LF line
// ends:   text_to_cp437 IN.utf8 OUT
// Fails, naming the line, on a character code page 437 lacks, a tab or a carriage return in
// the source (the pager would show them raw) or a line wider than 79 columns (writing the
// 80th column already moves the console to the next row, so the page would lose a line).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace {

constexpr int kMaxColumns = 79;

int Fail(const char* file, int line, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: text_to_cp437 IN.utf8 OUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail(argv[1], 0, "cannot open");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string out;
    int line = 1;
    int column = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = kh::cp437::DecodeUtf8(text, i);
        if (c == U'\n') {
            out += "\r\n";
            ++line;
            column = 0;
            continue;
        }
        if (c == U'\r' || c == U'\t' || c < 0x20 || c == 0x7F)
            return Fail(argv[1], line, "control character " + std::to_string(c));
        const int code = kh::cp437::FromUnicode(c);
        if (code < 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
            return Fail(argv[1], line, std::string(hex) + " has no code page 437 form");
        }
        if (++column > kMaxColumns)
            return Fail(argv[1], line, "wider than " + std::to_string(kMaxColumns) + " columns");
        out += static_cast<char>(code);
    }

    std::ofstream o(argv[2], std::ios::binary | std::ios::trunc);
    o.write(out.data(), static_cast<std::streamsize>(out.size()));
    o.close();
    if (!o) return Fail(argv[2], 0, "cannot write");
    return 0;
}
