// The score file: any bytes loaded, saved, shown (for half the inputs), a result tested and
// inserted, saved again.
// A loaded table saves to the bytes it was loaded from, zero-padded to 240; an insertion
// lands where the rule puts it and moves only what lies below; the file always ends as the
// memory image of the table.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleEngine.h"
#include "console/OldConsole.h"
#include "fuzz/FuzzSupport.h"
#include "picture/BitMap.h"
#include "picture/PictureState.h"
#include "picture/PzxCodec.h"
#include "scores/ScoreScreen.h"
#include "scores/ScoreTable.h"

namespace {

// The save's failure line would start the screen.
bool SaveFailed() {
    constexpr char kStart[] = "Ei onnistunu";
    for (std::size_t i = 0; i + 1 < sizeof kStart; ++i)
        if (kh::ruutu[2 * i] != static_cast<std::uint8_t>(kStart[i])) return false;
    return true;
}

std::string TableBytes() {
    return {reinterpret_cast<const char*>(kh::names), sizeof kh::names};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kh::fuzz::WorkInScratchDirectory();
    // The score screen draws its background from the main sheet.
    std::vector<std::uint8_t> pixels(320 * 200);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    kh::fuzz::WriteFile("GFX.PZX", kh::pzx::EncodePzx(320, 200, pixels, kh::pzx::Palette{}));
    kh::kuv = std::make_unique<kh::BitMap>("GFX.PZX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kh;
    FuzzedDataProvider in(data, size);
    const bool noFile = in.ConsumeBool();
    // The screen costs more than the rest of the run; it is drawn for half the inputs.
    const bool show = in.ConsumeBool();
    const auto money = in.ConsumeIntegral<std::int32_t>();
    const bool aborted = in.ConsumeBool();
    const std::string name = in.ConsumeRandomLengthString(19);
    const std::vector<std::uint8_t> file = in.ConsumeRemainingBytes<std::uint8_t>();

    ResetConsole();
    textmode(C80);
    std::memset(names, 0, sizeof names);
    if (noFile) {
        std::remove("SCORES.DAT");
    } else {
        fuzz::WriteFile("SCORES.DAT", file);
    }
    LoadScores();
    std::string want(240, '\0');
    if (noFile) {
        for (Name& n : names)
            FUZZ_CHECK(n.money == 0 && std::strcmp(n.nimi, " - Ei Yksik\x84\x84n -") == 0);
        want = TableBytes();
    } else {
        if (!file.empty())
            std::memcpy(want.data(), file.data(), std::min<std::size_t>(file.size(), 240));
    }
    FUZZ_CHECK(TableBytes() == want);
    SaveScores();
    FUZZ_CHECK(fuzz::ReadFile("SCORES.DAT") == want);
    FUZZ_CHECK(!SaveFailed());

    if (show) {
        textmode(C4350);
        TopScore();
        text_info ti;
        gettextinfo(&ti);
        FUZZ_CHECK(ti.curx == 1 && ti.cury == 50 && ti.attribute == 15);
    }

    const bool qualifies = Qualifies(money, aborted);
    FUZZ_CHECK(qualifies == (!aborted && money > names[9].money));
    if (qualifies) {
        Name before[10];
        std::memcpy(before, names, sizeof names);
        InsertScore(name.c_str(), money);
        int at = 0;
        while (at < 10 && std::memcmp(&names[at], &before[at], sizeof(Name)) == 0) ++at;
        if (at == 10) {
            // Only a new entry equal to the old one it replaced leaves no trace.
            at = 9;
            while (at > 0 && before[at - 1].money < money) --at;
        }
        FUZZ_CHECK(names[at].money == money);
        FUZZ_CHECK(std::strcmp(names[at].nimi, name.c_str()) == 0);
        // Everything from there down to the old ninth was below the new money and moved one.
        for (int j = at; j < 9; ++j) {
            FUZZ_CHECK(before[j].money < money);
            FUZZ_CHECK(std::memcmp(&names[j + 1], &before[j], sizeof(Name)) == 0);
        }
        FUZZ_CHECK(at == 0 || before[at - 1].money >= money);
        for (int j = 0; j < at; ++j)
            FUZZ_CHECK(std::memcmp(&names[j], &before[j], sizeof(Name)) == 0);
        // The bytes of the field after the terminator are the old ones.
        const std::size_t end = std::strlen(name.c_str()) + 1;
        FUZZ_CHECK(std::memcmp(names[at].nimi + end, before[at].nimi + end, 20 - end) == 0);

        ResetConsole();
        textmode(C80);
        SaveScores();
        FUZZ_CHECK(fuzz::ReadFile("SCORES.DAT") == TableBytes());
        FUZZ_CHECK(!SaveFailed());
    }
    return 0;
}
