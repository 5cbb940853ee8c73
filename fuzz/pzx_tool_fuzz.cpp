// The pzx tool's commands on any PZX file: `info` and `decode` succeed exactly when the
// header holds a picture, a refusal is one line naming the file, and the decoded PNG encodes
// back to a clean file of the same pixels and palette.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "picture/PzxCodec.h"
#include "tools/pzx/IndexedPng.h"
#include "tools/pzx/PzxCommands.h"

namespace {

// The tool takes 65,535 pixels; larger pictures only make the PNG steps slower.
constexpr std::uint64_t kMaxPixels = 1024;

int Run(const std::vector<std::string>& args, std::string* out, std::string* err) {
    std::ostringstream o, e;
    const int status = kh::pzxtool::Run(args, o, e);
    *out = o.str();
    *err = e.str();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kh::fuzz::WorkInScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pzx = kh::pzx;
    const pzx::Header header = pzx::ReadHeader({data, size});
    if (header.Usable() && header.Pixels() > kMaxPixels) return 0;
    kh::fuzz::WriteFile("in.pzx", {data, size});

    std::string out, err;
    const int info = Run({"info", "in.pzx"}, &out, &err);
    FUZZ_CHECK(info == (header.Usable() ? 0 : kh::pzxtool::kFailed));
    if (info != 0) {
        FUZZ_CHECK(err.starts_with("pzx: in.pzx: ") && err.find('\n') == err.size() - 1);
        FUZZ_CHECK(out.empty());
        return 0;
    }
    FUZZ_CHECK(out.starts_with("width " + std::to_string(header.width) + "\nheight " +
                               std::to_string(header.height) + "\n"));

    FUZZ_CHECK(Run({"decode", "in.pzx", "out.png"}, &out, &err) == 0);
    const pzx::Decoded d = pzx::DecodeFile({data, size});
    const kh::png::ReadResult png = kh::png::ReadIndexed("out.png", kMaxPixels);
    FUZZ_CHECK(png.error.empty());
    FUZZ_CHECK(png.image.pixels == d.pixels);
    FUZZ_CHECK(std::equal(d.palette.begin(), d.palette.end(), png.image.palette.begin()));
    // A warning only for what is not clean, on one line.
    FUZZ_CHECK(err.empty() == d.Clean());

    FUZZ_CHECK(Run({"encode", "out.png", "back.pzx"}, &out, &err) == 0);
    const std::string back = kh::fuzz::ReadFile("back.pzx");
    const pzx::Decoded e =
        pzx::DecodeFile({reinterpret_cast<const std::uint8_t*>(back.data()), back.size()});
    FUZZ_CHECK(e.Clean() && e.pixels == d.pixels && e.palette == d.palette);
    return 0;
}
