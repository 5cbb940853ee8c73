#pragma once
// The file a recording grows in. An existing file is replaced at once and atomically by a
// fresh one holding the header, which then grows a whole line per write, straight to the
// file: whatever ends the run, the file holds every line written so far.
#include <memory>
#include <string>
#include <string_view>

namespace kh {

class RecordingFile {
  public:
    // Null, with `error` set to one line, when the file cannot be made.
    static std::unique_ptr<RecordingFile> Create(const std::string& path, std::string_view header,
                                                 std::string* error);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // One line; the line end is added. A failed write is remembered, not thrown: the game
    // goes on.
    void Line(std::string_view text);
    bool Failed() const { return failed_; }

  private:
    explicit RecordingFile(int fd) : fd_(fd) {}
    int fd_;
    bool failed_ = false;
};

}  // namespace kh
