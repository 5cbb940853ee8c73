#pragma once
// Runs the real program headless in a scratch directory of its own, as a player's run would
// go, and collects what it left: exit status, screen text, cells, standard error, files.
#include <string>
#include <string_view>
#include <vector>

namespace kh::test {

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
    void Write(std::string_view name, std::string_view bytes) const;
    std::string Read(std::string_view name) const;
    bool Exists(std::string_view name) const;

  private:
    std::string path_;
};

struct RunResult {
    int status = -1;
    std::string screen;  // UTF-8, one line per row
    std::string cells;   // character and attribute bytes
    std::string err;     // standard error
    std::string out;     // standard output

    // Row r (0-based) of the screen text, without its line end.
    std::string Row(int r) const;
    unsigned char Char(int column, int row) const;  // 0-based cell
    unsigned char Attr(int column, int row) const;
};

// Plays `script` (key script text) in `dir` with the given extra options.
RunResult RunProgram(const ScratchDir& dir, std::string_view script,
                     const std::vector<std::string>& extraArgs = {});

// Runs the program with exactly these arguments (no headless set-up).
RunResult RunWithArgs(const ScratchDir& dir, const std::vector<std::string>& args);

}  // namespace kh::test
