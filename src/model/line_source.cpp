#include "model/line_source.h"

#include <bit>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirnel {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;

// The first LF of the bytes, or null. Lines of an area are short: sixteen bytes at a time inline,
// where the machine has the instructions, cost less than a call of memchr for each.
const char* FindLineEnd(const char* p, std::size_t size)
{
    const char* const end = p + size;
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lfs)));
        if (hits)
            return p + std::countr_zero(hits);
    }
#endif
    for (; p != end; ++p)
        if (*p == '\n')
            return p;
    return nullptr;
}
}  // namespace

FileByteSource::FileByteSource(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // A folder opens like a file and fails only on the first read; it is refused here, before
    // anything is read or discarded.
    struct stat st{};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        error_ = std::strerror(EISDIR);
    }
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

LineSource::LineSource(ByteSource& source, std::size_t keep)
    : source_(&source), buffer_(new char[BufferSize]), keep_(keep)
{
}

LineSource::LineSource(std::string_view text, std::size_t keep) : window_(text), keep_(keep), exhausted_(true) {}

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

// A line without its line end, cut to the longest line kept. `total` is the length of the whole
// line, of which `line` may hold only the first keep_ + 1 bytes.
std::string_view LineSource::Trimmed(std::string_view line, std::size_t total)
{
    std::size_t n = line.size();
    // A file that went through two conversions ends its lines in CR CR LF; a server reads that as
    // one line end, and so does this.
    if (total <= keep_ + 1)
        while (n > 0 && line[n - 1] == '\r')
            --n;
    if (total <= keep_ + 1) {
        cut_ = n > keep_;
        back_ = n > 0 ? line[n - 1] : '\0';
    }
    return line.substr(0, n < keep_ ? n : keep_);
}

bool LineSource::ReadLine(std::string_view& line)
{
    // Most lines are short and lie inside the buffer with more after them: handed out as they are.
    if (const char* lf = FindLineEnd(window_.data(), window_.size())) {
        const auto take = static_cast<std::size_t>(lf - window_.data());
        if (take <= keep_ && (take + 1 < window_.size() || exhausted_)) {
            std::size_t n = take;
            while (n > 0 && window_[n - 1] == '\r')
                --n;
            cut_ = false;
            back_ = n > 0 ? window_[n - 1] : '\0';
            line = window_.substr(0, n);
            window_.remove_prefix(take + 1);
            return true;
        }
    }
    return ReadLineSlow(line);
}

bool LineSource::ReadLineSlow(std::string_view& line)
{
    line = {};
    cut_ = false;
    back_ = '\0';
    if (AtEnd())
        return false;
    // Most lines lie inside the buffer and are handed out as they are.
    if (const char* lf = FindLineEnd(window_.data(), window_.size())) {
        const auto take = static_cast<std::size_t>(lf - window_.data());
        if (take <= keep_) {
            // Short enough to be whole: only the CRs before the LF go.
            std::size_t n = take;
            while (n > 0 && window_[n - 1] == '\r')
                --n;
            back_ = n > 0 ? window_[n - 1] : '\0';
            line = window_.substr(0, n);
            window_.remove_prefix(take + 1);
            if (window_.empty() && !exhausted_) {
                // The next refill overwrites the buffer; keep this line apart.
                spill_.assign(line);
                line = spill_;
            }
            return true;
        }
        const std::string_view whole = window_.substr(0, take);
        line = Trimmed(whole, take);
        if (take > keep_ + 1) {
            cut_ = true;
            back_ = whole.back() == '\r' ? whole[take - 2] : whole.back();
        }
        window_.remove_prefix(take + 1);
        if (window_.empty() && !exhausted_) {
            // The next refill overwrites the buffer; keep this line apart.
            spill_.assign(line);
            line = spill_;
        }
        return true;
    }
    // The line runs on past the buffer: keep one byte beyond the limit, to tell a CR before the
    // LF from a long line.
    spill_.clear();
    std::size_t total = 0;
    char tail[2] = {0, 0};  // the last two bytes of the whole line
    for (;;) {
        const void* lf = std::memchr(window_.data(), '\n', window_.size());
        const std::size_t take = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - window_.data())
                                    : window_.size();
        if (total <= keep_) {
            const std::size_t room = keep_ + 1 - total;
            spill_.append(window_.data(), take < room ? take : room);
        }
        if (take >= 2) {
            tail[0] = window_[take - 2];
            tail[1] = window_[take - 1];
        } else if (take == 1) {
            tail[0] = tail[1];
            tail[1] = window_[0];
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
    line = Trimmed(spill_, total);
    if (total > keep_ + 1) {
        cut_ = true;
        back_ = tail[1] == '\r' ? tail[0] : tail[1];
    }
    return true;
}

bool LineSource::ReadLine(std::string& line)
{
    std::string_view view;
    const bool read = ReadLine(view);
    line.assign(view);
    return read;
}

}  // namespace tirnel
