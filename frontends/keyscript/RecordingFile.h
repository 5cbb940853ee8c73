#pragma once
// The file a recording grows in. Only a regular file, or nothing, is replaced (through a
// symbolic link, which stays a link), at once and atomically, by a fresh one holding the
// header, which then grows a whole item per write, straight to the file: whatever ends the
// run, the file holds every item written so far and at most a part of the next line.
#include <memory>
#include <string>
#include <string_view>

namespace kh {

class RecordingFile {
  public:
    // Null, with `error` set to one line, when the file cannot be made or must not be: what
    // stands at `path` is no regular file, or it is the score list's file `scoreFile`.
    static std::unique_ptr<RecordingFile> Create(const std::string& path, std::string_view header,
                                                 const std::string& scoreFile, std::string* error);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Whole lines, each with its line end, in one write. After a failed write (a full disk)
    // nothing more is written, so the file ends inside that item at worst; the failure is
    // remembered, not thrown: the game goes on.
    void Item(std::string_view lines);
    bool Failed() const { return failed_; }

  private:
    explicit RecordingFile(int fd) : fd_(fd) {}
    int fd_;
    bool failed_ = false;
};

}  // namespace kh
