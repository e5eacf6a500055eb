#include "model/line_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tirnel {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

FileByteSource::FileByteSource(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        error_ = std::strerror(errno);
}

FileByteSource::~FileByteSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::ptrdiff_t FileByteSource::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        error_ = std::strerror(errno);
        return -1;
    }
}

LineSource::LineSource(ByteSource& source) : source_(&source), buffer_(new char[BufferSize]) {}

LineSource::LineSource(std::string_view text) : window_(text), exhausted_(true) {}

bool LineSource::Refill()
{
    if (exhausted_)
        return false;
    const std::ptrdiff_t n = source_->Read(buffer_.get(), BufferSize);
    if (n <= 0) {
        exhausted_ = true;
        failed_ = n < 0;
        return false;
    }
    window_ = std::string_view(buffer_.get(), static_cast<std::size_t>(n));
    return true;
}

bool LineSource::AtEnd() { return window_.empty() && !Refill(); }

bool LineSource::ReadLine(std::string& line)
{
    line.clear();
    if (AtEnd())
        return false;
    // Keep one byte beyond the limit, to tell a CR before the LF from a long line.
    std::size_t total = 0;
    for (;;) {
        const void* lf = std::memchr(window_.data(), '\n', window_.size());
        const std::size_t take = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - window_.data())
                                    : window_.size();
        if (total <= MaxLine) {
            const std::size_t room = MaxLine + 1 - total;
            line.append(window_.data(), take < room ? take : room);
        }
        total += take;
        if (lf) {
            window_.remove_prefix(take + 1);
            break;
        }
        window_ = {};
        if (!Refill())
            break;
    }
    if (total > MaxLine + 1)
        line.resize(MaxLine);
    else {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > MaxLine)
            line.resize(MaxLine);
    }
    return true;
}

}  // namespace tirnel
