#include "services/text_format.h"

namespace ui {

std::string replaceAll(std::string text, const std::string& placeholder, const std::string& replacement) {
    if (placeholder.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
        text.replace(pos, placeholder.size(), replacement);
        pos += replacement.size();
    }
    return text;
}

std::string fillNumbered(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i)
        text = replaceAll(std::move(text), "{p" + std::to_string(i) + "}", args[i]);
    return text;
}

std::string fillPlaceholders(const std::string& text, const std::string& p0, const std::string& p1,
                             const std::string& p2, const std::string& p3) {
    return fillNumbered(text, {p0, p1, p2, p3});
}

std::string trFormatP0(const char* key, const std::string& p0) {
    return replaceAll(trString(key), "{p0}", p0);
}

}  // namespace ui
