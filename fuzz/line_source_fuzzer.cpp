// The reader streams files through a buffer that a source fills in pieces of any size; the lines
// must be the same as those of the same bytes read from memory, wherever the pieces end. The
// first bytes of the input choose the sizes of the pieces.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "model/line_source.h"

using namespace tirnel;

namespace {

class Pieces : public ByteSource {
public:
    Pieces(std::string_view text, std::string_view sizes) : text_(text), sizes_(sizes) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override
    {
        if (text_.empty())
            return 0;
        std::size_t n = size;
        if (!sizes_.empty()) {
            n = static_cast<unsigned char>(sizes_[next_++ % sizes_.size()]);
            // 0 stands for a whole buffer, so that long runs without a line end cross it.
            n = n == 0 ? size : n;
        }
        n = std::min({n, size, text_.size()});
        std::memcpy(buffer, text_.data(), n);
        text_.remove_prefix(n);
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::string_view text_;
    std::string_view sizes_;
    std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t count = std::min<std::size_t>(static_cast<unsigned char>(all[0]) % 16, size - 1);
    const std::string_view sizes = all.substr(1, count);
    const std::string_view text = all.substr(1 + count);

    // The usual limit, and a longer one as the area reader keeps for the lines of long texts.
    for (const std::size_t keep : {LineSource::MaxLine, std::size_t{300}}) {
        LineSource memory(text, keep);
        Pieces pieces(text, sizes);
        LineSource streamed(pieces, keep);
        std::string a, b;
        for (;;) {
            fuzz::Check(memory.AtEnd() == streamed.AtEnd(), "AtEnd differs between memory and stream");
            const bool ma = memory.ReadLine(a);
            const bool mb = streamed.ReadLine(b);
            fuzz::Check(ma == mb, "one source has more lines than the other");
            if (!ma)
                break;
            fuzz::Check(a == b, "a line differs between memory and stream");
            fuzz::Check(memory.Cut() == streamed.Cut(), "a cut differs between memory and stream");
            fuzz::Check(memory.Back() == streamed.Back(), "the last byte differs between memory and stream");
            fuzz::Check(a.size() <= keep, "a line longer than the limit");
            fuzz::Check(memory.Cut() == (a.size() == keep && memory.Cut()), "a cut line shorter than the limit");
            fuzz::Check(memory.Cut() || memory.Back() == (a.empty() ? '\0' : a.back()),
                        "the last byte of a whole line is not its last");
            fuzz::Check(a.find('\n') == std::string::npos, "a line holds a line end");
        }
        fuzz::Check(!streamed.Failed(), "a stream without errors reported as failed");
    }
    return 0;
}
