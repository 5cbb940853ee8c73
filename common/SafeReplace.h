#pragma once
// Replacing a file the player keeps so that it is, at every moment, either the old file whole
// or the new one whole: the new bytes go to a temporary of our own beside it, reach the disk,
// and are renamed over it. Also the lock that keeps two runs from replacing it at once.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace kh {

// Where a write through `path` lands: through symbolic links to the file they name, also when
// that file does not exist yet.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

// The permission bits a new file gets under the current umask.
mode_t NewFileMode();

// Writes all `count` bytes, going on after interruptions. False with errno set when a write
// fails or makes no progress.
bool WriteAll(int fd, const void* bytes, std::size_t count);

// Whether `entry` is a name our temporaries for a file called `base` have: hidden, carrying
// the program's name, never a name a player would give a copy.
bool IsOurTemporary(const std::string& entry, const std::string& base);

// Removes the temporaries beside `target` that a replace killed before its rename left: ours
// by name, regular files of this user, held by no live replace.
void RemoveStaleTemporaries(const std::filesystem::path& target);

enum class ReplaceResult {
    Replaced,
    NoTemporary,  // nothing could be made beside the target (errno says why); it is untouched
    Failed,       // a write, a sync, the close or the rename failed; the target is untouched
};

// Writes `bytes` to a temporary beside `target` (a path already through its links) with
// permissions `mode`, and renames it over `target` unless something other than a regular file
// has come to stand there. The directory is synced afterwards.
ReplaceResult ReplaceWithBytes(const std::filesystem::path& target, const void* bytes,
                               std::size_t count, mode_t mode);

// Makes `folder` and each missing folder above it, readable by the owner alone, as the base
// directory rules ask of a player's data folders. Returns why it failed, or nothing.
std::string MakePrivateFolder(const std::filesystem::path& folder);

// An exclusive lock on a folder, held while a file in it is read and replaced: the lock lives
// on the folder, not the file, because the file is missing before the first save and is a new
// file after each one. Waits at most `waitMs`; a lock not had by then (or a folder that cannot
// be opened) is not held, and the caller decides whether to go on without it.
class FolderLock {
  public:
    FolderLock(const std::filesystem::path& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace kh
