#pragma once
// The small markup of quiz texts: <span>…</span> marks a highlighted piece
// and a br tag (<br>, <br/>, </br>) stands for a line break, shown as one
// space. Every other tag is dropped; a "<" without a later ">" is plain text.
#include <string>
#include <vector>

namespace quiz {

struct RichRun {
    std::string text;
    bool highlighted = false;
    bool operator==(const RichRun&) const = default;
};

std::vector<RichRun> parseRichText(const std::string& text);
// The runs' texts joined: what answers are compared by.
std::string richTextPlain(const std::string& text);

}  // namespace quiz
