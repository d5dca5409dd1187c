#pragma once
// The text audit: checks over the texts a frame draws that the fit check
// (text_cache.h) cannot make from one text and its box. Tests switch them on
// (setTextAuditChecks) and hear what they find through the misfit sink; the
// program never does, so a draw costs it the test of one flag.
//
// - Script: a text drawn in Traditional Chinese still holds a character that
//   the game's simplified-to-traditional tables always convert, or a form of
//   a one-to-many conversion the context does not call for.
// - Untranslated: a text drawn in English holds a Chinese character or a
//   full-width mark; in Japanese, a Simplified character Japanese does not
//   write, or a run of Chinese from the Simplified table that no Japanese
//   text holds (see ScriptTables).
// - Covered: later draws of the same frame change the pixels of a text's
//   glyphs (a tile, a pill, a divider, another text), unless a covering
//   panel hides the text whole.
// - Break: a Japanese line is broken where Japanese does not break.
// - Wording: a text drawn in English puts "a" before a word read with a
//   vowel sound or "an" before one read with a consonant ("a art", "a 8"),
//   or runs Chinese characters into a Latin word with no space between
//   ("信勤相Governor"). A text is read as drawn, filled in; an article that
//   ends a line of a wrap is read with the word that begins the next.
//
// Names (personal, era and place names) stay in Chinese characters in
// English and Japanese, and faces drawn with the font (tiles, cards, board
// pieces) are artwork: the screens that draw them say so with a
// TextRoleScope. UI thread only.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui {

// What the texts drawn inside a TextRoleScope are.
enum class TextRole {
    Text,     // words to read, in the player's language
    Name,     // personal, era or place names: Chinese characters in English
              // and Japanese, converted in Traditional Chinese
    Artwork,  // faces drawn with the font (tiles, badges, board pieces): the
              // same picture in every language, stacked and covered as the
              // game needs, but converted in Traditional Chinese
};

// While alive, the texts drawn belong to the role; scopes nest and the
// innermost counts. Given parts instead of a role, only those parts of a
// text are kept as they are (a name in a sentence, a face the rules quote,
// a mark the rules fix):
//     const ui::TextRoleScope faces(ui::TextRole::Artwork);
//     const ui::TextRoleScope names({seatName, placeName});
class TextRoleScope {
public:
    explicit TextRoleScope(TextRole role);
    explicit TextRoleScope(std::vector<std::string> names);
    ~TextRoleScope();
    TextRoleScope(const TextRoleScope&) = delete;
    TextRoleScope& operator=(const TextRoleScope&) = delete;
};

// A panel meant to hide what lies under it (a modal backdrop, a result or
// rules panel) declares its rectangle as it is drawn: a text drawn before it
// that lies wholly inside is not reported as covered; one it cuts is. A fill
// over the whole canvas (a dimmed backdrop) declares itself. The footer's key
// hint is never excused by a translucent cover: the keys it names are the
// ones acting now, so it must stay readable, or be hidden whole under an
// opaque fill.
void coverBelow(const SDL_Rect& rect);
// A short-lived notice (a toast) laid over the table on purpose: the texts it
// lands on, whole or in part, are meant to be covered while it shows; the
// key hint still is not.
void noticeOver(const SDL_Rect& rect);

// The draw kit's hooks: a rectangle filled with a packed colour (0xAABBGGRR),
// and a key hint made for the footer.
void noteFill(SDL_Renderer* renderer, const SDL_Rect& rect, std::uint32_t colour);
void noteKeyHint(const std::string& hint);
// A tile, card or piece picture copied onto the frame: a text laid on it
// later in the frame is reported (the seat name on the wall's tiles). A text
// laid over other drawings is found from the pixels alone: those under its
// glyphs are not one ground (a divider, another text, several tiles).
void notePicture(SDL_Renderer* renderer, const SDL_Rect& rect);

// The checks, switched on by tests.
enum TextAuditCheck : unsigned {
    kAuditScript = 1u,
    kAuditUntranslated = 2u,
    kAuditCovered = 4u,
    kAuditBreaks = 8u,
    kAuditWording = 16u,
    kAuditAll = 31u,
};
void setTextAuditChecks(unsigned checks);
unsigned textAuditChecks();
// The break check remembers the lines that follow a wrong break, from the
// wrap to their drawing; a test that starts over forgets them.
void forgetAuditedLines();

