#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tirnel {

// A field of at most N bytes. Assigning a longer text keeps the first N bytes; nothing is reported,
// the record fields of an area are cut to their widths silently.
template <std::size_t N>
class BoundedText {
public:
    static constexpr std::size_t Capacity = N;

    BoundedText() = default;
    BoundedText(std::string_view s) : s_(s.substr(0, N)) {}
    BoundedText(const char* s) : BoundedText(std::string_view(s)) {}
    BoundedText(const std::string& s) : BoundedText(std::string_view(s)) {}

    BoundedText& operator=(std::string_view s)
    {
        s_.assign(s.data(), s.size() < N ? s.size() : N);
        return *this;
    }
    BoundedText& operator=(const char* s) { return *this = std::string_view(s); }
    BoundedText& operator=(const std::string& s) { return *this = std::string_view(s); }

    const std::string& str() const { return s_; }
    std::string_view view() const { return s_; }
    operator std::string_view() const { return s_; }
    bool empty() const { return s_.empty(); }
    std::size_t size() const { return s_.size(); }

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.s_ == b; }
    friend bool operator==(const BoundedText& a, const char* b) { return a.s_ == b; }
    friend bool operator==(const BoundedText& a, const std::string& b) { return a.s_ == b; }
    friend bool operator==(const BoundedText& a, const BoundedText& b) { return a.s_ == b.s_; }

private:
    std::string s_;
};

// A text of many lines (CR LF between them), owned by its record. It may be absent, which every
// user treats as empty; the writer tells the two apart.
class LongText {
public:
    static constexpr std::size_t Capacity = 32759;

    LongText() = default;
    static LongText Empty() { return LongText(std::string_view()); }
    explicit LongText(std::string_view s) : present_(true), s_(s.substr(0, Capacity)) {}

    bool present() const { return present_; }
    const std::string& str() const { return s_; }
    std::string_view view() const { return s_; }
    bool empty() const { return s_.empty(); }

    void set(std::string_view s)
    {
        s = s.substr(0, Capacity);
        if (s != s_)
            markOnLastLine_ = false;
        present_ = true;
        s_.assign(s);
    }
    void clear()
    {
        present_ = false;
        markOnLastLine_ = false;
        s_.clear();
    }

    // The text was read from a file whose end mark closed its last line ("last words.~") instead of
    // standing on a line of its own. A server holds such a text without that last line end, so a
    // save writes it the same way. Any change of the text drops the mark: a text typed in an editor
    // is written in the usual form.
    bool markOnLastLine() const { return markOnLastLine_; }
    void setMarkOnLastLine(bool on) { markOnLastLine_ = on; }

    friend bool operator==(const LongText&, const LongText&) = default;

private:
    bool present_ = false;
    bool markOnLastLine_ = false;
    std::string s_;
};

}  // namespace tirnel
