/*
 * Fills numbered placeholders in translated templates and joins the parts of names. Count forms
 * are resolved first, then plain placeholders: fillNumbered does this with one replaceAll pass per
 * argument, while fillNumberedTracked makes a single scan, so that byte positions stay true. The
 * other fill functions here go through fillNumbered. Name joining and the choice of seat keys
 * depend on the current language.
 */
#include "services/text_format.h"

#include <algorithm>

namespace ui {

std::string replaceAll(std::string text, const std::string& placeholder, const std::string& replacement) {
    if (placeholder.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
        text.replace(pos, placeholder.size(), replacement);
        // Skips the inserted text; without this, replacing "a" by "aa" would never end.
        pos += replacement.size();
    }
    return text;
}

namespace {

// Copies `text`, handing every "{p<digits>" whose number has an argument to
// `expand(index, after, out)`: `after` is the position behind the digits.
// `expand` appends the replacement and returns where the form ends, or npos
// (appending nothing) when the form is not its kind; then it is copied as
// written. Inserted texts are never scanned again.
template <class Expand>
std::string expandNumbered(const std::string& text, std::size_t argCount, Expand expand) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("{p", i);
        if (open == std::string::npos) break;
        std::size_t j = open + 2;
        std::size_t index = 0;
        bool digits = false;
        // The bound stops the number at four digits at most, so a long run of digits cannot
        // overflow it.
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < 1000) {
            index = index * 10 + static_cast<std::size_t>(text[j] - '0');
            digits = true;
            ++j;
        }
        out.append(text, i, open - i);
        // Without the check on digits, "{p}" or "{pot" would pass as argument 0.
        const std::size_t end = digits && index < argCount ? expand(index, j, out) : std::string::npos;
        if (end == std::string::npos) {
            // Only "{p" is copied here; scanning resumes right behind it, so a later placeholder
            // is still found.
            out.append(text, open, 2);
            i = open + 2;
        } else {
            i = end;
        }
    }
    out.append(text, std::min(i, text.size()), std::string::npos);
    return out;
}

}  // namespace

std::string chooseCountWords(const std::string& text, const std::vector<std::string>& args) {
    return expandNumbered(text, args.size(), [&](std::size_t index, std::size_t at, std::string& out) {
        // In "{p0:day|days}" `at` is 3, `bar` 7 and `close` 12: "1" takes 3 bytes from 4, any
        // other text 4 bytes from 8, and scanning goes on at 13.
        const std::size_t bar = text.find('|', at);
        const std::size_t close = text.find('}', at);
        if (at >= text.size() || text[at] != ':' || bar == std::string::npos || close == std::string::npos ||
            bar > close)
            return std::string::npos;
        if (args[index] == "1")
            out.append(text, at + 1, bar - at - 1);
        else
            out.append(text, bar + 1, close - bar - 1);
        return close + 1;
    });
}

std::string fillNumbered(std::string text, const std::vector<std::string>& args) {
    // Done before any argument is inserted, so an argument's own text is never read as a count
    // form. The passes below do reread it: with args "{p1}" and "x", "{p0}" ends as "x".
    text = chooseCountWords(text, args);
    for (size_t i = 0; i < args.size(); ++i)
        text = replaceAll(std::move(text), "{p" + std::to_string(i) + "}", args[i]);
    return text;
}

std::string fillNumberedTracked(const std::string& tmpl, const std::vector<std::string>& args,
                                std::vector<FilledRange>& ranges) {
    ranges.clear();
    const std::string text = chooseCountWords(tmpl, args);
    return expandNumbered(text, args.size(), [&](std::size_t index, std::size_t at, std::string& out) {
        if (at >= text.size() || text[at] != '}') return std::string::npos;
        // The text before the placeholder is already in `out`, which only grows, so this offset
        // holds in the final string. An empty argument gives a range with start equal to end.
        const std::size_t start = out.size();
        out += args[index];
        ranges.push_back({static_cast<int>(index), start, out.size()});
        return at + 1;
    });
}

std::string fillPlaceholders(const std::string& text, const std::string& p0, const std::string& p1,
                             const std::string& p2, const std::string& p3) {
    // All four are passed even when empty, so "{p3}" with an empty p3 vanishes instead of staying
    // as written.
    return fillNumbered(text, {p0, p1, p2, p3});
}

std::string trFormatP0(const char* key, const std::string& p0) {
    return fillNumbered(trString(key), {p0});
}

std::string joinNameParts(const std::string& left, const std::string& right) {
    if (left.empty() || right.empty()) return left + right;
    if (left.back() == ' ' || right.front() == ' ') return left + right;
    // A language written with spaces between its words parts every name
    // from the next, whatever script each is shown in.
    if (*wordGap()) return left + wordGap() + right;
    const auto latin = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    };
    // Every byte of a non-ASCII UTF-8 character is at least 0x80, so one byte on each side of the
    // joint is enough. ASCII punctuation is neither wide nor latin and gets no space.
    const auto wide = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    const char last = left.back(), first = right.front();
    const bool gap = (wide(last) && latin(first)) || (latin(last) && wide(first));
    return gap ? left + " " + right : left + right;
}

std::string seatTemplateKey(const std::string& key, bool player) {
    if (!player) return key;
    const std::string you = key + ".you";
    const LanguageTable& table = languageTable(currentLanguage().c_str());
    return table.count(you) ? you : key;
}

}  // namespace ui
