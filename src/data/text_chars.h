#pragma once
// UTF-8 texts: character counts of names as the rule documents count them
// (every byte that is not a continuation byte, 10xxxxxx, starts a
// character), a checked count, the characters of a text and the encoding
// of one code point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline bool utf8IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

inline std::size_t utf8CharCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if (!utf8IsContinuation(c)) ++n;
    }
    return n;
}

// The first `maxChars` characters of a text, counted as utf8CharCount counts
// them: the cut falls before a character's first byte, never inside one.
inline std::string utf8Prefix(const std::string& text, std::size_t maxChars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (utf8IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (n == maxChars) return text.substr(0, i);
        ++n;
    }
    return text;
}

// The longest start of a text of at most `maxBytes` bytes that ends on a
// character boundary: a character the limit would split is left out whole.
inline std::string utf8PrefixBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    while (cut > 0 && utf8IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return std::string(text.substr(0, cut));
}

// The number of characters of a UTF-8 text, or -1 when it is not valid UTF-8
// (a stray continuation byte, a sequence cut off, an overlong lead byte).
inline long long utf8Length(std::string_view text) {
    long long n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || (len == 2 && b < 0xC2) || i + len > text.size()) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if (!utf8IsContinuation(static_cast<unsigned char>(text[i + k]))) return -1;
        i += len;
    }
    return n;
}

// One character of a UTF-8 text: its code point and where its bytes lie.
struct Utf8Char {
    std::uint32_t cp = 0;
    std::size_t at = 0;
    std::size_t len = 0;
};

// The characters of a UTF-8 text; a sequence broken off (a lead byte without
// its continuation bytes) is one U+FFFD over the bytes it had.
inline std::vector<Utf8Char> utf8Chars(std::string_view text) {
    std::vector<Utf8Char> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) c &= (0x3Fu >> extra);
        std::size_t j = i + 1;
        for (; extra > 0; --extra, ++j) {
            if (j >= text.size() || !utf8IsContinuation(static_cast<unsigned char>(text[j]))) {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3Fu);
        }
        out.push_back(Utf8Char{c, i, j - i});
        i = j;
    }
    return out;
}

// Appends a code point as UTF-8 (one to four bytes).
inline void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Log and diagnostic lines never copy a long value whole: at most
// `maxChars` characters of it (cut on a character boundary), then "…".
inline constexpr std::size_t kLogValueMaxChars = 80;
inline std::string clipForLog(std::string_view text, std::size_t maxChars = kLogValueMaxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (utf8IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (chars++ == maxChars) return std::string(text.substr(0, i)) + "\xE2\x80\xA6";
    }
    return std::string(text);
}

}  // namespace core