// The covered check works on one frame drawn with the renderer, unscaled and
// onto its own output, between these two calls; the second reports.
void beginAuditFrame(SDL_Renderer* renderer);
void endAuditFrame();

// The characters the script checks go by, built from the game's own
// tables: the Simplified, Traditional and Japanese language tables and the
// conversion tables (name_s2t.json, place_s2t.json, and the converter's
// fixes, which keep some forms: the surname 于 stays 于). A conversion table
// is any JSON object whose string members map a Simplified text to its
// Traditional one; nested objects are read too.
struct ScriptTables {
    // Characters whose Traditional form always differs: converted by a
    // table or by the language tables' own pairs (the Simplified and
    // Traditional texts of one key, character by character where their
    // lengths match), and never kept: not a Traditional form in any table,
    // not written in any Traditional text, kept by no pair.
    std::unordered_set<std::uint32_t> alwaysConverted;
    // Runs of two or more Chinese characters in the Simplified texts.
    std::unordered_set<std::string> simplifiedRuns;
    // Every Japanese text, one after the other (the Japanese table's values,
    // but those that only repeat a Simplified text holding a converted
    // character), for "does Japanese write this" look-ups.
    std::string japaneseCorpus;
    mutable std::unordered_map<std::string, bool> japaneseHas;  // memo of look-ups

    static ScriptTables build(const std::unordered_map<std::string, std::string>& zh,
                              const std::unordered_map<std::string, std::string>& zhTw,
                              const std::unordered_map<std::string, std::string>& ja,
                              const std::vector<nlohmann::json>& conversionTables);
};
// The tables the checks use; the first use without tables set builds them
// from the language tables and the data directory's conversion tables.
void setScriptTables(ScriptTables tables);
const ScriptTables& scriptTables();

// The checks on one text, for tests and for the draw hook. Each returns what
// it found (the characters or the run), empty when the text passes.
// Traditional: the characters left in Simplified form.
std::string simplifiedLeft(const std::string& text, const ScriptTables& tables);
// Traditional: a form of a one-to-many conversion written where the context
// calls for another (隻 for 只 "only", 麼 in 么九, 遊 in 頭游, 迴圈 for
// 循環, 擴充套件 for 擴展): each form outside the words that approve it,
// with the form meant.
std::string wrongTraditionalForm(const std::string& text);
// English ("en") or Japanese ("ja"): Chinese the language does not write,
// with names (the parts given) taken out first.
std::string untranslatedChinese(const std::string& text, const std::string& language, const ScriptTables& tables,
                                const std::vector<std::string>& names = {});
// English: the wording faults of a text, each with the words at fault and
// what was meant ("a art (an?)", "信勤相|Governor (no space)"), joined by
// "; "; empty when it reads right.
std::string englishWordingFaults(const std::string& text);
// Whether an English word, a number or a letter begins with a vowel sound
// when read: "art", "hour", "heir", "8", "11", "18", "A", "F", "HP" do;
// "union", "one", "unit", "European", "1", "U", "KPI" do not.
bool readsWithVowelSound(const std::string& word);
// A Japanese line break between two lines: why it is wrong, or empty.
std::string badJapaneseBreak(const std::string& before, const std::string& after);

// Whether the character can be written in Japanese (it has a code in the
// JIS character sets of Windows-31J).
bool japaneseWrites(std::uint32_t codePoint);
bool isHan(std::uint32_t codePoint);

// The draw hooks of the text cache (text_cache.cpp).
namespace audit {
bool active();
// Called before and after a text is drawn at its ink rectangle.
void beforeText(SDL_Renderer* renderer, const char* text, const SDL_Rect& ink);
void afterText(SDL_Renderer* renderer);
// The content checks of a drawn text.
void checkText(const char* text);
// The lines a wrap made of a text (the Japanese break check; the lines of
// a key hint).
void noteWrapped(const std::string& text, const std::vector<std::string>& lines);
}  // namespace audit

}  // namespace ui
