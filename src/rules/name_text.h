#pragma once
// Character counting and splitting of UTF-8 names, as the naming rules count
// them: every byte that is not a continuation byte (10xxxxxx) starts a
// character.
#include <cstddef>
#include <string>
#include <vector>

#include "data/text_chars.h"

namespace core {

inline std::size_t nameCharCount(const std::string& text) { return utf8CharCount(text); }

// Cut before every byte that starts a character.
inline std::vector<std::string> nameChars(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        if (out.empty() || !utf8IsContinuation(c)) out.emplace_back();
        out.back().push_back(static_cast<char>(c));
    }
    return out;
}

// The first `count` characters of the text.
inline std::string nameCharsPrefix(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!utf8IsContinuation(static_cast<unsigned char>(text[i]))) {
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

inline bool textStartsWith(const std::string& text, const std::string& head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

inline bool textEndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace core
