#pragma once
// Character counts of UTF-8 names as the rule documents count them: every
// byte that is not a continuation byte (10xxxxxx) starts a character.
#include <cstddef>
#include <string>

namespace core {

inline bool utf8IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

inline std::size_t utf8CharCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if (!utf8IsContinuation(c)) ++n;
    }
    return n;
}

}  // namespace core
