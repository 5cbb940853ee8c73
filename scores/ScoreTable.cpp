#include "scores/ScoreTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/SafeReplace.h"
#include "console/OldConsole.h"

namespace kh {

ScoreState scoreState;

namespace {

// The start-up may point the list elsewhere; the old game kept it here.
std::string& fileName = scoreState.fileName;
constexpr std::size_t kTableBytes = sizeof(names);
static_assert(kTableBytes == kScoreFileBytes);
// The file is the memory image, money least significant byte first.
static_assert(std::endian::native == std::endian::little);
// Another run saving holds the lock for milliseconds; one that holds it longer is stuck, and
// the results of this one matter more than the order of the two.
constexpr int kLockWaitMs = 2000;

// A run cut short before the list was read (a signal, a closed window during the offers)
// holds an empty table; saving it would wipe the file.
bool& loaded = scoreState.loaded;
bool& unreadable = scoreState.unreadable;
bool& saving = scoreState.saving;
std::optional<ScoreFileImage>& preset = scoreState.preset;

ScoreStore store = nullptr;  // the file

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
    if (fileName.empty()) {
        // No place for the list at all (no home folder): as if there were none yet.
        *kind = Kind::Missing;
        return -1;
    }
    const int fd = open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *kind = errno == ENOENT ? Kind::Missing : Kind::Refused;
        return -1;
    }
    *kind = fstat(fd, st) == 0 ? KindOf(*st) : Kind::Refused;
    return fd;
}

// The list as it is now: at most its first 240 bytes, the only ones ever read.
struct ListNow {
    Kind kind = Kind::Missing;
    bool readError = false;  // the file could not be read to its end: not a short file
    std::vector<std::uint8_t> bytes;
};

