#pragma once
// Terminals in East Asian set-ups often draw the "ambiguous" characters two cells wide, and
// nearly every shade, block and box character of the pictures is one of them. Asking the
// terminal where its cursor went after one shade character tells the two kinds apart.
#include <string_view>

namespace kh::terminal {

enum class Width { Narrow, Wide, Unknown };

// Prints one shade character at the start of the current line, asks for the cursor
// position and wipes the line again. `Unknown` when the terminal does not answer in time.
Width ProbeAmbiguousWidth(int in, int out, int timeoutMs);

// Reads the column out of a cursor position report ("ESC [ row ; column R") at the end of
// what the terminal sent; 0 when there is none.
int ReportedColumn(std::string_view received);

enum class WideChoice { Ascii, Quit, Stopped };

// Tells the player what to change and asks whether to play now with ASCII characters.
// `Stopped` when a stop signal came while waiting.
WideChoice AskAboutWideCharacters(int in, int out);

}  // namespace kh::terminal
