#pragma once
// Length-prefixed string of at most N characters; assignment cuts at N.
// Stored in files as one length byte followed by N bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rtl {

template <std::size_t N>
class ShortString {
    static_assert(N >= 1 && N <= 255, "ShortString holds 1..255 characters");

public:
    ShortString() = default;
    ShortString(std::string_view s) { assign(s); }
    ShortString(const char* s) { assign(std::string_view(s)); }
    ShortString(const std::string& s) { assign(std::string_view(s)); }
    template <std::size_t M>
    ShortString(const ShortString<M>& o) { assign(o.view()); }

    ShortString& operator=(std::string_view s) { assign(s); return *this; }
    ShortString& operator=(const char* s) { assign(std::string_view(s)); return *this; }
    ShortString& operator=(const std::string& s) { assign(std::string_view(s)); return *this; }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& o) { assign(o.view()); return *this; }

    void assign(std::string_view s) {
        len_ = static_cast<std::uint8_t>(s.size() < N ? s.size() : N);
        if (len_ != 0) std::memcpy(data_, s.data(), len_);  // an empty view may have no data
        std::memset(data_ + len_, 0, N - len_);
    }

    std::size_t size() const { return len_; }
    std::size_t length() const { return len_; }
    bool empty() const { return len_ == 0; }
    static constexpr std::size_t capacity() { return N; }
    std::string_view view() const { return std::string_view(data_, len_); }
    std::string str() const { return std::string(data_, len_); }
    operator std::string() const { return str(); }
    // 1-based character access as the game counts; out of 1..N is a range error.
    char at(std::size_t i) const;
    void clear() { assign(std::string_view()); }

    // Raw stored form: length byte, then all N character bytes (the unused ones too).
    void store(std::uint8_t* out) const {
        out[0] = len_;
        std::memcpy(out + 1, data_, N);
    }
    // From the stored form; a length byte above N is cut to N.
    void load(const std::uint8_t* in) {
        len_ = in[0] > N ? static_cast<std::uint8_t>(N) : in[0];
        std::memcpy(data_, in + 1, N);
    }
    static constexpr std::size_t StoredSize = N + 1;

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
    friend bool operator==(const ShortString& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const ShortString& a, const std::string& b) { return a.view() == b; }
    friend std::string operator+(const ShortString& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string_view a, const ShortString& b) { return std::string(a).append(b.view()); }

private:
    std::uint8_t len_ = 0;
    char data_[N] = {};
};

}  // namespace rtl

#include "rtl/Errors.h"
template <std::size_t N>
char rtl::ShortString<N>::at(std::size_t i) const {
    if (i < 1 || i > N) throw ERangeError();
    return data_[i - 1];
}
