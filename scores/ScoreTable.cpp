#include "scores/ScoreTable.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/TextConsole.h"

namespace kh {

ScoreState scoreState;

namespace {

// The start-up may point the list elsewhere; the old game kept it here.
std::string& fileName = scoreState.fileName;
constexpr std::size_t kTableBytes = sizeof(names);
static_assert(kTableBytes == 240);
// The file is the memory image, money least significant byte first.
static_assert(std::endian::native == std::endian::little);

// A run cut short before the list was read (a signal, a closed window during the offers)
// holds an empty table; saving it would wipe the file.
bool& loaded = scoreState.loaded;
bool& unreadable = scoreState.unreadable;
bool& saving = scoreState.saving;
std::optional<ScoreFileImage>& preset = scoreState.preset;

// What may stand at the file's name. A device is read and written as the old program did
// (a link to /dev/null throws the results away) but never replaced; anything else that is
// no regular file (a FIFO, a socket, a directory) is left alone.
enum class Kind { Missing, Regular, Device, Refused };

Kind KindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    if (S_ISCHR(st.st_mode)) return Kind::Device;
    return Kind::Refused;
}

// O_NONBLOCK: a FIFO would hold the open, and its reads, forever.
int OpenExisting(int flags, Kind* kind, struct stat* st) {
    const int fd = open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *kind = errno == ENOENT ? Kind::Missing : Kind::Refused;
        return -1;
    }
    *kind = fstat(fd, st) == 0 ? KindOf(*st) : Kind::Refused;
    return fd;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

const unsigned char* TableImage() {
    return reinterpret_cast<const unsigned char*>(names);
}

// Where the table goes: through symbolic links to the file they name, as a write in place
// would have gone, also when that file does not exist yet.
std::filesystem::path Target() {
    std::filesystem::path path = fileName;
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// The old way, for a file that can be written where no new file can be made beside it (a
// directory without write permission): better than losing the run's results. The bytes it
// overwrites are read first and put back if the write fails part way.
bool WriteInPlace(const std::filesystem::path& target) {
    const int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    unsigned char old[kTableBytes];
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const auto keep = static_cast<std::size_t>(
        std::min<off_t>(ok ? st.st_size : 0, static_cast<off_t>(kTableBytes)));
    ok = ok && pread(fd, old, keep, 0) == static_cast<ssize_t>(keep);
    if (!ok) {
        close(fd);
        return false;
    }
    // Bytes past the table are never read; the old save emptied the file before writing.
    if (WriteAll(fd, TableImage(), kTableBytes) &&
        (st.st_size <= static_cast<off_t>(kTableBytes) ||
         ftruncate(fd, static_cast<off_t>(kTableBytes)) == 0) &&
        fsync(fd) == 0) {
        return close(fd) == 0;
    }
    if (lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old, keep) && ftruncate(fd, st.st_size) == 0)
        fsync(fd);
    close(fd);
    return false;
}

// A temporary "<name>.XXXXXX" as mkstemp makes them.
bool IsOurTemporary(std::string_view entry, std::string_view base) {
    if (entry.size() != base.size() + 7 || !entry.starts_with(base) || entry[base.size()] != '.')
        return false;
    for (const char c : entry.substr(base.size() + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A save holds a lock on its temporary until the rename; one that nobody holds was left by
// a save that was killed, and nothing will ever rename it.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    const std::string base = target.filename().string();
    DIR* dir = opendir(parent.empty() ? "." : parent.c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        if (!IsOurTemporary(e->d_name, base)) continue;
        const int fd = openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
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

// A temporary beside the target, locked against the clean-up of another run; -1 when none
// can be made.
int MakeTemporary(const std::filesystem::path& target, std::string* name) {
    for (int tries = 0; tries < 3; ++tries) {
        *name = target.string() + ".XXXXXX";
        const int fd = mkstemp(name->data());
        if (fd < 0) return -1;
        struct stat st {};
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0) {
            unlink(name->c_str());
            close(fd);
            return -1;
        }
        if (st.st_nlink > 0) return fd;
        // Another run took it for a stale one before the lock came.
        close(fd);
    }
    return -1;
}

bool WriteDevice(int fd) {
    const bool ok = WriteAll(fd, TableImage(), kTableBytes);
    return close(fd) == 0 && ok;
}

// Writes the table beside the old file and renames it over, so that the old list stays whole
// until the new one is safely on disk.
bool ReplaceFile() {
    if (unreadable) return false;
    // The old save opened the file for writing in place; whatever that refused is refused
    // here too, without touching the file: a read-only file, a directory of that name. A
    // file that is not there yet is fine.
    Kind kind = Kind::Missing;
    struct stat st {};
    const int old = OpenExisting(O_WRONLY, &kind, &st);
    if (kind == Kind::Device) return WriteDevice(old);
    if (old >= 0) close(old);
    if (kind == Kind::Refused) return false;
    const bool exists = kind == Kind::Regular;
    const mode_t mode = exists ? st.st_mode & 07777 : NewFileMode();

    const std::filesystem::path target = Target();
    RemoveStaleTemporaries(target);
    std::string temporary;
    const int fd = MakeTemporary(target, &temporary);
    if (fd < 0) return exists && WriteInPlace(target);
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, TableImage(), kTableBytes) && fsync(fd) == 0;
    // Whatever came to stand at the name meanwhile, only a file is replaced.
    struct stat now {};
    ok = ok && (lstat(target.c_str(), &now) != 0 ? errno == ENOENT : S_ISREG(now.st_mode));
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    // Closed after the rename: the lock keeps the temporary from a clean-up until then.
    ok = close(fd) == 0 && ok;
    if (!ok) return false;
    // The rename itself reaches the disk with the directory; failing that costs nothing now.
    const std::filesystem::path parent = target.parent_path();
    const int dir = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

void ReadScores() {
    Kind kind = Kind::Missing;
    struct stat st {};
    const int fd = OpenExisting(O_RDONLY, &kind, &st);
    unreadable = kind == Kind::Refused;
    if (kind != Kind::Regular && kind != Kind::Device) {
        if (fd >= 0) close(fd);
        for (Name& record : names) {
            std::strcpy(record.nimi, kDefaultName);
            record.money = 0;
        }
        return;
    }
    // In file order for as long as the file lasts: a record the file ends inside keeps the
    // bytes that came, and the rest of the table what it held.
    auto* table = reinterpret_cast<unsigned char*>(names);
    std::size_t got = 0;
    while (got < kTableBytes) {
        const ssize_t n = read(fd, table + got, kTableBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
}

}  // namespace

void SetScoreFile(std::string path) {
    fileName = std::move(path);
}

const std::string& ScoreFile() {
    return fileName;
}

void LoadScores() {
    loaded = true;
    ReadScores();
    if (preset) {
        std::memcpy(names, preset->data(), kTableBytes);
        preset.reset();
    }
}

ScoreFileImage PeekScores() {
    Name kept[10];
    std::memcpy(kept, names, kTableBytes);
    const bool keptUnreadable = unreadable;
    ReadScores();
    ScoreFileImage image{};
    std::memcpy(image.data(), names, kTableBytes);
    std::memcpy(names, kept, kTableBytes);
    unreadable = keptUnreadable;
    return image;
}

void PresetScores(const ScoreFileImage& image) {
    preset = image;
}

void NeverSaveScores() {
    saving = false;
}

void SaveScores() {
    if (!loaded || !saving) return;
    if (!ReplaceFile()) cprintf("Ei onnistunu topscorejen päivitys!\n\r");
}

bool Qualifies(std::int32_t money, bool aborted) {
    return !aborted && money > names[9].money;
}

void InsertScore(const char* name, std::int32_t money) {
    int sija = 9;
    while (sija > 0 && names[sija - 1].money < money) --sija;
    for (int j = 9; j > sija; --j) names[j] = names[j - 1];
    // As typed, terminator included; the bytes after it stay as the field held them.
    Name& record = names[sija];
    std::size_t k = 0;
    for (; k < sizeof(record.nimi) - 1 && name[k] != '\0'; ++k) record.nimi[k] = name[k];
    record.nimi[k] = '\0';
    record.money = money;
}

}  // namespace kh
