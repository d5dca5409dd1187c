// The year's status lines, and the office titles of the log that a tap
// explains.
#include "data/game_rules.h"
#include "screens/main_screen.h"

#include <algorithm>

#include "screens/route_kinds.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {


// Gives 0 to 15 for a digit in either case, so 'b' and 'B' both yield 11. Any other character
// yields -1, which officialColor takes as a sign that the whole colour string is unusable.
int colourHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Gathers the names from the screen's own name records first, then from the session when there is
// one. Sizes in the final sort are byte counts, so a surname joined to a given name comes before
// either of the two alone.
std::vector<std::string> MainScreen::shownNames() const {
    std::vector<std::string> names;
    auto add = [&names](const std::string& n) {
        if (!n.empty()) names.push_back(n);
    };
    add(currentName.surname);
    add(currentName.givenName);
    add(currentName.surname + currentName.givenName);
    add(pendingPerson.surname);
    add(pendingPerson.givenName);
    for (const std::string& n : pendingPerson.nameCandidates) add(n);
    if (game) {
        const core::GameSession& g = *game;
        for (const std::string& n : {g.familyName, g.givenName, g.courtesyZi, g.courtesyHao, g.title, g.eraName})
            add(n);
        add(displayName());
        // Joined here in the same way statusPanel prefixes the surname to the displayed name, so
        // that the combined text is in the list as well as its parts.
        add(currentName.surname + displayName());  // the identity of the status line
        for (const std::string& n : g.existingEras) add(n);
        for (const std::string& n : g.pendingCourtesyNames) add(n);
        for (const std::string& n : g.pendingHaoOptions) add(n);
        const core::PostingPlaces& p = g.postings;
        for (const std::string& n : {p.countyname1, p.countyname2, p.countyname3, p.statename, p.cityname, p.cityname2,
                                     p.provincename, p.multiprovincename})
            add(n);
        for (const core::GenealogyRecord& r : g.genealogy) {
            for (const std::string& n : {r.name.familyName, r.name.givenName, r.name.courtesyZi, r.name.courtesyHao,
                                         r.titlename, r.posthumousTitle, r.conferralTitle, r.conferralPosthumous})
                add(n);
            add(r.name.familyName + r.name.givenName);
        }
    }
    // Whole names before their parts.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Picks the name by route. An art name wins on the commoner and guoshi routes, and on lulin and
// shuihui it is followed by surname and given name. On other routes, or with no art name, the
// courtesy name is used, and the given name when that is empty too.
std::string MainScreen::displayName() const {
    if (!game) return currentName.givenName;
    const core::GameSession& g = *game;
    if (!g.courtesyHao.empty()) {
        if (isCommonerRoute(g.route) || g.route == "guoshi") return g.courtesyHao;
        if (g.route == "lulin" || g.route == "shuihui")
            return g.courtesyHao + currentName.surname + currentName.givenName;
    }
    return !g.courtesyZi.empty() ? g.courtesyZi : g.givenName;
}

// Appends the text and records its colour as a half-open byte range. The start must be read before
// the append: with 12 bytes in the line, a 6-byte text gets the span 12 to 18. Empty text leaves
// both line and spans untouched.
void MainScreen::appendColored(std::string& line, std::vector<ColorSpan>& spans, const std::string& text,
                               std::uint32_t color) {
    if (text.empty()) return;
    const std::size_t start = line.size();
    line += text;
    spans.push_back({start, line.size(), color});
}

// Turns a "#RRGGBB" rule entry into a packed colour with red in the lowest byte and full alpha on
// top; "#FF8000" becomes 0xff0080ff. Rules that are absent or malformed give the plain text colour
// instead.
std::uint32_t MainScreen::officialColor(int positionIndex) const {
    const nlohmann::json& colors = rules.official_colors;
    if (!colors.is_array() || colors.empty()) return textColor;
    const int last = static_cast<int>(colors.size()) - 1;
    // The index is clamped to the table: with five colours, -1 reads entry 0 and 9 reads entry 4.
    // The empty check above is what keeps last from being -1.
    const auto& c = colors[static_cast<std::size_t>(positionIndex < 0 ? 0 : positionIndex > last ? last : positionIndex)];
    if (!c.is_string()) return textColor;
    const std::string s = c.get<std::string>();
    // Exactly seven characters are required, so the loop below can read positions 1 to 6 without
    // running past the end.
    if (s.size() != 7 || s[0] != '#') return textColor;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = colourHexDigit(s[static_cast<std::size_t>(i) + 1])) < 0) return textColor;
    const std::uint32_t r = static_cast<std::uint32_t>(v[0] * 16 + v[1]);
    const std::uint32_t g = static_cast<std::uint32_t>(v[2] * 16 + v[3]);
    const std::uint32_t b = static_cast<std::uint32_t>(v[4] * 16 + v[5]);
    return r | g << 8 | b << 16 | 0xff000000u;
}

