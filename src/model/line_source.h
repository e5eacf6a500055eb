#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tirnel {

// Where the bytes of a text file come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; 0 at the end, -1 on a read error (Error() then says why).
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
    virtual std::string Error() const { return {}; }
};

// The bytes of a file opened by path.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    std::string Error() const override { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

// Reads a text line by line. A line ends at LF, CRs before it are dropped; a line longer than
// `keep` bytes (255 unless the caller asks for more) keeps its first `keep` and the rest of it is
// skipped. Memory stays bounded by the buffer and `keep`, whatever the length of the lines or of
// the file.
class LineSource {
public:
    static constexpr std::size_t MaxLine = 255;

    explicit LineSource(ByteSource& source, std::size_t keep = MaxLine);
    // Over text that is already in memory; nothing is copied.
    explicit LineSource(std::string_view text, std::size_t keep = MaxLine);

    // The next line; false (and an empty line) when nothing is left to read. The view stays valid
    // until the next call of ReadLine.
    bool ReadLine(std::string_view& line);
    bool ReadLine(std::string& line);
    // True when every byte has been read: the line read last was the last one of the file.
    bool AtEnd();
    bool Failed() const { return failed_; }
    // Whether the line read last was longer than `keep` and lost its end, and the last byte of the
    // whole line (0 for an empty one), wherever it was cut.
    bool Cut() const { return cut_; }
    char Back() const { return back_; }
    std::string Error() const { return source_ ? source_->Error() : std::string(); }

private:
    bool Refill();
    std::string_view Trimmed(std::string_view line, std::size_t total);
    // ReadLine for a line that is long, or at the end of the buffer or of the text.
    bool ReadLineSlow(std::string_view& line);

    ByteSource* source_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::string_view window_;
    std::string spill_;  // a line that crossed the end of the buffer, or ended right at it
    std::size_t keep_ = MaxLine;
    bool exhausted_ = false;
    bool failed_ = false;
    bool cut_ = false;
    char back_ = 0;
};

}  // namespace tirnel
