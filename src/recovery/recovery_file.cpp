/*
 * Turns an area's text and a few facts about it into one checked block of bytes, and back.
 * RecoveryBytes writes a magic line, three number lines, two length-prefixed texts and a checksum
 * line; ParseRecovery verifies the checksum first and then takes the same fields in the same
 * order. A change to the layout has to be made in both.
 */
#include "recovery/recovery_file.h"

#include <charconv>

#include "areafile/reporting.h"
#include "areafile/writer.h"

namespace tirnel {

namespace {

constexpr std::string_view Magic = "TIRNEL RECOVERY 1\n";
constexpr std::string_view CheckKey = "check ";

// FNV-1a, 64 bits: not a defence against anyone, only against a torn or garbled file.
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed, which
        // would change the upper bits of the sum.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t v)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Filled from the last digit backwards, so leading zeros stay: 0x1f gives fourteen zeros and
    // then "1f". ParseRecovery counts on the fixed 16 digits.
    for (int i = 15; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = digits[v & 15];
    return s;
}

// Reads "key value\n" from the front of `in`; the value as a number.
template <class T>
bool TakeNumber(std::string_view& in, std::string_view key, T& value)
{
    if (!in.starts_with(key))
        return false;
    in.remove_prefix(key.size());
    const auto [end, error] = std::from_chars(in.data(), in.data() + in.size(), value);
    // The line break has to follow the digits directly, so "rom24 1x" is refused. By then the key
    // is already gone from `in`, so a caller cannot try again after a failure.
    if (error != std::errc() || end == in.data() + in.size() || *end != '\n')
        return false;
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    return true;
}

// "key LENGTH BYTES\n": a text of any bytes, a path with a line break in it included.
bool TakeText(std::string_view& in, std::string_view key, std::string& value)
{
    std::size_t length = 0;
    if (!in.starts_with(key))
        return false;
    in.remove_prefix(key.size());
    const auto [end, error] = std::from_chars(in.data(), in.data() + in.size(), length);
    if (error != std::errc() || end == in.data() + in.size() || *end != ' ')
        return false;
    in.remove_prefix(static_cast<std::size_t>(end - in.data()) + 1);
    // Comparing before adding keeps a huge length from overflowing length + 1, and asks for the
    // line break as well: "path 3 a/b" needs at least 4 bytes after the second space.
    if (in.size() <= length || in[length] != '\n')
        return false;
    value.assign(in.substr(0, length));
    in.remove_prefix(length + 1);
    return true;
}

void PutText(std::string& out, std::string_view key, std::string_view text)
{
    out += key;
    out += std::to_string(text.size());
    out += ' ';
    out += text;
    out += '\n';
}

}  // namespace

std::string RecoveryBytes(const RecoveryInfo& info, std::string_view areaText)
{
    std::string out;
    out.reserve(areaText.size() + info.AreaPath.size() + 128);
    out += Magic;
    out += "changed " + std::to_string(info.ChangedAt) + "\n";
    out += "rom24 " + std::to_string(info.SaveRom24 ? 1 : 0) + "\n";
    out += "coords " + std::to_string(info.SaveWithCoords ? 1 : 0) + "\n";
    PutText(out, "path ", info.AreaPath);
    PutText(out, "area ", areaText);
    // The sum covers everything so far, the magic line included, but not the check line itself.
    const std::uint64_t sum = Checksum(out);
    out += CheckKey;
    out += Hex(sum);
    out += '\n';
    return out;
}

std::optional<Recovery> ParseRecovery(std::string_view bytes)
{
    // The check line is the last one, of a fixed length: it is found without reading the rest.
    const std::size_t checkLength = CheckKey.size() + 16 + 1;
    // Keeps the subtraction below from wrapping: 18 bytes of magic and 23 of check line make 41
    // the least.
    if (bytes.size() < Magic.size() + checkLength)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - checkLength);
    const std::string_view check = bytes.substr(body.size());
    if (check != std::string(CheckKey) + Hex(Checksum(body)) + "\n")
        return std::nullopt;

    std::string_view in = body;
    if (!in.starts_with(Magic))
        return std::nullopt;
    in.remove_prefix(Magic.size());
    Recovery r;
    int rom24 = 0;
    int coords = 0;
    // Nothing may be left over between the area text and the check line, and both flags must be
    // exactly 0 or 1.
    if (!TakeNumber(in, "changed ", r.Info.ChangedAt) || !TakeNumber(in, "rom24 ", rom24) ||
        !TakeNumber(in, "coords ", coords) || !TakeText(in, "path ", r.Info.AreaPath) ||
        !TakeText(in, "area ", r.AreaText) || !in.empty() || (rom24 != 0 && rom24 != 1) || (coords != 0 && coords != 1))
        return std::nullopt;
    r.Info.SaveRom24 = rom24 == 1;
    r.Info.SaveWithCoords = coords == 1;
    return r;
}

std::string RecoveryAreaText(const AreaModel& area)
{
    NoStatus status;
    return AreaText(area, FileForm::WithCoords, status);
}

}  // namespace tirnel
