#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "model/record_pool.h"

namespace tirnel {

// GCC 12 at -O3 follows a record that a full table refused (a null pointer that the callers test
// for before) into these copies and warns of writing out of bounds there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

// The characters of a short field kept in the field itself: flags, numbers, vnums.
template <std::size_t N>
class InlineChars {
public:
    InlineChars() noexcept {}
    // Only the characters in use are copied; the rest of the room was never written.
    InlineChars(const InlineChars& other) : size_(other.size_) { std::memcpy(chars_, other.chars_, size_); }
    InlineChars& operator=(const InlineChars& other)
    {
        assign(other.view());
        return *this;
    }

    std::string_view view() const { return {chars_, size_}; }
    void assign(std::string_view s)
    {
        if (!s.empty())  // an empty view may have no characters at all
            std::memmove(chars_, s.data(), s.size());
        size_ = static_cast<std::uint8_t>(s.size());
    }

private:
    std::uint8_t size_ = 0;
    char chars_[N];
};

// The characters of a longer field (names, keywords, comments): up to Local of them in the field
// itself, which holds most; longer ones in a block of the record pool.
class PooledChars {
public:
    static constexpr std::size_t Local = 30;

    PooledChars() noexcept {}
    PooledChars(const PooledChars& other) { assign(other.view()); }
    PooledChars(PooledChars&& other) noexcept { Take(other); }
    PooledChars& operator=(const PooledChars& other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    PooledChars& operator=(PooledChars&& other) noexcept
    {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~PooledChars() { Release(); }

    std::string_view view() const { return {heap_ ? heap_ : local_, size_}; }

    // `s` may lie in this field's own characters.
    void assign(std::string_view s)
    {
        if (s.size() <= Local) {
            if (!s.empty())  // an empty view may have no characters at all
                std::memmove(local_, s.data(), s.size());
            Release();
        } else if (s.size() <= std::size_t{blocks_} * RecordPool::Step) {
            std::memmove(heap_, s.data(), s.size());
        } else {
            const std::size_t blocks = (s.size() + RecordPool::Step - 1) / RecordPool::Step;
            char* const block = static_cast<char*>(AllocateRecord(blocks * RecordPool::Step));
            std::memcpy(block, s.data(), s.size());
            Release();
            heap_ = block;
            blocks_ = static_cast<std::uint8_t>(blocks);
        }
        size_ = static_cast<std::uint8_t>(s.size());
    }

private:
    void Release() noexcept
    {
        if (heap_)
            FreeRecord(heap_, std::size_t{blocks_} * RecordPool::Step);
        heap_ = nullptr;
        blocks_ = 0;
    }
    void Take(PooledChars& other) noexcept
    {
        heap_ = std::exchange(other.heap_, nullptr);
        blocks_ = std::exchange(other.blocks_, 0);
        size_ = other.size_;
        if (!heap_)
            std::memcpy(local_, other.local_, size_);
        other.size_ = 0;
    }

    char* heap_ = nullptr;
    std::uint8_t size_ = 0;
    std::uint8_t blocks_ = 0;  // the size of the heap block in steps of the pool
    char local_[Local];
};

#pragma GCC diagnostic pop

// A field of at most N bytes. Assigning a longer text keeps the first N bytes; nothing is reported,
// the record fields of an area are cut to their widths silently.
template <std::size_t N>
class BoundedText {
    static_assert(N > 0 && N <= 255);

public:
    static constexpr std::size_t Capacity = N;

    BoundedText() = default;
    BoundedText(std::string_view s) { *this = s; }
    BoundedText(const char* s) : BoundedText(std::string_view(s)) {}
    BoundedText(const std::string& s) : BoundedText(std::string_view(s)) {}

    BoundedText& operator=(std::string_view s)
    {
        chars_.assign(s.substr(0, N));
        return *this;
    }
    BoundedText& operator=(const char* s) { return *this = std::string_view(s); }
    BoundedText& operator=(const std::string& s) { return *this = std::string_view(s); }

    std::string str() const { return std::string(view()); }
    std::string_view view() const { return chars_.view(); }
    operator std::string_view() const { return view(); }
    bool empty() const { return view().empty(); }
    std::size_t size() const { return view().size(); }

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const BoundedText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const BoundedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const BoundedText& a, const BoundedText& b) { return a.view() == b.view(); }

private:
    // Fields of up to 39 bytes keep them all in place; a pointer would take as much room.
    std::conditional_t<(N <= 39), InlineChars<N>, PooledChars> chars_;
};

// An area file ends each text at its first "~", so no text holds one: a "~" typed, pasted or read
// inside a text becomes this.
inline constexpr char TildeStandIn = '-';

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
