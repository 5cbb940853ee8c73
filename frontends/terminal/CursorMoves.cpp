/*
 * Starts from the absolute move and replaces it only with a candidate that is neither empty nor as
 * long, so a capability the terminal lacks drops out by itself. With an unknown start nothing
 * relative can be worked out, and the absolute move is the answer.
 */
#include "frontends/terminal/CursorMoves.h"

namespace kh::terminal {

std::string CheapestMove(const TerminalCodes& codes, int fromRow, int fromColumn, int toRow,
                         int toColumn) {
    std::string best = codes.Move(toRow, toColumn);
    const auto consider = [&](const std::string& s) {
        if (!s.empty() && s.size() < best.size()) best = s;
    };
    if (fromRow < 0 || fromColumn < 0) return best;
    if (fromRow == toRow) {
        if (toColumn > fromColumn) consider(codes.Right(toColumn - fromColumn));
        if (toColumn < fromColumn) {
            consider(codes.Left(fromColumn - toColumn));
            // From column 40 to column 1, a carriage return and ESC [ C make 4 bytes against 5 for
            // ESC [ 39 D.
            if (toColumn == 0)
                consider(codes.carriageReturn);
            else if (!codes.carriageReturn.empty() && !codes.Right(toColumn).empty())
                consider(codes.carriageReturn + codes.Right(toColumn));
        }
        consider(codes.Column(toColumn));
    } else if (fromColumn == toColumn) {
        consider(fromRow < toRow ? codes.Down(toRow - fromRow) : codes.Up(fromRow - toRow));
        consider(codes.Row(toRow));
    }
    return best;
}

}  // namespace kh::terminal
