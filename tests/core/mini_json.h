/*
 * Parses a text into a tree of Json values by recursive descent, in a single forward pass. Value
 * picks the form from the next character and calls itself for elements and members, while all
 * methods share and advance the position p_. Syntax it rejects ends in an exception.
 */
#pragma once

// Just enough JSON to read the expected-results files of the stock areas: objects, arrays,
// integers, strings (ASCII) and null.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tirnel::test {

struct Json {
    enum class Type { Null, Int, String, Array, Object } type = Type::Null;
    long long i = 0;
    std::string s;
    std::vector<Json> a;
    std::map<std::string, Json> o;

    // at throws std::out_of_range for a missing key, so a misspelt one stops the test instead of
    // reading as null.
    const Json& operator[](const std::string& key) const { return o.at(key); }
    const Json& operator[](std::size_t n) const { return a.at(n); }
    bool IsNull() const { return type == Type::Null; }
};

class JsonParser {
public:
    // Only a view is kept: the text must outlive the parser. The Json returned holds its own
    // strings.
    explicit JsonParser(std::string_view text) : t_(text) {}
    Json Parse()
    {
        Json v = Value();
        return v;
    }

private:
    void Skip()
    {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t'))
            ++p_;
    }
    char Peek()
    {
        Skip();
        if (p_ >= t_.size())
            throw std::runtime_error("json: unexpected end");
        return t_[p_];
    }
    void Expect(char c)
    {
        if (Peek() != c)
            throw std::runtime_error(std::string("json: expected ") + c);
        ++p_;
    }
    std::string String()
    {
        Expect('"');
        std::string s;
        // Reads t_ directly, because Peek would drop the blanks inside a string.
        while (t_[p_] != '"') {
            if (t_[p_] == '\\') {
                ++p_;
                const char e = t_[p_];
                // After a backslash, characters other than n, t and r stand for themselves, which
                // covers the quote and the backslash.
                s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                s += t_[p_];
            }
            ++p_;
        }
        ++p_;
        return s;
    }
    Json Value()
    {
        Json v;
        const char c = Peek();
        if (c == '{') {
            v.type = Json::Type::Object;
            ++p_;
            if (Peek() == '}') {
                ++p_;
                return v;
            }
            for (;;) {
                std::string key = String();
                Expect(':');
                // emplace keeps the first value if a key comes twice.
                v.o.emplace(std::move(key), Value());
                if (Peek() == ',') {
                    ++p_;
                    continue;
                }
                Expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.type = Json::Type::Array;
            ++p_;
            if (Peek() == ']') {
                ++p_;
                return v;
            }
            for (;;) {
                v.a.push_back(Value());
                if (Peek() == ',') {
                    ++p_;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.type = Json::Type::String;
            v.s = String();
            return v;
        }
        if (t_.substr(p_, 4) == "null") {
            p_ += 4;
            return v;
        }
        v.type = Json::Type::Int;
        std::size_t used = 0;
        // 24 characters are enough for any long long (20 with its sign) and spare copying the rest
        // of the text. used is how many of them stoll took; it throws when no number starts here.
        v.i = std::stoll(std::string(t_.substr(p_, 24)), &used);
        p_ += used;
        return v;
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace tirnel::test
