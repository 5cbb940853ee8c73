#include "picture/BitMap.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/DataFile.h"
#include "common/ProgramExit.h"
#include "console/OldConsole.h"
#include "picture/PzxCodec.h"

namespace kh {

namespace {

// Closes the file on every way out of the constructor, the throws included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void SayPictureMissing(const char* tiedosto) {
    eprintf("\n\rFile %s puuttuu.\n\r", tiedosto);
}

BitMap::BitMap(const char* tiedosto) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(tiedosto));
    if (!file) {
        const int why = errno;
        SayPictureMissing(tiedosto);
        // There but not to be opened (no permission, too many open files): the old line alone
        // would send the player looking for a file that is in its place.
        struct stat st {};
        if (why != ENOENT && stat(tiedosto, &st) == 0 && S_ISREG(st.st_mode))
            std::fprintf(stderr, "kasettihuma: %s is there but cannot be opened: %s\n", tiedosto,
                         std::strerror(why));
        throw ProgramExit{1};
    }

    std::uint8_t head[pzx::kHeaderBytes];
    const std::size_t got = std::fread(head, 1, sizeof head, file.get());
    const pzx::Header header = pzx::ReadHeader({head, got});
    // The 16-bit product of a larger picture would wrap and leave the buffer too small.
    if (!header.complete) {
        std::fprintf(stderr, "\n\rFile %s: too short for a picture header.\n\r", tiedosto);
        throw ProgramExit{1};
    }
    if (!header.Usable()) {
        std::fprintf(stderr,
                     "\n\rFile %s: %lu x %lu pixels is more than a picture can hold (65535).\n\r",
                     tiedosto, static_cast<unsigned long>(header.width),
                     static_cast<unsigned long>(header.height));
        throw ProgramExit{1};
    }
    const auto total = static_cast<std::uint32_t>(header.Pixels());

    // No body is longer than two bytes a pixel, so nothing after that is ever read.
    std::vector<std::uint8_t> body(pzx::MaxBodyBytes(total));
    body.resize(std::fread(body.data(), 1, body.size(), file.get()));

    kuva = new (std::nothrow) unsigned char[total];
    if (!kuva) {
        textmode(C80);
        eprintf("\n\rEi tarpeeksi muistia.");
        throw ProgramExit{1};
    }
    w = static_cast<std::uint16_t>(header.width);
    h = static_cast<std::uint16_t>(header.height);
    pzx::DecodeBody(body, {kuva, total});
}

BitMap::~BitMap() {
    delete[] kuva;
}

}  // namespace kh