ListNow ReadList() {
    ListNow list;
    struct stat st {};
    const int fd = OpenExisting(O_RDONLY, &list.kind, &st);
    if (list.kind != Kind::Regular && list.kind != Kind::Device) {
        if (fd >= 0) close(fd);
        return list;
    }
    list.bytes.resize(kTableBytes);
    std::size_t got = 0;
    while (got < kTableBytes) {
        const ssize_t n = read(fd, list.bytes.data() + got, kTableBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) list.readError = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    list.bytes.resize(got);
    close(fd);
    return list;
}

void DefaultTable(Name (&table)[10]) {
    for (Name& record : table) {
        std::strcpy(record.nimi, kDefaultName);
        record.money = 0;
    }
}

// In file order for as long as the list lasts: a record the list ends inside keeps the bytes
// that came, and the rest of the table what it held.
void TakeList(const ListNow& list, Name (&table)[10]) {
    if (list.kind == Kind::Regular || list.kind == Kind::Device) {
        std::memcpy(table, list.bytes.data(), list.bytes.size());
    } else {
        DefaultTable(table);
    }
}

ScoreFileImage ImageOf(const Name (&table)[10]) {
    ScoreFileImage image{};
    std::memcpy(image.data(), table, kTableBytes);
    return image;
}

bool Qualifies(const Name (&table)[10], std::int32_t money, bool aborted) {
    return !aborted && money > table[9].money;
}

void InsertInto(Name (&table)[10], const char* name, std::int32_t money) {
    int sija = 9;
    while (sija > 0 && table[sija - 1].money < money) --sija;
    for (int j = 9; j > sija; --j) table[j] = table[j - 1];
    // As typed, terminator included; the bytes after it stay as the field held them.
    Name& record = table[sija];
    std::size_t k = 0;
    for (; k < sizeof(record.nimi) - 1 && name[k] != '\0'; ++k) record.nimi[k] = name[k];
    record.nimi[k] = '\0';
    record.money = money;
}

// Whether the list is still what this run last read or wrote, so that the table in memory
// is the list with this run's results in it.
bool Unchanged(const std::uint8_t* now, std::size_t size) {
    const auto& kept = scoreState.kept;
    if (!scoreState.fromList || kept.has_value() != (now != nullptr)) return false;
    return !now || std::equal(now, now + size, kept->begin(), kept->end());
}

// The old way, for a file that can be written where no new file can be made beside it (a
// directory without write permission): better than losing the run's results. The bytes it
// overwrites are read first and put back if the write fails part way.
bool WriteInPlace(const std::filesystem::path& target, const ScoreFileImage& image) {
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
    if (WriteAll(fd, image.data(), kTableBytes) &&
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

bool WriteDevice(int fd) {
    scoreState.merging = scoreState.pending.size();
    const ScoreFileImage image = ImageOf(names);
    const bool ok = WriteAll(fd, image.data(), kTableBytes);
    if (close(fd) == 0 && ok) {
        ScoresKept(image);
        return true;
    }
    return false;
}

// Under the folder's lock: reads the list as it is now, puts this run's results into it
// and replaces it, so that the old list stays whole until the new one is safely on disk.
bool SaveToFile(bool atExit) {
    if (unreadable || fileName.empty()) return false;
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

    if (!exists && !scoreState.folder.empty() && !MakePrivateFolder(scoreState.folder).empty())
        return false;
    const std::filesystem::path target = LinkTarget(fileName);
    const FolderLock lock(target.parent_path(), kLockWaitMs);
    if (!lock.Held() && atExit)
        std::fprintf(stderr,
                     "kasettihuma: another run kept the score list locked; saving without the "
                     "lock\n");
    const ListNow now = ReadList();
    if (now.readError || (now.kind != Kind::Regular && now.kind != Kind::Missing)) return false;
    const std::uint8_t* at = now.kind == Kind::Missing ? nullptr : now.bytes.data();
    // A run that added nothing leaves a list that another run changed as that run left it.
    if (scoreState.pending.empty() && !Unchanged(at, now.bytes.size())) return true;
    const ScoreFileImage image = MergeScores(at, now.bytes.size());
    const ReplaceResult result = ReplaceWithBytes(target, image.data(), kTableBytes, mode);
    const bool ok = result == ReplaceResult::Replaced ||
                    (result == ReplaceResult::NoTemporary && exists && WriteInPlace(target, image));
    if (ok) ScoresKept(image);
    return ok;
}

bool Save(bool atExit) {
    if (!loaded || !saving) return true;
    return store ? store() : SaveToFile(atExit);
}

}  // namespace

void SetScoreFile(std::string path) {
    fileName = std::move(path);
}

void SetScoreFolder(std::string folder) {
    scoreState.folder = std::move(folder);
}

const std::string& ScoreFile() {
    return fileName;
}

void SetScoreStore(ScoreStore s) {
    store = s;
}

void LoadScores() {
    loaded = true;
    // What a list read before held, and results inserted into it, say nothing of this one.
    scoreState.kept.reset();
    scoreState.presetShown = false;
    scoreState.pending.clear();
    scoreState.merging = 0;
    // A table given instead of a list that is never saved needs no list at all.
    if (preset && !saving) {
        std::memcpy(names, preset->data(), kTableBytes);
        preset.reset();
        return;
    }
    const ListNow list = ReadList();
    // A list that could not be read whole is one this run never saw whole: it is shown as far
    // as it came and never written over.
    unreadable = list.kind == Kind::Refused || list.readError;
    TakeList(list, names);
    if (list.kind == Kind::Regular || list.kind == Kind::Device) scoreState.kept = list.bytes;
    // A table given instead (a recording's, checked against a named list) stands for the list
    // as it was read, as it always did: unchanged, the list gets that table.
    scoreState.fromList = true;
    if (preset) {
        // ...but only where the list is missing or holds that very table: a list with other
        // results gets this run's results put into it, as a list another run changed does.
        const auto& kept = scoreState.kept;
        scoreState.fromList =
            !kept || std::equal(kept->begin(), kept->end(), preset->begin(), preset->end());
        scoreState.presetShown = true;
        std::memcpy(names, preset->data(), kTableBytes);
        preset.reset();
    }
}

ScoreFileImage PeekScores() {
    Name table[10] = {};
    TakeList(ReadList(), table);
    return ImageOf(table);
}

void PresetScores(const ScoreFileImage& image) {
    preset = image;
}

void NeverSaveScores() {
    saving = false;
}

void SaveScores() {
    if (!Save(true)) cprintf("Ei onnistunu topscorejen päivitys!\n\r");
}

void SaveEnteredScore() {
    Save(false);
}

ScoreFileImage MergeScores(const std::uint8_t* now, std::size_t size) {
    scoreState.merging = scoreState.pending.size();
    if (Unchanged(now, size)) return ImageOf(names);
    Name table[10] = {};
    ListNow list;
    if (now) {
        list.kind = Kind::Regular;
        list.bytes.assign(now, now + std::min(size, kTableBytes));
    }
    TakeList(list, table);
    for (const Name& result : scoreState.pending)
        if (Qualifies(table, result.money, false)) InsertInto(table, result.nimi, result.money);
    return ImageOf(table);
}

void ScoresKept(const ScoreFileImage& image) {
    auto& pending = scoreState.pending;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                         scoreState.merging, pending.size())));
    scoreState.merging = 0;
    scoreState.kept.emplace(image.begin(), image.end());
    // With results still to keep (a store that finishes later than the game goes on), the
    // table is no longer that list plus them: the next save puts them in again.
    scoreState.fromList = pending.empty() && !scoreState.presetShown;
    if (scoreState.fromList) std::memcpy(names, image.data(), kTableBytes);
}

bool UnsavedScores() {
    return loaded && saving && !scoreState.pending.empty();
}

bool Qualifies(std::int32_t money, bool aborted) {
    return Qualifies(names, money, aborted);
}

void InsertScore(const char* name, std::int32_t money) {
    InsertInto(names, name, money);
    Name result{};
    std::strncpy(result.nimi, name, sizeof result.nimi - 1);
    result.money = money;
    scoreState.pending.push_back(result);
}

}  // namespace kh
