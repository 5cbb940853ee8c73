#include "frontends/keyscript/RecordingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kh {
namespace {

bool WriteAll(int fd, const char* bytes, std::size_t count) {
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

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<RecordingFile> RecordingFile::Create(const std::string& path,
                                                     std::string_view header, std::string* error) {
    auto fail = [&](const char* what, int err) -> std::unique_ptr<RecordingFile> {
        *error = "cannot write the recording '" + path + "': " + what +
                 (err ? std::string(" (") + std::strerror(err) + ")" : std::string());
        return nullptr;
    };
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail("it is a directory", 0);
        if (access(path.c_str(), W_OK) != 0) return fail("the file is not writable", errno);
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::string temporary =
        (parent.empty() ? std::string(".") : parent.string()) + "/.recording.XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return fail("no new file can be made there", errno);
    std::string text(header);
    bool ok = fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, text.data(), text.size());
    const int err = errno;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int renameErr = errno;
        close(fd);
        unlink(temporary.c_str());
        return fail("the file cannot be replaced", renameErr ? renameErr : err);
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<RecordingFile>(new RecordingFile(fd));
}

RecordingFile::~RecordingFile() {
    close(fd_);
}

void RecordingFile::Line(std::string_view text) {
    std::string line(text);
    line += '\n';
    if (!WriteAll(fd_, line.data(), line.size())) failed_ = true;
}

}  // namespace kh
