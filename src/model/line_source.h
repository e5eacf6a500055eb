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

// Reads a text line by line. A line ends at LF, a CR before it is dropped; a line longer than
// 255 bytes keeps its first 255 and the rest of it is skipped. Memory stays bounded by the
// buffer, whatever the length of the lines or of the file.
class LineSource {
public:
    static constexpr std::size_t MaxLine = 255;

    explicit LineSource(ByteSource& source);
    // Over text that is already in memory; nothing is copied.
    explicit LineSource(std::string_view text);

    // The next line; false (and an empty line) when nothing is left to read. The view stays valid
    // until the next call of ReadLine.
    bool ReadLine(std::string_view& line);
    bool ReadLine(std::string& line);
    // True when every byte has been read: the line read last was the last one of the file.
    bool AtEnd();
    bool Failed() const { return failed_; }
    std::string Error() const { return source_ ? source_->Error() : std::string(); }

private:
    bool Refill();

    ByteSource* source_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::string_view window_;
    std::string spill_;  // a line that crossed the end of the buffer, or ended right at it
    bool exhausted_ = false;
    bool failed_ = false;
};

}  // namespace tirnel
