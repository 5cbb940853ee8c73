#include "frontends/keyscript/RecordingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/SafeReplace.h"

namespace kh {
namespace {

namespace fs = std::filesystem;

const char* NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

// Where a new file at `name` would be, links and relative parts resolved.
fs::path Place(const std::string& name, std::error_code& ec) {
    const fs::path absolute = fs::absolute(LinkTarget(name), ec);
    return ec ? absolute : fs::weakly_canonical(absolute, ec);
}

// Two names of one file: the same device and inode, or, for files not made yet, one place.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool hasA = stat(a.c_str(), &sa) == 0;
    const bool hasB = stat(b.c_str(), &sb) == 0;
    if (hasA || hasB) return hasA && hasB && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea;
    std::error_code eb;
    const fs::path pa = Place(a, ea);
    const fs::path pb = Place(b, eb);
    return !ea && !eb && pa == pb;
}

}  // namespace

std::unique_ptr<RecordingFile> RecordingFile::Create(const std::string& path,
                                                     std::string_view header,
                                                     const std::string& scoreFile,
                                                     std::string* error) {
    auto fail = [&](const char* what, int err) -> std::unique_ptr<RecordingFile> {
        *error = "cannot write the recording '" + path + "': " + what +
                 (err ? std::string(" (") + std::strerror(err) + ")" : std::string());
        return nullptr;
    };
    // Through links: a link to a file, or to nothing yet, is written through.
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail("it cannot be looked at", errno);
    if (exists && !S_ISREG(st.st_mode)) return fail(NotAFile(st.st_mode), 0);
    if (!scoreFile.empty() && SameFile(path, scoreFile))
        return fail("it is the score list's file", 0);
    if (exists && access(path.c_str(), W_OK) != 0) return fail("the file is not writable", errno);

    const fs::path target = LinkTarget(path);
    errno = 0;
    switch (ReplaceWithBytes(target, header.data(), header.size(),
                             exists ? st.st_mode & 07777 : NewFileMode())) {
        case ReplaceResult::Replaced:
            break;
        case ReplaceResult::NoTemporary:
            return fail("no new file can be made there", errno);
        case ReplaceResult::Failed:
            return fail("the file cannot be replaced", errno);
    }
    // The file just made, grown from here on; if anything else stands there already, the
    // game is not played into it.
    const int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat made {};
    if (fd < 0 || fstat(fd, &made) != 0 || !S_ISREG(made.st_mode) ||
        made.st_size != static_cast<off_t>(header.size())) {
        const int err = errno;
        if (fd >= 0) close(fd);
        return fail("the file changed as it was made", err);
    }
    return std::unique_ptr<RecordingFile>(new RecordingFile(fd));
}

RecordingFile::~RecordingFile() {
    close(fd_);
}

void RecordingFile::Item(std::string_view lines) {
    if (failed_) return;
    if (!WriteAll(fd_, lines.data(), lines.size())) failed_ = true;
}

}  // namespace kh
