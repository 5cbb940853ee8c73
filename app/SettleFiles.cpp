/*
 * Gathers what the file lookup needs from the environment, then acts on its result: makes the
 * score folder, sets the score file and moves the process into the data folder. Between the two
 * calls the caller runs the lookup itself. The option paths are rewritten on the way, so a copy of
 * the Options taken earlier may hold paths that no longer resolve.
 */
#include "app/SettleFiles.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/WindowProgram.h"
#include "picture/BitMap.h"
#include "scores/ScoreTable.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

constexpr int kNoFilesStatus = 1;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string AccountHome() {
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

// Each folder of the path that is missing is made readable by the owner alone, as the base
// directory rules ask of the player's data folders. Returns why it failed, or nothing.
std::string MakePrivateFolder(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // An existing part is no error, so /home/a/.local tries /, /home and /home/a first and
        // makes only what is lacking. mkdir reports EEXIST for a plain file too, hence the
        // directory test after the loop.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make " + partial.string() + ": " + std::strerror(errno);
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a directory";
    return {};
}

}  // namespace

LookupInput LookupFromEnvironment(const Options& o) {
    LookupInput in;
    std::error_code ec;
    in.currentDir = fs::current_path(ec).string();
    if (ec) in.currentDir = ".";
    in.installedDir = InstalledDataDir(LauncherPath());
    in.dataDirOption = o.dataDir;
    in.scoresOption = o.scores;
    in.xdgDataHome = Env("XDG_DATA_HOME");
    in.home = Env("HOME");
    // An unset HOME and an empty one look alike here; both fall back to the account's entry.
    if (in.home.empty()) in.home = AccountHome();
    return in;
}

int SettleRunFiles(const RunFiles& files, Options& o) {
    if (!files.error.empty()) {
        if (!files.missingPicture.empty()) SayPictureMissing(files.missingPicture.c_str());
        std::fprintf(stderr, "kasettihuma: %s\n", files.error.c_str());
        return kNoFilesStatus;
    }
    if (!files.scoreFolder.empty()) {
        if (const std::string why = MakePrivateFolder(files.scoreFolder); !why.empty()) {
            std::fprintf(stderr, "kasettihuma: no folder for the score list: %s\n", why.c_str());
            return kNoFilesStatus;
        }
    }
    SetScoreFile(files.scoreFile);
    // The run stays where it is, so relative paths still hold.
    if (files.dataInCurrentDir) return 0;
    std::error_code ec;
    // Has to precede chdir, since absolute resolves against the current directory: from /home/a,
    // run.keys becomes /home/a/run.keys.
    for (std::string* path : {&o.keys, &o.screen, &o.cells, &o.png, &o.record, &o.replay}) {
        if (path->empty()) continue;
        const fs::path absolute = fs::absolute(*path, ec);
        if (!ec) *path = absolute.string();
    }
    if (chdir(files.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "kasettihuma: cannot enter %s: %s\n", files.dataDir.c_str(),
                     std::strerror(errno));
        return kNoFilesStatus;
    }
    return 0;
}

}  // namespace kh
