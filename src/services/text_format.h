#pragma once
// Numbered placeholders "{p0}", "{p1}", ... in translated templates. Values are
// always texts: callers turn numbers into decimal text before the call.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "services/i18n.h"

namespace ui {

// Every occurrence of `placeholder` replaced by `replacement`; the search
// continues after the inserted text, so a replacement is never searched again.
// An empty placeholder changes nothing.
std::string replaceAll(std::string text, const std::string& placeholder, const std::string& replacement);

// Fills "{p0}".."{p3}" of an already translated text, in that order.
std::string fillPlaceholders(const std::string& text, const std::string& p0, const std::string& p1,
                             const std::string& p2, const std::string& p3);

// Picks the word that agrees with a count: "{p1:year|years}" becomes "year"
// when args[1] is "1" and "years" otherwise. Languages without plural forms
// simply never write it. A form whose number has no argument stays as written.
std::string chooseCountWords(const std::string& text, const std::vector<std::string>& args);

// Fills "{p<i>}" with args[i] for i in index order on the growing text, after
// choosing the count words.
std::string fillNumbered(std::string text, const std::vector<std::string>& args);

// Where one argument landed in a filled text: bytes [start, end).
struct FilledRange {
    int arg = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// Fills "{p<i>}" with args[i] in one pass from left to right (inserted texts
// are never searched again) and reports where each inserted argument landed,
// in text order, whatever the template's word order. A placeholder whose
// number has no argument stays as written. Count words are chosen first.
std::string fillNumberedTracked(const std::string& text, const std::vector<std::string>& args,
                                std::vector<FilledRange>& ranges);

namespace detail {
inline std::string formatArg(const std::string& s) { return s; }
inline std::string formatArg(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace detail

// Translates the template (key or literal, as translate() does) and fills
// "{p0}".. from the arguments (strings or text pointers).
template <class... Args>
std::string trFormat(const std::string& tmpl, const Args&... args) {
    static_assert(sizeof...(Args) <= 7, "trFormat takes at most seven arguments");
    return fillNumbered(translate(tmpl), std::vector<std::string>{detail::formatArg(args)...});
}

// The template as a text pointer; a null pointer is an empty template.
template <class... Args>
std::string trFormat(const char* tmpl, const Args&... args) {
    return trFormat(std::string(tmpl ? tmpl : ""), args...);
}

// trString of the key with every "{p0}" replaced by the argument.
std::string trFormatP0(const char* key, const std::string& p0);

// The template key of a sentence about a seat: when the seat is the player's
// and the current language has the key's ".you" form, that form ("You win"
// where another seat reads "{p0} wins"); otherwise the key itself. Languages
// whose verbs do not change with the subject simply have no ".you" forms.
std::string seatTemplateKey(const std::string& key, bool player);

// Two parts of one name written together ("鄱湖安" and "Tax Office
// Commissioner", an honorific and its office): in a language written with
// spaces (English) a space between them; in Chinese and Japanese a space only
// where Latin letters or digits meet Chinese or Japanese characters, nothing
// where Chinese meets Chinese. A part that brings its own space keeps it.
std::string joinNameParts(const std::string& left, const std::string& right);

}  // namespace ui
