/*
 * Turns the bytes sent to a terminal into a grid of cells that a test can read. Feed splits the
 * stream into characters, which go to Put, and escape sequences, which go to Control and, for
 * colours, on to Style. They share the cursor, a wrap that may be due, and the pen, which holds
 * the look of the next character. A piece cut off at the end of one Feed is kept for the next, so
 * the stream may be split at any byte.
 */
#include "tests/frontends/terminal/VtScreen.h"

#include <algorithm>

namespace kh::test {

// Both sizes must be at least 1. Cells start as spaces with background -1, so one never painted
// differs from one painted black.
VtScreen::VtScreen(int lines, int columns)
    : lines_(lines), columns_(columns), cells_(static_cast<std::size_t>(lines * columns)) {}

void VtScreen::Put(char32_t c) {
    // A character in the last column leaves the cursor there, and only the next character wraps.
    // On 80 columns the 81st lands in column 0 of the next row. The last row does not scroll: it
    // is written over.
    if (wrapNext_) {
        column_ = 0;
        row_ = std::min(row_ + 1, lines_ - 1);
        wrapNext_ = false;
    }
    VtCell cell = pen_;
    cell.character = c;
    cells_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column_)] = cell;
    if (column_ + 1 < columns_) {
        ++column_;
    } else {
        wrapNext_ = true;
    }
}

void VtScreen::Style(const std::vector<int>& n) {
    // A sequence without numbers is a full reset, the same as 0.
    if (n.empty()) {
        pen_ = VtCell{};
        return;
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
        const int v = n[i];
        if (v == 0) {
            pen_ = VtCell{};
        } else if (v == 1) {
            pen_.bold = true;
        } else if (v == 7) {
            pen_.reverse = true;
        } else if (v >= 30 && v <= 37) {
            pen_.foreground = v - 30;
        } else if (v >= 40 && v <= 47) {
            pen_.background = v - 40;
        } else if (v >= 90 && v <= 97) {
            // The bright colours follow the first eight: 93 gives 11.
            pen_.foreground = v - 90 + 8;
        } else if (v >= 100 && v <= 107) {
            pen_.background = v - 100 + 8;
        } else if ((v == 38 || v == 48) && i + 2 < n.size() && n[i + 1] == 5) {
            (v == 38 ? pen_.foreground : pen_.background) = n[i + 2];
            // Skips the 5 and the colour number, which would otherwise be read as codes of their
            // own. In 38;5;124;48;5;16 the loop goes on at 48.
            i += 2;
        } else if (v == 39) {
            pen_.foreground = -1;
        } else if (v == 49) {
            pen_.background = -1;
        } else {
            unknown_.push_back("SGR " + std::to_string(v));
        }
    }
}

void VtScreen::Control(char final, const std::vector<int>& n, bool privateMode,
                       std::string_view whole) {
    const int first = n.empty() ? 0 : n[0];
    // A missing or zero number means 1 for moves; J and the private modes look at the raw value
    // instead.
    const int count = std::max(first, 1);
    if (privateMode) {
        if ((final == 'h' || final == 'l') && first == 25) cursorVisible_ = final == 'h';
        return;  // other modes (keypad, alternative screen, blinking) do not change cells
    }
    wrapNext_ = false;
    switch (final) {
        case 'H':
            // Positions count from 1 and are held inside the screen: 11;11 is row 10, column 10.
            row_ = std::clamp(count - 1, 0, lines_ - 1);
            column_ = std::clamp((n.size() > 1 ? std::max(n[1], 1) : 1) - 1, 0, columns_ - 1);
            break;
        case 'A':
            row_ = std::max(row_ - count, 0);
            break;
        case 'B':
            row_ = std::min(row_ + count, lines_ - 1);
            break;
        case 'C':
            column_ = std::min(column_ + count, columns_ - 1);
            break;
        case 'D':
            column_ = std::max(column_ - count, 0);
            break;
        case 'G':
            column_ = std::clamp(count - 1, 0, columns_ - 1);
            break;
        case 'd':
            row_ = std::clamp(count - 1, 0, lines_ - 1);
            break;
        case 'P': {
            // Deleted cells leave blanks at the row's end in the current background.
            auto begin = cells_.begin() + row_ * columns_;
            // No more cells can go than stand from the cursor to the row's end: at column 70 of
            // 80, a count of 20 deletes 10.
            const int k = std::min(count, columns_ - column_);
            std::copy(begin + column_ + k, begin + columns_, begin + column_);
            VtCell blank;
            blank.background = pen_.background;
            std::fill(begin + columns_ - k, begin + columns_, blank);
            break;
        }
        case 'J':
            // Only the clearing of the whole screen is known, and it leaves the cursor where it
            // is.
            if (first == 2) {
                VtCell blank;
                blank.background = pen_.background;
                std::fill(cells_.begin(), cells_.end(), blank);
            } else {
                unknown_.emplace_back(whole);
            }
            break;
        case 'm':
            Style(n);
            break;
        default:
            unknown_.emplace_back(whole);
    }
}

void VtScreen::Feed(std::string_view bytes) {
    // A kept piece is read again from its first byte, now with the rest behind it.
    std::string s = pending_ + std::string(bytes);
    pending_.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0x1b) {
            if (i + 1 >= s.size()) {
                pending_ = s.substr(i);
                return;
            }
            if (s[i + 1] == '(') {  // a character set: always the plain one here
                if (i + 2 >= s.size()) {
                    pending_ = s.substr(i);
                    return;
                }
                i += 3;
                continue;
            }
            if (s[i + 1] != '[') {
                unknown_.push_back(s.substr(i, 2));
                i += 2;
                continue;
            }
            std::size_t j = i + 2;
            const bool privateMode = j < s.size() && s[j] == '?';
            if (privateMode) ++j;
            std::vector<int> numbers;
            // -1 means no digit since the last semicolon, which tells an empty number from a
            // written 0.
            int value = -1;
            while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
                if (s[j] == ';') {
                    numbers.push_back(std::max(value, 0));
                    value = -1;
                } else {
                    value = std::max(value, 0) * 10 + (s[j] - '0');
                }
                ++j;
            }
            if (j >= s.size()) {
                pending_ = s.substr(i);
                return;
            }
            // A bare "[m" gives an empty list, while "[31;m" gives 31 and 0.
            if (value >= 0 || !numbers.empty()) numbers.push_back(std::max(value, 0));
            Control(s[j], numbers, privateMode, std::string_view(s).substr(i, j + 1 - i));
            i = j + 1;
        } else if (c == '\r') {
            column_ = 0;
            wrapNext_ = false;
            ++i;
        } else if (c == '\b') {
            column_ = std::max(column_ - 1, 0);
            wrapNext_ = false;
            ++i;
        } else if (c < 0x20) {
            // Line feed and tab end up here too, so a renderer that sends them fails the test.
            unknown_.push_back("control " + std::to_string(c));
            ++i;
        } else {
            // The first byte of a UTF-8 character tells its length; the input is taken to be
            // valid.
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            if (i + static_cast<std::size_t>(length) > s.size()) {
                pending_ = s.substr(i);
                return;
            }
            // Keeps the value bits of the first byte; each further byte adds six. E2 96 92 gives
            // 2, then 0x96, then 0x2592.
            char32_t ch = length == 1 ? c : c & (0x7F >> length);
            for (int k = 1; k < length; ++k)
                ch = ch << 6 |
                     (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
            Put(ch);
            i += static_cast<std::size_t>(length);
        }
    }
}

}  // namespace kh::test
