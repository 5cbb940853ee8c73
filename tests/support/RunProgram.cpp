/*
 * Runs the program through the shell in a scratch folder and reads back what it left there.
 * RunProgram writes the key script, hands the headless options to RunWithArgs, then loads the
 * screen files; the dot-named files in the folder carry everything between the two processes.
 */
#include "tests/support/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/ScreenLayout.h"

namespace kh::test {
namespace {

// Within single quotes the shell treats only the quote itself specially, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that can't be opened reads as an empty string, so a run that wrote no screen gives empty
// fields.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kh-test-XXXXXX").string();
    // mkdtemp fills in the X's within the string's own buffer, so afterwards `pattern` is the real
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // A test may have made parts read-only; give them back before removing.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::Read(std::string_view name) const {
    return Slurp(File(name));
}

bool ScratchDir::Exists(std::string_view name) const {
    return std::filesystem::exists(File(name));
}

std::string RunResult::Row(int r) const {
    std::istringstream in(screen);
    std::string line;
    for (int i = 0; i <= r && std::getline(in, line); ++i) {
    }
    return line;
}

unsigned char RunResult::Char(int column, int row) const {
    const std::size_t at = CellOffset(row, column);
    // at() throws when the run left too few cells.
    return static_cast<unsigned char>(cells.at(at));
}

unsigned char RunResult::Attr(int column, int row) const {
    const std::size_t at = CellOffset(row, column) + 1;
    return static_cast<unsigned char>(cells.at(at));
}

RunResult RunWithArgs(const ScratchDir& dir, const std::vector<std::string>& args) {
    std::string command = "cd " + Quote(dir.path()) + " && " + Quote(KH_BINARY);
    for (const auto& a : args) command += " " + Quote(a);
    // With /dev/null as input, a read from standard input meets its end at once and can't hang the
    // test.
    command +=
        " >" + Quote(dir.File(".stdout")) + " 2>" + Quote(dir.File(".stderr")) + " </dev/null";
    const int raw = std::system(command.c_str());
    RunResult r;
    // This is the shell's exit status; -1 means that the shell did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = dir.Read(".stderr");
    r.out = dir.Read(".stdout");
    return r;
}

RunResult RunProgram(const ScratchDir& dir, std::string_view script,
                     const std::vector<std::string>& extraArgs) {
    dir.Write(".keys", script);
    std::vector<std::string> args = {"--headless",        "--keys",  dir.File(".keys"), "--screen",
                                     dir.File(".screen"), "--cells", dir.File(".cells")};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    RunResult r = RunWithArgs(dir, args);
    r.screen = dir.Read(".screen");
    r.cells = dir.Read(".cells");
    return r;
}

}  // namespace kh::test
