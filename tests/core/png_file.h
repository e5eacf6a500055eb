/*
 * Holds a picture in memory and encodes it as a PNG without a compression library. Line and Rect
 * draw through Dot, which does the clipping, so callers may draw past the edges. Save builds the
 * whole file in a string, the rows first, then the zlib stream around them, then the chunks, and
 * writes it in one go.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tirnel::test {

// An RGB picture that writes itself as a PNG file (uncompressed), for tests that draw what they
// check so that it can be looked at.
class Picture {
public:
    // Three bytes a pixel, starting white. The cast comes first so that the product is not
    // computed in int.
    Picture(int width, int height) : w_(width), h_(height), rgb_(static_cast<std::size_t>(width) * height * 3, 255) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void Dot(int x, int y, std::array<std::uint8_t, 3> c)
    {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        // Rows lie one after another: at width 10 the dot (3, 2) starts at byte (2 * 10 + 3) * 3 =
        // 69.
        const std::size_t at = (static_cast<std::size_t>(y) * w_ + x) * 3;
        rgb_[at] = c[0];
        rgb_[at + 1] = c[1];
        rgb_[at + 2] = c[2];
    }

    void Line(int x0, int y0, int x1, int y1, std::array<std::uint8_t, 3> c)
    {
        // Stepping along the longer axis leaves no gaps: from (0, 0) to (4, 2), n is 4 and y runs
        // 0, 0, 1, 1, 2. A single point gives n = 0, where the division must be skipped.
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int k = 0; k <= n; ++k)
            Dot(n ? x0 + (x1 - x0) * k / n : x0, n ? y0 + (y1 - y0) * k / n : y0, c);
    }

    void Rect(int left, int top, int right, int bottom, std::array<std::uint8_t, 3> fill)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                Dot(x, y, fill);
    }

    bool Save(const std::filesystem::path& path) const
    {
        std::string raw;
        for (int y = 0; y < h_; ++y) {
            raw.push_back('\0');  // no filter
            raw.append(reinterpret_cast<const char*>(&rgb_[static_cast<std::size_t>(y) * w_ * 3]),
                       static_cast<std::size_t>(w_) * 3);
        }
        // zlib stream of stored blocks.
        std::string z = "\x78\x01";
        // A stored block has a 16-bit length, so 100000 bytes become blocks of 65535 and 34465,
        // the second marked as the last.
        for (std::size_t at = 0; at < raw.size() || at == 0;) {
            const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
            const bool last = at + n == raw.size();
            z.push_back(last ? '\1' : '\0');
            Put16le(z, n);
            Put16le(z, ~n & 0xFFFF);
            z.append(raw, at, n);
            at += n;
            if (last)
                break;
        }
        // Adler-32 over the unpacked bytes, the filter bytes included.
        std::uint32_t a = 1, b = 0;
        for (unsigned char ch : raw) {
            a = (a + ch) % 65521;
            b = (b + a) % 65521;
        }
        Put32be(z, (b << 16) | a);

        std::string ihdr;
        Put32be(ihdr, static_cast<std::uint32_t>(w_));
        Put32be(ihdr, static_cast<std::uint32_t>(h_));
        // The length is given because the string would otherwise end at its first zero byte.
        ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
        std::string png = "\x89PNG\r\n\x1a\n";
        Chunk(png, "IHDR", ihdr);
        Chunk(png, "IDAT", z);
        Chunk(png, "IEND", "");
        std::ofstream out(path, std::ios::binary);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

private:
    static void Put16le(std::string& s, std::size_t v)
    {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    static void Put32be(std::string& s, std::uint32_t v)
    {
        for (int k = 3; k >= 0; --k)
            s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    }
    static void Chunk(std::string& png, const char* type, const std::string& data)
    {
        // The length counts the data alone, while the CRC below covers the type as well.
        Put32be(png, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type) + data;
        png += body;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char ch : body) {
            crc ^= ch;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        Put32be(png, ~crc);
    }

    int w_, h_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace tirnel::test
