#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "model/record_pool.h"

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
// user treats as empty; the writer tells the two apart. Its characters live in a block of the
// record pool: a read makes thousands of these texts at once, and frees them all again with the
// area.
class LongText {
public:
    static constexpr std::size_t Capacity = 32759;

    LongText() = default;
    static LongText Empty() { return LongText(std::string_view()); }
    explicit LongText(std::string_view s) : present_(true) { Assign(s.substr(0, Capacity)); }
    LongText(const LongText& other) : present_(other.present_), markOnLastLine_(other.markOnLastLine_)
    {
        Assign(other.view());
    }
    LongText(LongText&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          room_(std::exchange(other.room_, 0)),
          present_(other.present_),
          markOnLastLine_(other.markOnLastLine_)
    {
    }
    LongText& operator=(const LongText& other)
    {
        if (this != &other) {
            Assign(other.view());
            present_ = other.present_;
            markOnLastLine_ = other.markOnLastLine_;
        }
        return *this;
    }
    LongText& operator=(LongText&& other) noexcept
    {
        if (this != &other) {
            Release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            room_ = std::exchange(other.room_, 0);
            present_ = other.present_;
            markOnLastLine_ = other.markOnLastLine_;
        }
        return *this;
    }
    ~LongText() { Release(); }

    bool present() const { return present_; }
    std::string str() const { return std::string(view()); }
    std::string_view view() const { return {data_, size_}; }
    bool empty() const { return size_ == 0; }

    void set(std::string_view s)
    {
        s = s.substr(0, Capacity);
        if (s != view())
            markOnLastLine_ = false;
        present_ = true;
        Assign(s);
    }
    void clear()
    {
        present_ = false;
        markOnLastLine_ = false;
        size_ = 0;
    }

    // The text was read from a file whose end mark closed its last line ("last words.~") instead of
    // standing on a line of its own. A server holds such a text without that last line end, so a
    // save writes it the same way. Any change of the text drops the mark: a text typed in an editor
    // is written in the usual form.
    bool markOnLastLine() const { return markOnLastLine_; }
    void setMarkOnLastLine(bool on) { markOnLastLine_ = on; }

    friend bool operator==(const LongText& a, const LongText& b)
    {
        return a.present_ == b.present_ && a.markOnLastLine_ == b.markOnLastLine_ && a.view() == b.view();
    }

private:
    // Takes a copy of `s` (which may lie in this text's own block).
    void Assign(std::string_view s)
    {
        if (s.size() > room_) {
            const std::size_t room = (s.size() + RecordPool::Step - 1) / RecordPool::Step * RecordPool::Step;
            char* const block = static_cast<char*>(AllocateRecord(room));
            std::memcpy(block, s.data(), s.size());
            Release();
            data_ = block;
            room_ = static_cast<std::uint32_t>(room);
        } else if (!s.empty()) {
            std::memmove(data_, s.data(), s.size());
        }
        size_ = static_cast<std::uint32_t>(s.size());
    }
    void Release() noexcept
    {
        if (data_)
            FreeRecord(data_, room_);
        data_ = nullptr;
        size_ = 0;
        room_ = 0;
    }

    char* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t room_ = 0;
    bool present_ = false;
    bool markOnLastLine_ = false;
};

}  // namespace tirnel
