// Must not compile: a _cp literal is converted at compile time, and € has no code.
#include "console/cp437.h"

const char* Price() {
    using kh::operator""_cp;
    return "5 €"_cp;
}