// Finds the term's rank on the current route's ladder by exact match with the untranslated name.
// The result is -1 without a session, for a route the rules don't list, and for a term from
// another route.
int MainScreen::positionIndexOf(const std::string& term) const {
    if (!game || !rules.routes.is_object()) return -1;
    auto it = rules.routes.find(game->route);
    if (it == rules.routes.end() || !it->is_array()) return -1;
    int i = 0;
    for (const auto& t : *it) {
        if (t.is_string() && t.get<std::string>() == term) return i;
        // Entries that aren't strings are counted too, so the result stays the real array index
        // that officialColor expects.
        ++i;
    }
    return -1;
}

namespace {

// The head of `text` before `tail`, when `text` ends with a non-empty `tail`.
bool splitTail(const std::string& text, const std::string& tail, std::string& head) {
    // A text no longer than the tail is refused, which keeps the subtraction from wrapping and
    // means a successful split has a non-empty head. On failure head is left as it was.
    if (tail.empty() || text.size() <= tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    head = text.substr(0, text.size() - tail.size());
    return true;
}

}  // namespace

// Converts place and office separately, since a place name goes through its own conversion while
// the office is a translatable term. When the posting doesn't end with the current office, or is
// nothing but the office, it is translated whole.
std::string MainScreen::postingText(const std::string& posting) const {
    std::string place;
    const std::string office = game ? game->currentPositionTitle() : std::string();
    if (splitTail(posting, office, place)) return joinNameParts(toTraditionalPlace(place), translate(office));
    return translate(posting);
}

// Same split as postingText, but the part before the office is an honorific and goes through the
// composed-name translation.
std::string MainScreen::titleText(const std::string& title) const {
    std::string honorific;
    const std::string office = game ? game->currentPositionTitle() : std::string();
    if (splitTail(title, office, honorific)) return joinNameParts(translateComposedName(honorific), translate(office));
    return translate(title);
}

// Splits at the first dash, so any later dash stays in the second part: "a-b-c" gives "a" and
// "b-c".
std::string MainScreen::itemNameText(const std::string& name) {
    // Items are named "quality-kind" (残本-《天工开物》).
    const std::size_t dash = name.find('-');
    if (dash == std::string::npos) return translate(name);
    return trFormat("ui.main.tpl.item_name", translate(name.substr(0, dash)), translate(name.substr(dash + 1)));
}

void MainScreen::statusPanel(const core::GameSession::StepResult& R) {
    if (!game) return;
    const core::GameSession& g = *game;
    const char* labelKey = "ui.main.label.current_identity";
    // Outer routes and positions at level 0 or below keep the identity label.
    if (!isOuterRoute(g.route) && g.positionLevel(g.route, g.pos) > 0)
        labelKey = g.route == "guoshi" ? "ui.main.label.current_cultivation" : "ui.main.label.current_office";
    std::string position = g.currentPostingText();
    if (position.empty()) position = tr("ui.main.label.baiding");
    // An outlaw goes by art name, surname and given name in one; each part
    // converts through its own table, so the surname reads as a surname (余
    // stays 余, where the given-name table writes 餘).
    const bool outlawIdentity = !g.courtesyHao.empty() && (g.route == "lulin" || g.route == "shuihui");
    const std::string name = outlawIdentity ? toTraditionalName(g.courtesyHao, 1) +
                                                  toTraditionalName(currentName.surname, 0) +
                                                  toTraditionalName(currentName.givenName, 1)
                                            : toTraditionalName(displayName(), 1);
    const bool artNameAlone = !g.courtesyHao.empty() && (isOuterRoute(g.route) || g.route == "guoshi");
    // An outlaw's name already contains the surname, so putting it in front again would show it
    // twice.
    const std::string identity = artNameAlone ? name : toTraditionalName(currentName.surname, 0) + name;
    const int age = R.age >= 1 ? R.age : g.age;

    std::string line = trFormat("ui.main.tpl.ordinal_prefix_generation_comma", std::to_string(g.generation));
    std::vector<ColorSpan> spans;
    // The line may only grow from here on, because each recorded span is an offset into what has
    // been written so far.
    appendColored(line, spans, translateComposedName(g.eraName), accentColor);
    // English counts reign years in figures; Chinese and Japanese in numerals ("元", "十八").
    const std::string eraYear = currentLanguage() == "en" && !g.eraName.empty()
                                    ? std::to_string(std::max(1, g.emperor.reignYears))
                                    : translate(g.currentEraYearText());
    line += trFormat("ui.main.tpl.year_comma_age_comma", eraYear, identity,
                     std::to_string(age), tr(labelKey));
    appendColored(line, spans, postingText(position), officialColor(g.pos));
    logPanel.addLine(line, textColor, {}, std::move(spans));

    // In the year of a death the funeral lines follow and tell what it cost
    // and what is left, so this line shows the wealth before it.
    const int wealth = R.funeralHeld ? R.wealthBeforeFuneral : R.wealth >= 1 ? R.wealth : g.wealth;
    // Without a funeral, a step result below 1 is passed over in favour of the session's own
    // wealth.
    logPanel.addLine(std::string(tr("ui.main.label.current_wealth")) + taelText(wealth),
                     titleColor);
}

// Returns true only when the tap landed on a known term and its description was written to the
// log.
bool MainScreen::onLogTap(const input::Event& ev) {
    if (ev.kind != input::Tap) return false;
    std::string piece;
    std::size_t offset = 0;
    if (!logPanel.textAt(ev.x, ev.y, piece, offset)) return false;
    const std::string term = linkDescription(piece, offset);
    if (term.empty()) return false;
    showDescription(term);
    return true;
}

// Looks behind the office and identity labels first, where even a one-character title counts.
// Elsewhere a term needs at least 6 bytes, two Chinese characters in UTF-8, so that a single
// character within ordinary prose isn't taken for a title.
std::string MainScreen::linkDescription(const std::string& piece, std::size_t byteOffset) const {
    for (const char* key : {"ui.main.label.current_office_colon", "ui.main.label.current_identity_colon"}) {
        const std::string label = tr(key);
        const std::size_t b = label.empty() ? 0 : piece.find(label);
        if (b == std::string::npos) continue;
        const std::size_t from = b + label.size();
        // A tap on the label itself, or ahead of it, can't mean the title that follows.
        if (byteOffset < from) continue;
        std::string term = findTermAt(piece, byteOffset, from, 1);
        if (!term.empty()) return term;
    }
    return findTermAt(piece, byteOffset, 0, 6);
}

// Matches the translated term against the shown text but returns the untranslated one, which is
// the key for descriptions and route ladders. When several terms cover the tapped byte, the first
// in officialTerms wins.
std::string MainScreen::findTermAt(const std::string& piece, std::size_t byteOffset, std::size_t from,
                                   std::size_t minLength) const {
    for (const std::string& term : officialTerms) {
        if (term.size() < minLength) continue;
        const std::string t = translate(term);
        if (t.empty()) continue;
        // Checks every occurrence, since the same title may appear twice in a line. A 6-byte match
        // at 10 covers offsets 10 to 15.
        for (std::size_t at = piece.find(t, from); at != std::string::npos; at = piece.find(t, at + 1))
            if (byteOffset >= at && byteOffset < at + t.size()) return term;
    }
    return {};
}

void MainScreen::showDescription(const std::string& term) {
    std::string desc;
    const nlohmann::json& all = rules.official_descriptions;
    if (all.is_object()) {
        // The description is the first element of the term's array. Any other shape leaves it
        // empty, which leads to the grey line below.
        auto it = all.find(term);
        if (it != all.end() && it->is_array() && !it->empty() && it->front().is_string())
            desc = it->front().get<std::string>();
    }
    const std::string shown = translate(term);
    if (desc.empty()) {
        logPanel.addLine(trFormat("ui.main.tpl.no_description", shown), 0xff969696u);
        return;
    }
    const int index = positionIndexOf(term);
    const std::uint32_t color = index < 0 ? 0xffffffffu : officialColor(index);
    // The span stops before the colon, so just the title takes the rank colour, or white when it
    // isn't on the current route.
    logPanel.addLine(shown + tr("ui.common.punct.colon") + translate(desc), textColor, {}, {{0, shown.size(), color}});
}

}  // namespace ui
