// The text pager on any file: it stops for a key exactly where a plain count of line ends and
// page bytes says, leaves the colour at 15, and a file with CR LF line ends shows the same
// screens at the same prompts as the same file with LF alone.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "console/ShowTextFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Has a key whenever one is asked for, and keeps the screen as it stood at each.
class AlwaysAKey final : public kh::Frontend {
  public:
    void Show(const kh::ScreenView& view) override {
        last_.assign(view.cells, view.cells + view.rows * kh::kRowBytes);
    }
    bool KeyWaiting() override { return true; }
    std::uint8_t TakeKey() override {
        atKeys.push_back(last_);
        return 'x';
    }
    void Wait(int) override {}
    std::vector<std::vector<std::uint8_t>> atKeys;

  private:
    std::vector<std::uint8_t> last_;
};

// The prompts by the rule: a page ends at its 24th line end or at 65,536 bytes read.
FUZZ_MODEL std::size_t Prompts(std::span<const std::uint8_t> text) {
    std::size_t prompts = 0;
    int lines = 0;
    long bytes = 0;
    for (const std::uint8_t c : text) {
        if (c == 26) break;
        ++bytes;
        if (c == '\n' && ++lines == 24) {
            ++prompts;
            lines = 0;
            bytes = 0;
        }
        if (bytes >= 65536) {
            ++prompts;
            lines = 0;
            bytes = 0;
        }
    }
    return prompts;
}

AlwaysAKey Show(std::span<const std::uint8_t> text) {
    kh::fuzz::WriteFile("KHUMA.DOC", text);
    AlwaysAKey frontend;
    kh::AttachFrontend(&frontend);
    kh::ResetConsole();
    kh::textmode(kh::C80);
    kh::ShowTextFile("KHUMA.DOC");
    kh::ShowScreen();
    frontend.atKeys.push_back({kh::ruutu, kh::ruutu + 25 * kh::kRowBytes});
    kh::text_info ti;
    kh::gettextinfo(&ti);
    FUZZ_CHECK(ti.attribute == 15);
    kh::AttachFrontend(nullptr);
    return frontend;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kh::fuzz::WorkInScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> text(data, size);
    const AlwaysAKey lf = Show(text);
    FUZZ_CHECK(lf.atKeys.size() == Prompts(text) + 1);

    // Far below the page bound the carriage returns only take bytes.
    if (size > 16384) return 0;
    std::vector<std::uint8_t> crlf;
    for (const std::uint8_t c : text) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    const AlwaysAKey both = Show(crlf);
    FUZZ_CHECK(both.atKeys == lf.atKeys);
    return 0;
}
