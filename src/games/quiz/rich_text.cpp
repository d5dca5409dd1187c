/*
 * Turns marked text into runs in one pass over the bytes, carrying two pieces of state: the
 * current highlight and a space owed by a br tag.
 */
#include "games/quiz/rich_text.h"

#include <cctype>

namespace quiz {

std::vector<RichRun> parseRichText(const std::string& text) {
    std::vector<RichRun> out;
    bool highlight = false;
    bool pendingSpace = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::size_t p = i + 1;
                const bool closing = p < close && text[p] == '/';
                if (closing) ++p;
                std::string name;
                // Reading stops at the first other character, so attributes are ignored: "span
                // class=x" gives "span". Slashes are kept, and "br/" still passes the prefix test
                // below.
                while (p < close && (std::isalpha(static_cast<unsigned char>(text[p])) || text[p] == '/'))
                    name += text[p++];
                if (name.rfind("br", 0) == 0)
                    pendingSpace = true;
                else if (name == "span")
                    highlight = !closing;
                i = close + 1;
                continue;
            }
        }
        if (pendingSpace) {
            // The space waits for the next plain character, so br tags at the start or end add
            // nothing and "a<br><br>b" becomes "a b".
            if (!out.empty() && !out.back().text.empty() && out.back().text.back() != ' ') out.back().text += ' ';
            pendingSpace = false;
        }
        if (out.empty() || out.back().highlighted != highlight)
            out.push_back(RichRun{std::string(1, c), highlight});
        else
            out.back().text += c;
        ++i;
    }
    return out;
}

std::string richTextPlain(const std::string& text) {
    std::string out;
    for (const RichRun& run : parseRichText(text)) out += run.text;
    return out;
}

}  // namespace quiz
