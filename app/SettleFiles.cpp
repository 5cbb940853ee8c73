/*
 * Collects where the run may look for its files, and later moves the process to where the game
 * will read them. LookupFromEnvironment only gathers folders and options; SettleRunFiles takes the
 * located files and the finished setup, and either reports why the run stops or changes the
 * working directory. The current folder has to be noted before that change.
 */
#include "app/SettleFiles.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/WindowProgram.h"
#include "picture/BitMap.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

constexpr int kNoFilesStatus = 1;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? value : "";
}

// An account whose home is the root folder has no home of its own to write into.
std::string AccountHome() {
    const passwd* account = getpwuid(getuid());
    if (!account || !account->pw_dir || std::strcmp(account->pw_dir, "/") == 0) return {};
    return account->pw_dir;
}

}  // namespace

LookupInput LookupFromEnvironment(const Options& o) {
    LookupInput in;
    std::error_code ec;
    in.currentDir = fs::current_path(ec).string();
    // The error code keeps a lost current folder from throwing; the run goes on with a relative
    // one.
    if (ec) in.currentDir = std::string(".");
    in.installedDir = InstalledDataDir(LauncherPath());
    in.dataDirOption = o.dataDir;
    in.scoresOption = o.scores;
    in.xdgDataHome = Env("XDG_DATA_HOME");
    in.home = Env("HOME");
    if (in.home.empty()) in.home = AccountHome();
    return in;
}

int SettleRunFiles(const RunFiles& files, const RunSetup& setup) {
    if (!files.error.empty()) {
        if (!files.missingPicture.empty()) SayPictureMissing(files.missingPicture.c_str());
        std::fprintf(stderr, "kasettihuma: %s\n", files.error.c_str());
        return kNoFilesStatus;
    }
    if (!setup.dataDir.empty() && chdir(setup.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "kasettihuma: cannot enter %s: %s\n", setup.dataDir.c_str(),
                     std::strerror(errno));
        return kNoFilesStatus;
    }
    return 0;
}

}  // namespace kh
