#pragma once
// Traditional-script conversion of person and place names, and the small
// UTF-8 character helpers shared with a few callers. UI-thread only.
//
// Conversion applies only while the settings' language is "zh_tw" (the
// language override is not consulted). Whole phrases are matched first,
// longest first, then single characters; unlisted characters stay as they are.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"

namespace ui {

using ConversionTable = std::unordered_map<std::string, std::string>;

struct NameConversionTables {
    ConversionTable surnameChars;
    ConversionTable givenChars;
    ConversionTable surnamePhrases;
    ConversionTable givenPhrases;
    size_t maxPhraseLen = 0;  // characters in the longest key of the two phrase tables
};

struct PlaceConversionTables {
    ConversionTable phrases;
    ConversionTable chars;
    size_t maxPhraseLen = 0;  // characters in the longest key of phrases or chars
};

// Part selector of toTraditionalName.
constexpr int kSurnamePart = 0;
constexpr int kGivenNamePart = 1;

std::string toTraditionalName(const std::string& text, int part);
std::string toTraditionalPlace(const std::string& place);

// A text put together from name characters (an era name, an honorific or a
// posthumous title): its language-table entry when there is one (a title
// taken whole from a list), else in zh_tw converted like a given name.
std::string translateComposedName(const std::string& text);

// A person's full name, surname first, in zh_tw: the longest listed
// multi-character surname (four, three, then two characters) at its start,
// else its first character, converted as a surname, the rest as a given
// name. Other languages get the name unchanged.
using SurnameSet = std::unordered_set<std::string>;
std::string toTraditionalFullName(const std::string& name, const SurnameSet& surnames);
std::string toTraditionalFullName(const std::string& name);
// The surnames of two or more characters in a surnames document (its
// "double", "ancient" and "minority" lists); anything else is skipped.
SurnameSet multiCharSurnameSet(const nlohmann::json& surnames);
// The process-wide set, built once from the document the first caller
// passes (empty when that is null) and kept for the rest of the process.
const SurnameSet& multiCharSurnames(const nlohmann::json* surnames = nullptr);

// Process-wide tables from name_s2t.json and place_s2t.json, loaded on first
// call. A file that is missing, damaged or of an older form is said once on
// standard error ("[script] name_s2t.json: ..."); the converters then copy
// what no table holds.
const NameConversionTables& nameConversionTables();
const PlaceConversionTables& placeConversionTables();

// Table parsing from a file's text. A text that does not parse gives empty
// tables. `fault` (when given) receives the first thing wrong: a syntax
// fault (line and column), a top level that is no object, a "version" that
// is no number or below 2 (the tables of version 1 are still read, as one
// character table), or a table that is no object.
NameConversionTables parseNameConversionTables(const std::string& text, core::DataFault* fault = nullptr);
PlaceConversionTables parsePlaceConversionTables(const std::string& text, core::DataFault* fault = nullptr);

// The longest-match conversion itself, independent of the settings.
std::string convertScript(const std::string& text, const ConversionTable& chars, const ConversionTable& phrases,
                          size_t maxPhraseLen);

size_t maxKeyCharCount(const ConversionTable& table);
size_t utf8Length(const std::string& text);
// Bytes taken by the next `count` characters from byte `pos`; 0 when count is
// 0 or the text ends before that many whole characters.
size_t utf8Advance(const std::string& text, size_t pos, size_t count);
// The first `count` characters followed by `suffix` when the text is longer;
// else the text unchanged.
std::string truncateUtf8(const std::string& text, size_t count, const std::string& suffix);

}  // namespace ui
