#include "app/DataLocation.h"

#include <filesystem>
#include <system_error>

namespace kh {
namespace {

namespace fs = std::filesystem;

fs::path Absolute(const std::string& path, const std::string& base) {
    const fs::path p = path;
    return (p.is_absolute() ? p : fs::path(base) / p).lexically_normal();
}

// As the game reads them: a regular file, or a link to one.
bool Holds(const fs::path& dir, const char* name) {
    std::error_code ec;
    return fs::is_regular_file(dir / name, ec);
}

// The pictures are what the game cannot start without; the texts it has always done
// without. Empty when both are there.
std::string FirstMissingPicture(const fs::path& dir) {
    for (const char* name : {kDataFiles[0], kDataFiles[1]})
        if (!Holds(dir, name)) return name;
    return {};
}

bool HoldsAll(const fs::path& dir) {
    for (const char* name : kDataFiles)
        if (!Holds(dir, name)) return false;
    return true;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Why `dir` cannot be a folder to read from or write into; empty when it can.
std::string NotAFolder(const fs::path& dir) {
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (st.type() == fs::file_type::not_found) return "no such directory";
    if (ec) return ec.message();
    if (!fs::is_directory(st)) return "not a directory";
    return {};
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

void FindData(const LookupInput& in, RunFiles& r) {
    if (!in.dataDirOption.empty()) {
        const fs::path dir = Absolute(in.dataDirOption, in.currentDir);
        r.lookedIn.push_back({dir.string(), "--data-dir"});
        const std::string head = "--data-dir " + Quoted(in.dataDirOption) + ": ";
        if (const std::string why = NotAFolder(dir); !why.empty()) {
            r.error = head + why;
        } else if (const std::string missing = FirstMissingPicture(dir); !missing.empty()) {
            r.error = head + "no " + missing + " there, so no game data";
        } else {
            r.dataDir = dir.string();
        }
        return;
    }
    const fs::path cwd = in.currentDir;
    const fs::path installed = in.installedDir;
    // Run from inside the installed folder, the current directory is that folder and must be
    // treated as such: nothing may be written there.
    const bool cwdIsInstalled = !installed.empty() && SameFolder(cwd, installed);
    if (!cwdIsInstalled) r.lookedIn.push_back({cwd.string(), "current directory"});
    if (!installed.empty()) r.lookedIn.push_back({installed.string(), "installed data"});

    auto use = [&](const fs::path& dir, bool current) {
        r.dataDir = dir.string();
        r.dataInCurrentDir = current;
    };
    if (!cwdIsInstalled && HoldsAll(cwd)) {
        use(cwd, true);
    } else if (!installed.empty() && FirstMissingPicture(installed).empty()) {
        use(installed, false);
    } else if (!cwdIsInstalled && FirstMissingPicture(cwd).empty()) {
        // The old way with some text missing: the game shows nothing for it, as it always did.
        use(cwd, true);
    } else {
        // The place that holds some of the pictures is the one whose missing file to name.
        const bool installedPartly =
            !installed.empty() && !Holds(cwd, kDataFiles[0]) && Holds(installed, kDataFiles[0]);
        r.missingPicture = FirstMissingPicture(installedPartly ? installed : cwd);
        std::string places;
        for (const Place& p : r.lookedIn)
            places += (places.empty() ? "" : " nor ") + p.path + " (" + p.what + ")";
        r.error = "no game data in " + places +
                  "; give --data-dir DIR, or start the game where its data files are "
                  "(--help tells more)";
    }
}

void FindScores(const LookupInput& in, RunFiles& r) {
    if (!in.scoresOption.empty()) {
        const fs::path file = Absolute(in.scoresOption, in.currentDir);
        const std::string head = "--scores " + Quoted(in.scoresOption) + ": ";
        std::error_code ec;
        if (fs::is_directory(file, ec)) {
            r.error = head + "is a directory";
        } else if (const std::string why = NotAFolder(file.parent_path()); !why.empty()) {
            r.error = head + "its folder " + Quoted(file.parent_path().string()) + ": " + why;
        } else if (!in.installedDir.empty() && SameFolder(file.parent_path(), in.installedDir)) {
            r.error = head + "the installed data folder is never written";
        } else {
            r.scoreFile = file.string();
        }
        return;
    }
    if (r.dataInCurrentDir) {
        r.scoreFile = kScoreFileName;
        return;
    }
    // Relative values are to be ignored, as the base directory rules say.
    fs::path base;
    if (fs::path(in.xdgDataHome).is_absolute()) {
        base = in.xdgDataHome;
    } else if (!in.home.empty()) {
        base = fs::path(in.home) / ".local" / "share";
    } else {
        r.noScores = "no home folder to keep the score list in; give --scores FILE";
        return;
    }
    const fs::path folder = (base / "kasettihuma").lexically_normal();
    r.scoreFolder = folder.string();
    r.scoreFile = (folder / kScoreFileName).string();
}

}  // namespace

RunFiles LocateRunFiles(const LookupInput& in) {
    RunFiles r;
    FindData(in, r);
    if (r.error.empty()) FindScores(in, r);
    return r;
}

std::string InstalledDataDir(const std::string& exe) {
    if (exe.empty()) return {};
    return (fs::path(exe).parent_path() / KH_DATA_FROM_GAMES).lexically_normal().string();
}

}  // namespace kh
