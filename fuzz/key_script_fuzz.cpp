// Key scripts: an error names its line and quotes little; a good script written back in the
// plainest items parses to the same keys, and the headless clock delivers them in order at
// the times their waits add up to.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ProgramExit.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Plain(const kh::KeyScript& script) {
    std::string text;
    if (script.seed) text += "seed " + std::to_string(*script.seed) + "\n";
    for (const kh::ScriptKey& k : script.keys) {
        for (std::uint32_t left = k.waitMs; left > 0;) {
            const std::uint32_t step = left > 86400000u ? 86400000u : left;
            text += "wait " + std::to_string(step) + "\n";
            left -= step;
        }
        text += k.stop ? std::string("stop\n") : "key " + std::to_string(k.code) + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kh::KeyScriptResult r = kh::ParseKeyScript(text);
    if (!r.error.empty()) {
        FUZZ_CHECK(r.error.starts_with("line "));
        std::size_t lines = 1;
        for (const char c : text) lines += c == '\n';
        FUZZ_CHECK(std::stoul(r.error.substr(5)) <= lines);
        // A short quote of the line at most: the longest message with its line number and a
        // quote of 40 bytes, each shown as up to four characters (\xFF), stays well under this.
        FUZZ_CHECK(r.error.size() <= 320);
        return 0;
    }
    const kh::KeyScriptResult again = kh::ParseKeyScript(Plain(r.script));
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(again.script.seed == r.script.seed);
    FUZZ_CHECK(again.script.keys.size() == r.script.keys.size());
    for (std::size_t i = 0; i < r.script.keys.size(); ++i) {
        FUZZ_CHECK(again.script.keys[i].code == r.script.keys[i].code);
        FUZZ_CHECK(again.script.keys[i].waitMs == r.script.keys[i].waitMs);
        FUZZ_CHECK(again.script.keys[i].stop == r.script.keys[i].stop);
    }

    kh::headless::HeadlessFrontend frontend(r.script);
    std::uint64_t clock = 0;
    std::size_t next = 0;
    try {
        for (;;) {
            const std::uint8_t code = frontend.TakeKey();
            FUZZ_CHECK(next < r.script.keys.size() && !r.script.keys[next].stop);
            FUZZ_CHECK(code == r.script.keys[next].code);
            clock += r.script.keys[next].waitMs;
            FUZZ_CHECK(frontend.Now() == clock);
            ++next;
        }
    } catch (const kh::ProgramExit& e) {
        FUZZ_CHECK(e.status == kh::headless::kOutOfKeysStatus);
        FUZZ_CHECK(next == r.script.keys.size() || r.script.keys[next].stop);
    }
    return 0;
}
