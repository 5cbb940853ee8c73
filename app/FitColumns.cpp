/*
 * Folds text to a width by moving the last words of a long line down. FitColumns splits the text
 * into lines, notes for each the column its continued text starts in, and then works from the top,
 * so a line that was given words is measured in its own turn. `lines` and `hangs` must keep
 * matching index by index.
 */
#include "app/FitColumns.h"

#include <vector>

namespace kh {
namespace {

constexpr std::size_t kStep = 4;

std::size_t Indent(const std::string& line) {
    const std::size_t i = line.find_first_not_of(' ');
    return i == std::string::npos ? line.size() : i;
}

// Where text continued from this line starts.
std::size_t Hang(const std::string& line) {
    // In "  -x  text" the indent is 2, the gap is found at 4 and the text at 6, so 6 is the hang.
    const std::size_t indent = Indent(line);
    const std::size_t gap = line.find("  ", indent);
    if (gap != std::string::npos) {
        const std::size_t text = line.find_first_not_of(' ', gap);
        if (text != std::string::npos) return text;
    }
    // A slightly indented line (a command, a note) sets its continuation apart; deeper text
    // is a column of its own.
    return indent == 0 || indent > kStep ? indent : indent + kStep;
}

// A blank line does not carry, as its indent equals its size.
bool Carries(const std::string& line, std::size_t hang) {
    return Indent(line) == hang && hang < line.size() && line.find("  ", hang) == std::string::npos;
}

}  // namespace

std::string FitColumns(std::string_view text, std::size_t columns) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    std::vector<std::size_t> hangs;
    // Under "-x  text" a line indented by 4 inherits the hang 4; by itself it would get 8.
    for (const std::string& line : lines)
        hangs.push_back(!hangs.empty() && Carries(line, hangs.back()) ? hangs.back() : Hang(line));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (line.size() <= columns) continue;
        const std::size_t hang = hangs[i];
        // The last space that leaves the line short enough, past the line's own start.
        std::size_t cut = line.rfind(' ', columns);
        while (cut != std::string::npos && cut > hang && line[cut - 1] == ' ') --cut;
        // Cutting here would leave a bare indent or split the text before its hang, so the line
        // stays too long.
        if (cut == std::string::npos || cut <= Indent(line) || cut < hang)
            continue;  // one long word
        const std::size_t rest = line.find_first_not_of(' ', cut);
        std::string tail = line.substr(rest);
        line.erase(cut);
        if (i + 1 < lines.size() && Carries(lines[i + 1], hang)) {
            lines[i + 1].insert(hang, tail + " ");
            hangs[i + 1] = hang;
        } else {
            // The insert may move the strings and leave `line` dangling, so `line` is not used
            // after it.
            const auto next = static_cast<std::ptrdiff_t>(i) + 1;
            lines.insert(lines.begin() + next, std::string(hang, ' ') + tail);
            hangs.insert(hangs.begin() + next, hang);
        }
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || (!text.empty() && text.back() == '\n')) out += '\n';
    }
    return out;
}

}  // namespace kh
