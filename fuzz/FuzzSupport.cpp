/*
 * Gives fuzz targets a way to fail and a directory to work in. WorkInScratchDirectory makes that
 * directory current, so relative names given to WriteFile and ReadFile afterwards land there. Its
 * path is kept for the exit handler, which Failed bypasses by aborting, so a fault leaves the
 * directory behind.
 */
#include "fuzz/FuzzSupport.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kh::fuzz {
namespace {

std::filesystem::path scratch;

void RemoveScratch() {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
}

}  // namespace

void Failed(const char* what, const char* file, int line) {
    // Where the sanitizers report, which stays when the fuzzer closes the target's stderr.
    char summary[1024];
    std::snprintf(summary, sizeof summary, "property broken at %s:%d: %s", file, line, what);
    __sanitizer_report_error_summary(summary);
    std::abort();
}

void WorkInScratchDirectory() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    if (!base) base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    // A run of fuzz.sh names its directories, so that it can remove those a fault left.
    const char* run = std::getenv("KH_FUZZ_RUN");
    std::string pattern =
        std::string(base) + "/kh-fuzz-" + (run ? std::string(run) + "-" : "") + "XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) Failed("a scratch directory can be made", __FILE__, __LINE__);
    scratch = pattern;
    std::filesystem::current_path(scratch);
    std::atexit(RemoveScratch);
}

void WriteFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that shows only then still reaches the check below.
    out.close();
    FUZZ_CHECK(out.good());
}

// A file that can't be opened reads as an empty string, without an error.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kh::fuzz
