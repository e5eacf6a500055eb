/*
 * Appends JSON piece by piece to a string the caller owns, which must outlive the writer. Keys,
 * values and opening brackets first pass through Separate, which picks comma, line break and
 * indent from the nesting depth and two flags. The caller keeps the order: in an object a Key
 * before each value, and for each Begin its matching End.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/cp1252.h"

namespace tirnel {

// A small streaming JSON writer: keys come out in the order they are written, two-space indent.
// Texts of the model are Windows-1252 bytes and come out as UTF-8.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    JsonWriter& Key(std::string_view key)
    {
        Separate();
        String(key);
        out_ += ": ";
        afterKey_ = true;
        return *this;
    }
    void Value(std::string_view text)
    {
        Separate();
        String(text);
    }
    // Without this overload a string literal would choose Value(bool), since pointer to bool is a
    // built-in conversion and string_view is not.
    void Value(const char* text) { Value(std::string_view(text)); }
    // A text that may be UTF-8 already (a path, or a text naming one): kept as it is when it is
    // valid UTF-8, else read as Windows-1252.
    void Text(std::string_view text)
    {
        Separate();
        String(text, IsUtf8(text));
    }
    void Value(long long v)
    {
        Separate();
        out_ += std::to_string(v);
    }
    void Value(int v) { Value(static_cast<long long>(v)); }
    void Value(bool v)
    {
        Separate();
        out_ += v ? "true" : "false";
    }
    void Null()
    {
        Separate();
        out_ += "null";
    }

private:
    void Open(char c)
    {
        Separate();
        out_ += c;
        ++depth_;
        first_ = true;
    }
    void Close(char c)
    {
        // The depth drops first, so the bracket lines up with the line that opened it. An empty
        // container skips the line break and stays "[]" or "{}".
        --depth_;
        if (!first_)
            Newline();
        out_ += c;
        // The closed container is itself an element of its parent, so the next sibling needs a
        // comma.
        first_ = false;
    }
    void Separate()
    {
        // A value right after its key stays on the key's line; Key has already written the comma
        // and indent.
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (depth_ == 0)
            return;
        if (!first_)
            out_ += ',';
        Newline();
        first_ = false;
    }
    void Newline()
    {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    static bool IsUtf8(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            // A Windows-1252 text ending in the byte 0xE9 fails here: 0xE9 announces three bytes,
            // which run past the end.
            if (n == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || i + n > text.size())
                return false;
            for (std::size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                    return false;
            i += n;
        }
        return true;
    }
    void String(std::string_view text, bool utf8 = false)
    {
        out_ += '"';
        for (const char ch : utf8 ? std::string(text) : Cp1252ToUtf8(text)) {
            // Unsigned, so that bytes from 0x80 up are not negative and taken for control
            // characters below.
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += hex[c >> 4];
                    out_ += hex[c & 15];
                } else {
                    out_ += ch;
                }
            }
        }
        out_ += '"';
    }

    std::string& out_;
    int depth_ = 0;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace tirnel
