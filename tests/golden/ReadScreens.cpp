// Plays a key script headless, as the game's headless run does, and writes the screen the
// player saw at every key read: for each read one byte with the number of rows, then the
// cells, 160 bytes a row. The golden runs hold each of them against the model.
//
//   read_screens KEYS OUT [LANG]   (in a directory with the picture files; status as the
//                                   game's; Finnish unless LANG says otherwise)
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/random.h"
#include "console/ConsoleEngine.h"
#include "console/Language.h"
#include "frontends/headless/HeadlessFrontend.h"
#include "frontends/keyscript/KeyScript.h"
#include "game/EarlyEnd.h"
#include "scores/ScoreTable.h"

namespace {

class ScreensAtReads final : public kh::Frontend {
  public:
    ScreensAtReads(kh::Frontend& inner, std::FILE* out) : inner_(inner), out_(out) {}
    void Show(const kh::ScreenView& view) override {
        view_ = view;
        inner_.Show(view);
    }
    bool KeyWaiting() override { return inner_.KeyWaiting(); }
    std::uint8_t TakeKey() override {
        const auto rows = static_cast<std::uint8_t>(view_.rows);
        std::fputc(rows, out_);
        std::fwrite(view_.cells, 1, static_cast<std::size_t>(rows) * kh::kRowBytes, out_);
        return inner_.TakeKey();
    }
    void Wait(int ms) override { inner_.Wait(ms); }

  private:
    kh::Frontend& inner_;
    std::FILE* out_;
    kh::ScreenView view_{};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: read_screens KEYS OUT [LANG]\n");
        return 2;
    }
    if (!kh::SetLanguage(argc == 4 ? argv[3] : "fi")) {
        std::fprintf(stderr, "read_screens: no language '%s'\n", argv[3]);
        return 2;
    }
    const kh::KeyScriptResult parsed = kh::ReadKeyScript(argv[1]);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "read_screens: %s\n", parsed.error.c_str());
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 2;
    }
    if (parsed.script.seed) kh::FixSeed(*parsed.script.seed);
    if (parsed.script.scores) kh::PresetScores(*parsed.script.scores);
    kh::headless::HeadlessFrontend headless(parsed.script);
    ScreensAtReads dump(headless, out);
    kh::AttachFrontend(&dump);
    const int status = kh::PlayProgram();
    kh::AttachFrontend(nullptr);
    return std::fclose(out) == 0 ? status : 2;
}
