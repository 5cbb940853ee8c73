/*
 * Turns a write into a rename: ReplaceWithBytes sweeps leftovers, fills and syncs a locked
 * temporary in the target's own folder, and renames it into place. The lock on the temporary ties
 * writer and sweep together: the sweep deletes only files whose lock it gets at once, and the
 * writer checks after locking that its file still has a name. Links are to be resolved with
 * LinkTarget first, because a link standing at the target makes the replace fail. Nothing here
 * takes FolderLock itself; the caller holds it around its read and replace.
 */
#include "common/SafeReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kh {
namespace {

namespace fs = std::filesystem;

// A temporary is ".<base>" + kMark + six characters mkstemp picks.
constexpr const char* kMark = ".kasettihuma-save-";
// Must equal the number of X's in TemporaryPattern, or the sweep no longer knows our names.
constexpr std::size_t kRandomChars = 6;

// Stays in the target's folder because a rename cannot cross file systems. A target without a
// folder gives a bare name in the current one.
std::string TemporaryPattern(const fs::path& target) {
    const fs::path parent = target.parent_path();
    const std::string name = "." + target.filename().string() + kMark + "XXXXXX";
    return (parent.empty() ? fs::path(name) : parent / name).string();
}

// A temporary locked against the clean-up of another run until it is renamed; -1 when none
// can be made.
int MakeTemporary(const fs::path& target, std::string* name) {
    for (int tries = 0; tries < 3; ++tries) {
        *name = TemporaryPattern(target);
        // mkstemp writes the chosen name over the X's, which is why each try builds the pattern
        // anew.
        const int fd = mkstemp(name->data());
        if (fd < 0) return -1;
        struct stat st {};
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0) {
            // The clean-up calls may overwrite errno, which the caller reads for the reason.
            const int why = errno;
            unlink(name->c_str());
            close(fd);
            errno = why;
            return -1;
        }
        if (st.st_nlink > 0) return fd;
        // Another run took it for a stale one before the lock came.
        close(fd);
    }
    return -1;
}

void SyncFolder(const fs::path& target) {
    const fs::path parent = target.parent_path();
    const int dir = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
}

}  // namespace

// Follows links at the last part of the path only. A relative link counts from the folder it lies
// in: save/scores pointing to ../real gives save/../real. The limit of 40 hops ends a circle of
// links, and a failed read returns the path reached so far.
fs::path LinkTarget(const fs::path& path) {
    fs::path at = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

// The umask can be read only by setting it, so the second call puts it back. A mask of 022 gives
// 0644.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const void* bytes, std::size_t count) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t n = write(fd, at, count);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so one is supplied for the caller.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        at += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// The length must match exactly: for the base scores the head has 25 characters, so an entry must
// have 31.
bool IsOurTemporary(const std::string& entry, const std::string& base) {
    const std::string head = "." + base + kMark;
    if (entry.size() != head.size() + kRandomChars || !entry.starts_with(head)) return false;
    for (std::size_t i = head.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

void RemoveStaleTemporaries(const fs::path& target) {
    const fs::path parent = target.parent_path();
    const std::string base = target.filename().string();
    DIR* dir = opendir(parent.empty() ? "." : parent.c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        if (!IsOurTemporary(e->d_name, base)) continue;
        // Without O_NONBLOCK a FIFO under such a name would hang the open; O_NOFOLLOW refuses a
        // link.
        const int fd = openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        // The order matters: the name is compared with the open file only once the lock is held.
        // Before that, a live replace could have renamed its temporary away, and the unlink would
        // hit whatever bears the name now.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            unlinkat(dirFd, e->d_name, 0);
        }
        close(fd);
    }
    closedir(dir);
}

ReplaceResult ReplaceWithBytes(const fs::path& target, const void* bytes, std::size_t count,
                               mode_t mode) {
    RemoveStaleTemporaries(target);
    std::string temporary;
    const int fd = MakeTemporary(target, &temporary);
    if (fd < 0) return ReplaceResult::NoTemporary;
    // mkstemp makes the file for its owner alone, so the wanted mode is set here, unaffected by
    // the umask. The sync comes before the rename, so that the name never leads to bytes that have
    // not reached the disk.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes, count) && fsync(fd) == 0;
    // The lock stays on a copy of the descriptor until the rename, so that the close, which
    // may report a late write error, comes before the new file takes the old one's place.
    const int hold = ok ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    // The close stands first so that it runs even after a failure. The lock survives it, since a
    // duplicated descriptor shares the lock.
    ok = close(fd) == 0 && ok && hold >= 0;
    // Whatever came to stand at the name meanwhile, only a file is replaced.
    struct stat now {};
    // A missing target is fine, as on a first save; any other lstat error stops the replace.
    ok = ok && (lstat(target.c_str(), &now) != 0 ? errno == ENOENT : S_ISREG(now.st_mode));
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    if (hold >= 0) close(hold);
    if (!ok) return ReplaceResult::Failed;
    // The rename reaches the disk with the directory; failing that costs nothing now.
    SyncFolder(target);
    return ReplaceResult::Replaced;
}

// Tries each prefix in turn, so a/b/c makes a, a/b and a/b/c. Folders already there keep their
// permissions.
std::string MakePrivateFolder(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make " + partial.string() + ": " + std::strerror(errno);
    }
    std::error_code ec;
    // EEXIST also comes when a plain file has the name, so the result is checked.
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a directory";
    return {};
}

// Tries first and sleeps after, so a `waitMs` of 0 still makes one try, and 20 makes three with
// two sleeps between.
FolderLock::FolderLock(const fs::path& folder, int waitMs) {
    fd_ = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    constexpr int kStepMs = 10;
    for (int waited = 0;; waited += kStepMs) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        // Only a lock held elsewhere or an interruption is worth another try.
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (waited >= waitMs) return;
        const timespec step{0, kStepMs * 1000L * 1000L};
        nanosleep(&step, nullptr);
    }
}

FolderLock::~FolderLock() {
    // Closing the descriptor lets the lock go.
    if (fd_ >= 0) close(fd_);
}

}  // namespace kh
