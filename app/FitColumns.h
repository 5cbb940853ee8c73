#pragma once
// Text for a terminal of a given width: a line too long gives its last words to the line
// below when that line carries on the same text (the same indent), else to a new line under
// it. Continued text keeps its column: the column after a gap of two spaces (an option's
// description), else the line's own indent, four more for a line indented by up to four.
#include <string>
#include <string_view>

namespace kh {

std::string FitColumns(std::string_view text, std::size_t columns);

}  // namespace kh
