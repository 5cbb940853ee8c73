/*
 * Carries out one pzx command line: Run picks the command by its first word and the number of
 * arguments, and returns the exit status. Encode reads an indexed PNG, packs it in memory and
 * writes the result. Decode and Info both start with LoadPzx, which prints its own reason when it
 * refuses a file. A body that is faulty but still gives a picture is described by Problems and
 * does not change the status.
 */
#include "tools/pzx/PzxCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "common/DataFile.h"
#include "picture/PzxCodec.h"
#include "tools/pzx/IndexedPng.h"

namespace kh::pzxtool {
namespace {

constexpr const char* kUsageText =
    "usage: pzx encode IN.png OUT.pzx   indexed PNG (up to 256 colours) to PZX\n"
    "       pzx decode IN.pzx OUT.png   PZX to an 8-bit indexed PNG\n"
    "       pzx info IN.pzx             size, body length, palette offset, whether it decodes\n";

// Returns kFailed so that a command can report and leave in one statement; LoadPzx drops the value
// with a comma and returns false.
int Fail(std::ostream& err, const std::string& file, const std::string& why) {
    err << "pzx: " << file << ": " << why << "\n";
    return kFailed;
}

// Reads `count` bytes at `at`, fewer only at the end of the file.
bool ReadAt(int fd, std::vector<std::uint8_t>& bytes, std::size_t count, off_t at,
            std::string& why) {
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        // pread may give fewer bytes than asked, so the rest is asked for again: after 4 of 10
        // bytes, 6 more from `at` + 4.
        const ssize_t n = pread(fd, bytes.data() + got, count - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// A PZX file the game could load, or the reason it could not. Only the header, as much body
// as a picture of that size can take and the palette at the end are read.
bool LoadPzx(const std::string& path, pzx::Decoded& d, std::ostream& err) {
    std::string why;
    const int fd = OpenRegular(path.c_str(), &why);
    if (fd < 0) return Fail(err, path, why), false;
    struct stat st {};
    std::vector<std::uint8_t> front;
    std::vector<std::uint8_t> tail;
    const auto size = static_cast<std::uint64_t>(fstat(fd, &st) == 0 ? st.st_size : 0);
    const std::size_t tailBytes = std::min<std::uint64_t>(size, pzx::kPaletteBytes);
    // The header must come first, as it tells FrontBytes how much the second read needs. That read
    // starts at 0 again and replaces `front`, which then holds header and body together. The &&
    // keeps this order and leaves the first failure in `why`. A file shorter than a palette is
    // read whole as the tail, so the offset is never negative.
    const bool read = ReadAt(fd, front, pzx::kHeaderBytes, 0, why) &&
                      ReadAt(fd, front, pzx::FrontBytes(pzx::ReadHeader(front)), 0, why) &&
                      ReadAt(fd, tail, tailBytes, static_cast<off_t>(size - tailBytes), why);
    close(fd);
    if (!read) return Fail(err, path, why), false;
    d = pzx::DecodeParts(front, tail, size);
    if (!d.header.complete) return Fail(err, path, "too short for a PZX header"), false;
    if (!d.header.Usable())
        return Fail(err, path,
                    std::to_string(d.header.width) + " x " + std::to_string(d.header.height) +
                        " pixels, more than 65535"),
               false;
    return true;
}

std::string Problems(const pzx::Decoded& d) {
    std::string s;
    auto add = [&s](const char* what) { s += (s.empty() ? "" : "; ") + std::string(what); };
    if (d.body.ranOut) add("the body ends early, the rest is 255");
    if (d.body.overran) add("a run goes past the last pixel");
    // The body starts right after the header, so the sum is where it ends. Ending exactly at the
    // palette is fine; one byte more is reported.
    if (static_cast<long long>(pzx::kHeaderBytes) + static_cast<long long>(d.body.bytesUsed) >
        d.paletteOffset)
        add("the body reaches into the palette");
    return s;
}

int Encode(const std::string& in, const std::string& out, std::ostream& err) {
    // The limit goes in with the read, so a picture that is too large is refused before its pixels
    // are unpacked. Palette entries the PNG lacks arrive as 0.
    const png::ReadResult r = png::ReadIndexed(in, pzx::kMaxPixels);
    if (!r.error.empty()) return Fail(err, in, r.error);
    pzx::Palette palette{};
    std::copy(r.image.palette.begin(), r.image.palette.end(), palette.begin());
    const std::vector<std::uint8_t> file =
        pzx::EncodePzx(r.image.width, r.image.height, r.image.pixels, palette);
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    o.close();
    // One test covers opening, writing and closing, since a failed stream stays failed. It comes
    // after the close because the last buffered bytes are written there.
    if (!o) return Fail(err, out, std::string("cannot write: ") + std::strerror(errno));
    return 0;
}

int Decode(const std::string& in, const std::string& out, std::ostream& err) {
    pzx::Decoded d;
    if (!LoadPzx(in, d, err)) return kFailed;
    png::IndexedImage image;
    image.width = d.header.width;
    image.height = d.header.height;
    image.pixels = d.pixels;
    std::copy(d.palette.begin(), d.palette.end(), image.palette.begin());
    // `transparent` is left at -1, so the PNG gets no see-through entry.
    image.paletteEntries = 256;
    const std::string error = png::WriteIndexed(out, image);
    if (!error.empty()) return Fail(err, out, error);
    // The picture is written as the game would load it; say what was not clean.
    if (!d.Clean()) err << "pzx: " << in << ": warning: " << Problems(d) << "\n";
    return 0;
}

int Info(const std::string& in, std::ostream& out, std::ostream& err) {
    pzx::Decoded d;
    if (!LoadPzx(in, d, err)) return kFailed;
    out << "width " << d.header.width << "\n"
        << "height " << d.header.height << "\n"
        << "body " << d.body.bytesUsed << " bytes\n"
        << "palette at " << d.paletteOffset << "\n"
        << "decodes cleanly " << (d.Clean() ? "yes" : "no: " + Problems(d)) << "\n";
    // A picture that does not decode cleanly still gives status 0, so a script has to look at the
    // last line printed.
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsageText;
        return 0;
    }
    if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2], err);
    if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2], err);
    if (args.size() == 2 && args[0] == "info") return Info(args[1], out, err);
    // An unknown command or a wrong number of arguments ends here, with the same text as the help
    // but on `err` and with a status of its own.
    err << kUsageText;
    return kUsage;
}

}  // namespace kh::pzxtool
