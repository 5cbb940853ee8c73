#include "scores/ScoreTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "console/TextConsole.h"

namespace kh {

ScoreState scoreState;

namespace {

// The start-up may point the list elsewhere; the old game kept it here.
std::string& fileName = scoreState.fileName;
constexpr std::size_t kRecordBytes = sizeof(Name);
constexpr std::size_t kTableBytes = sizeof(names);
static_assert(kTableBytes == 240);
// The file is the memory image, money least significant byte first.
static_assert(std::endian::native == std::endian::little);

// A run cut short before the list was read (a signal, a closed window during the offers)
// holds an empty table; saving it would wipe the file.
bool& loaded = scoreState.loaded;

// A directory opens for reading here, but it is no score file; treat it as one that is not
// there at all.
std::FILE* OpenForReading() {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return nullptr;
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// The old save opened the file for writing in place; whatever that refused is refused here
// too, without touching the file: a read-only file, a directory of that name. A file that is
// not there yet is fine.
bool OldFileWritable(mode_t* mode, bool* exists) {
    const int fd = open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        *exists = false;
        return errno == ENOENT;
    }
    struct stat st {};
    const bool ok = fstat(fd, &st) == 0;
    close(fd);
    *exists = true;
    *mode = st.st_mode & 07777;
    return ok;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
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
// directory without write permission): better than losing the run's results.
bool WriteInPlace(const std::filesystem::path& target) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (const Name& record : names) {
        ok = ok && WriteAll(fd, reinterpret_cast<const unsigned char*>(&record), kRecordBytes);
    }
    ok = ok && ftruncate(fd, static_cast<off_t>(sizeof names)) == 0 && fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

// Writes the table beside the old file and renames it over, so that the old list stays whole
// until the new one is safely on disk.
bool ReplaceFile() {
    mode_t mode = 0;
    bool exists = false;
    if (!OldFileWritable(&mode, &exists)) return false;
    if (!exists) mode = NewFileMode();

    const std::filesystem::path target = Target();
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return exists && WriteInPlace(target);
    bool ok = fchmod(fd, mode) == 0;
    for (const Name& record : names) {
        ok = ok && WriteAll(fd, reinterpret_cast<const unsigned char*>(&record), kRecordBytes);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory; failing that costs nothing now.
    const std::filesystem::path parent = target.parent_path();
    const int dir = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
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
    std::FILE* f = OpenForReading();
    if (!f) {
        for (Name& record : names) {
            std::strcpy(record.nimi, " - Ei Yksikään -"_cp);
            record.money = 0;
        }
        return;
    }
    // Record by record: a short file fills what it holds and leaves the rest as it was.
    for (Name& record : names) {
        [[maybe_unused]] const std::size_t got = std::fread(&record, 1, kRecordBytes, f);
    }
    std::fclose(f);
}

void SaveScores() {
    if (!loaded) return;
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
