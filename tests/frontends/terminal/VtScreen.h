#pragma once
// A small terminal of the xterm kind for tests: it takes the bytes a renderer sends and keeps
// what each cell would show. Whatever it does not know is noted, so that a test fails on it.
#include <string>
#include <string_view>
#include <vector>

namespace kh::test {

struct VtCell {
    char32_t character = U' ';
    int foreground = -1, background = -1;  // -1: the terminal's own
    bool bold = false, reverse = false;
};

class VtScreen {
  public:
    VtScreen(int lines, int columns);

    void Feed(std::string_view bytes);

    const VtCell& At(int row, int column) const {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
    }
    bool CursorVisible() const { return cursorVisible_; }
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    // Sequences it could not make sense of.
    const std::vector<std::string>& Unknown() const { return unknown_; }

  private:
    void Put(char32_t c);
    void Control(char final, const std::vector<int>& numbers, bool privateMode,
                 std::string_view whole);
    void Style(const std::vector<int>& numbers);

    int lines_, columns_;
    std::vector<VtCell> cells_;
    VtCell pen_;
    int row_ = 0, column_ = 0;
    bool wrapNext_ = false;
    bool cursorVisible_ = true;
    std::vector<std::string> unknown_;
    std::string pending_;  // an unfinished sequence or character
};

}  // namespace kh::test
