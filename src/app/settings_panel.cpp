/*
 * Turns the controls JSON into rows of text, lays them out to fit a page, and runs and draws the
 * settings overlay on a 1280 by 720 canvas. Input methods change a small shared state (page,
 * selected item, language choice, scroll offset), and the render methods read that state afresh on
 * every frame. Help text passes through parseControlsHelp and layoutHelpRows before renderHelp
 * draws it, with the finished layout cached in between. Tap areas are fixed numbers that repeat
 * the drawn button rectangles, so the two must change together.
 */
#include "app/settings_panel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "services/settings.h"
#include "app/text_cache.h"
#include "app/text_audit.h"
#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"

namespace ui {
namespace {

// Packed as alpha, blue, green, red from the highest byte down, so kGold is red 255, green 220,
// blue 100.
constexpr std::uint32_t kGold = 0xFF64DCFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kGrey = 0xFFA8A8A8u;
constexpr std::uint32_t kHelpText = 0xFFC8DCE6u;  // 230, 220, 200
// This key is itself readable text: with no text hook installed, text() returns the key unchanged
// and the failure row still says something.
constexpr const char* kHelpFailKey = "读取 data/ui/controls.json 失败";
constexpr const char* kHelpTitleKey = "操作说明";

// Menu geometry for n items.
constexpr int menuTop(int n) { return (742 - 98 * n) / 2; }

// Opaque colours are drawn without blending: the same pixels, and the
// software renderer writes them at once instead of blending each one.
void setColour(SDL_Renderer* r, int red, int green, int blue, int alpha) {
    SDL_SetRenderDrawBlendMode(r, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(red), static_cast<Uint8>(green), static_cast<Uint8>(blue),
                           static_cast<Uint8>(alpha));
}

// Draws in whatever colour is current, so setColour has to come first. The same holds for
// outlineRect.
void fillRect(SDL_Renderer* r, int x, int y, int w, int h) {
    SDL_Rect rc{x, y, w, h};
    SDL_RenderFillRect(r, &rc);
}

void outlineRect(SDL_Renderer* r, int x, int y, int w, int h) {
    SDL_Rect rc{x, y, w, h};
    SDL_RenderDrawRect(r, &rc);
}

}  // namespace

// Rows go straight into the result as they are read, so a bad third row leaves the heading and the
// first two in place, followed by the failure row. An unreadable file gives the failure row alone.
std::vector<HelpRow> parseControlsHelp(bool readOk, const std::string& content,
                                       const std::function<std::string(const std::string&)>& text) {
    auto tx = [&](const std::string& key) { return text ? text(key) : key; };
    std::vector<HelpRow> rows;
    bool ok = readOk;
    if (ok) {
        // at(), value() and get() throw on a missing member or a wrong type, so they share the one
        // catch with the explicit checks.
        try {
            nlohmann::json doc;
            if (!core::parseBoundedJson(content, core::JsonLimits{1u << 20, 8}, "ui/controls.json", doc, nullptr))
                throw std::runtime_error("controls: not JSON");
            const nlohmann::json& pc = doc.at("platforms").at("pc_keyboard");
            if (!pc.is_object()) throw std::runtime_error("controls: pc_keyboard is not an object");
            const std::string label = pc.value("label", std::string());
            if (!label.empty()) rows.push_back({tx(label), 26, kGold, true, 12, {}, "", ""});
            const nlohmann::json& list = pc.at("rows");
            if (!list.is_array()) throw std::runtime_error("controls: rows is not an array");
            for (const nlohmann::json& row : list) {
                const std::string sepText = row.value("sep", std::string("|"));
                // Anything but "+" falls back to the bar. sep points at a literal, so it outlives
                // sepText.
                const char* sep = sepText == "+" ? " + " : " | ";
                std::string keys;
                std::vector<std::string> names;
                for (const nlohmann::json& k : row.at("keys")) {
                    if (!names.empty()) keys += sep;
                    names.push_back(tx(k.get<std::string>()));
                    keys += names.back();
                }
                const std::string desc = tx(row.value("desc", std::string()));
                // Keys W and A with separator "+" and description Move give the text "W + A
                // Move". The names, separator and description are stored again on their own for
                // the two-column layout, which does not use the joined text of such a row.
                rows.push_back({keys + "   " + desc, 26, kHelpText, false, 8, std::move(names), sep, desc});
            }
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) rows.push_back({tx(kHelpFailKey), 24, kHelpText, true, 12, {}, "", ""});
    return rows;
}

// The first line of a row keeps its gap and the rest get 0, so a row with gap 8 split in three has
// gaps 8, 0, 0. The column fields are dropped, which makes the result single-column text. Rows
// with empty text pass through whole as spacers.
std::vector<HelpRow> wrapHelpRows(const std::vector<HelpRow>& rows, int maxWidth,
                                  const std::function<int(const std::string&, int)>& charWidth) {
    std::vector<HelpRow> out;
    for (const HelpRow& row : rows) {
        if (row.text.empty()) {
            out.push_back(row);
            continue;
        }
        const std::vector<std::string> lines = wrapMeasured(row.text, maxWidth, [&](const std::string& ch) {
            return charWidth ? charWidth(ch, row.size) : 0;
        });
        for (size_t i = 0; i < lines.size(); ++i)
            out.push_back({lines[i], row.size, row.colour, row.centred, i == 0 ? row.gap : 0, {}, "", ""});
    }
    return out;
}

// A heading of size 26 with gap 12 and a key row of size 26 with gap 8 give 40 + 36 = 76. Unlike
// HelpLayout::height as computed below, nothing is added for descenders.
int helpRowsHeight(const std::vector<HelpRow>& rows) {
    int total = 0;
    for (const HelpRow& r : rows) total += r.gap + r.size + 2;
    return total;
}

HelpLayout layoutHelpRows(const std::vector<HelpRow>& rows, int pageWidth, int maxHeight,
                          const std::function<int(const std::string&, int)>& width) {
    // `width` measures whole texts; wrapping adds up single characters, and
    // a whole line can measure wider than its characters do, so a line that
    // comes out too wide is wrapped again that much narrower.
    auto measure = [&](const std::string& text, int size) { return width ? width(text, size) : 0; };
    auto wrapTo = [&](const std::string& text, int w, int size) {
        int wrapWidth = w;
        std::vector<std::string> lines;
        // With w 390 and a line measuring 396, the excess is 6 and the next try wraps at 384. The
        // excess is always taken against w, not against the narrowed width. After four tries the
        // last result is used even if a line is still too wide.
        for (int attempt = 0; attempt < 4; ++attempt) {
            lines = wrapMeasured(text, wrapWidth, [&](const std::string& ch) { return measure(ch, size); });
            int excess = 0;
            for (const std::string& line : lines) {
                // Trailing spaces are invisible, so they are ignored in the measurement; the
                // returned line keeps them.
                std::string shown = line;
                while (!shown.empty() && shown.back() == ' ') shown.pop_back();
                excess = std::max(excess, measure(shown, size) - w);
            }
            if (excess <= 0 || wrapWidth <= 1) break;
            wrapWidth = std::max(1, wrapWidth - excess);
        }
        return lines;
    };
    HelpLayout layout;
    // Each step takes 2 off every text size and 1 off every gap, then lays everything out again
    // from nothing. Rows of size 26 reach 18 at step 4.
    for (int step = 0;; ++step) {
        // Every size shrinks by the same step; 18 is the smallest key text.
        const int shrink = 2 * step;
        int smallest = 1 << 30;
        layout = HelpLayout{};
        for (const HelpRow& row : rows) {
            std::string keys;
            for (const std::string& name : row.keys) keys += (keys.empty() ? "" : row.keySep) + name;
            layout.keysWidth = std::max(layout.keysWidth, measure(keys, row.size - shrink));
        }
        // The widest joined key list sets the column, but at most two fifths of the page: for a
        // page of 976 that is 390, leaving 976 - 390 - 24 = 562 for descriptions.
        layout.keysWidth = std::min(layout.keysWidth, pageWidth * 2 / 5);
        const int descWidth = std::max(1, pageWidth - layout.keysWidth - SettingsPanel::kHelpColumnGap);
        for (const HelpRow& row : rows) {
            const int size = std::max(1, row.size - shrink);
            smallest = std::min(smallest, size);
            const int gap = std::max(0, row.gap - step);
            auto wrap = [&](const std::string& text, int w) { return wrapTo(text, w, size); };
            std::vector<HelpLine> lines;
            // Headings and the failure row have neither keys nor description, and take the full
            // page width.
            if (row.keys.empty() && row.desc.empty()) {
                for (const std::string& line : wrap(row.text, pageWidth))
                    lines.push_back({line, "", "", size, row.colour, row.centred, 0});
                // An empty row must still produce a line, because lines.front() below needs one.
                if (row.text.empty()) lines.push_back({"", "", "", size, row.colour, row.centred, 0});
            } else {
                // Key names fill the keys column whole; only a name wider
                // than the column is wrapped on its own.
                std::vector<std::string> keys;
                auto emit = [&](const std::string& line) {
                    for (const std::string& part : wrap(line, layout.keysWidth)) keys.push_back(part);
                };
                std::string line;
                for (const std::string& name : row.keys) {
                    // Names are joined while they fit. When the next one does not, the line is
                    // emitted without a trailing separator and that name starts a new line. The
                    // first name is accepted at any width, and emit() wraps it if it is too wide.
                    const std::string joined = line.empty() ? name : line + row.keySep + name;
                    if (line.empty() || measure(joined, size) <= layout.keysWidth) {
                        line = joined;
                        continue;
                    }
                    emit(line);
                    line = name;
                }
                if (!line.empty()) emit(line);
                const std::vector<std::string> desc = wrap(row.desc, descWidth);
                // The two columns are paired line by line and the shorter one is padded with empty
                // strings. The size_t{1} guarantees a line even if both came out empty.
                for (size_t i = 0; i < std::max({keys.size(), desc.size(), size_t{1}}); ++i)
                    lines.push_back({"", i < keys.size() ? keys[i] : "", i < desc.size() ? desc[i] : "", size,
                                     row.colour, false, 0});
            }
            // The gap separates rows, so the wrapped lines of one row stay close together.
            lines.front().gap = gap;
            for (HelpLine& line : lines) {
                layout.height += line.gap + line.size + 2;
                layout.lines.push_back(std::move(line));
            }
        }
        // Room under the last line for its descenders, which reach below
        // the line step.
        if (!layout.lines.empty()) layout.height += layout.lines.back().size / 2;
        // The size limit ends the loop even when the text does not fit; the page then scrolls. The
        // smallest row decides: with a size 24 row present, the search stops at step 3, where size
        // 26 rows are at 20.
        if (layout.height <= maxHeight || smallest <= 18) return layout;
    }
}

SettingsPanel::SettingsPanel(SDL_Renderer* r, TextCache* cache) : renderer(r), textCache(cache) {}

std::string SettingsPanel::text(const std::string& key) const { return textHook ? textHook(key) : key; }

// Starts on the menu with the selection left where it was last time. Any saved language other than
// zh_tw preselects the first choice.
void SettingsPanel::open() {
    page = Menu;
    scroll = 0;
    dragging = false;
    languageChoice = settings().language == "zh_tw" ? 1 : 0;
}

// Goes straight to the help page, even from closed; leaving it leads to the menu, not back to
// closed.
void SettingsPanel::openControlsHelp() {
    page = Help;
    scroll = 0;
}

// Stores the choice through the hook when there is one, otherwise directly, and returns to the
// menu either way.
void SettingsPanel::chooseLanguage() {
    const std::string code = languageChoice == 1 ? "zh_tw" : "zh";
    if (storeLanguage) {
        storeLanguage(code);
    } else {
        changeSettings([&code](Settings& s) { s.language = code; });
    }
    page = Menu;
}

void SettingsPanel::activate() {
    switch (page) {
    case Menu:
        // These numbers are positions in the labels array of renderMenu, so reordering one means
        // reordering the other. Sound and update check stay on the menu, and do nothing when their
        // hook is empty.
        switch (selected) {
        case 0: page = Language; break;
        case 1: if (toggleSound) toggleSound(); break;
        case 2: if (checkUpdate) checkUpdate(); break;
        case 3: page = Help; scroll = 0; break;
        case 4: page = Closed; dragging = false; break;
        default: break;
        }
        break;
    case Language: chooseLanguage(); break;
    case Help: page = Menu; break;
    default: break;
    }
}

// Goes up one level: Help and Language lead to the menu, the menu closes the panel, and a closed
// panel stays closed.
void SettingsPanel::back() {
    if (page == Menu) {
        page = Closed;
        dragging = false;
    } else if (page != Closed) {
        page = Menu;
    }
}

void SettingsPanel::moveSelection(int step) {
    if (step == 0) return;
    if (page == Menu) {
        // Wraps at both ends. From item 0 a step of -1 gives (5 + 0 - 1) % 5 = 4. The second
        // addition and remainder cover larger negative steps: -7 gives -2 first, then 3.
        selected = ((kItems + selected + step) % kItems + kItems) % kItems;
    } else if (page == Language) {
        // With two languages, any nonzero step just switches to the other one, whatever its size
        // or sign.
        languageChoice = languageChoice == 0 ? 1 : 0;
    } else if (page == Help) {
        // Only the top is bounded here. The lower end depends on the laid-out height, so
        // renderHelp limits it when drawing.
        scroll = std::max(0, scroll + 24 * step);
    }
}

void SettingsPanel::scrollWheel(int steps) {
    // The sign is opposite to moveSelection: positive wheel steps move towards the top.
    if (page == Help) scroll = std::max(0, scroll - 24 * steps);
}

void SettingsPanel::dragStart(int y) {
    if (page != Help) return;
    dragging = true;
    dragY = y;
}

void SettingsPanel::dragMove(int y) {
    if (page != Help || !dragging) return;
    // The text follows the pointer: moving from y 400 to 380 adds 20 to scroll. dragY is then
    // updated, so each call handles only the movement since the previous one.
    scroll = std::max(0, scroll + (dragY - y));
    dragY = y;
}

void SettingsPanel::dragEnd() { dragging = false; }

// Bounds are inclusive: a button at x 360 and 560 wide covers 360 to 919. On the menu the first
// button covers y 126 to 201 and the second starts at 224, so a tap between them does nothing. The
// click hook is called here for the help page's back button alone.
void SettingsPanel::onTap(int x, int y) {
    if (page == Help) {
        if (x >= 500 && x <= 779 && y >= 612 && y <= 663) {
            if (click) click();
            page = Menu;
        }
        return;
    }
    if (x < 360 || x > 919) return;
    if (page == Menu) {
        for (int i = 0; i < kItems; ++i) {
            if (y >= 126 + 98 * i && y <= 201 + 98 * i) {
                // activate() acts on the selected item, so the selection has to be set first.
                selected = i;
                activate();
                return;
            }
        }
    } else if (page == Language) {
        for (int i = 0; i < 2; ++i) {
            if (y >= 273 + 98 * i && y <= 348 + 98 * i) {
                languageChoice = i;
                activate();
                return;
            }
        }
    }
}

// A single-column version wrapped at 800 units, without the caching and size search of
// controlsHelpLayout. It reads the file on every call.
std::vector<HelpRow> SettingsPanel::renderControlsHelp(TextCache& cache) {
    std::string content;
    const bool readOk = core::readDataFile(core::joinPath(core::dataDir(), "ui/controls.json"), content);
    std::vector<HelpRow> rows =
        parseControlsHelp(readOk, content, [this](const std::string& k) { return text(k); });
    return wrapHelpRows(rows, 800, [&cache](const std::string& ch, int size) {
        int w = 0, h = 0;
        cache.measureText(ch, size, w, h);
        return w;
    });
}

HelpLayout SettingsPanel::controlsHelpLayout(TextCache& cache) {
    std::string content;
    const bool readOk = core::readDataFile(core::joinPath(core::dataDir(), "ui/controls.json"), content);
    std::vector<HelpRow> rows = parseControlsHelp(readOk, content, [this](const std::string& k) { return text(k); });
    HelpLayoutMade& made = helpLayout_;
    // Comparing the rows catches an edited file as well as changed translations, since the rows
    // hold the text after the hook. The font is compared by pointer.
    if (made.valid && made.rows == rows && made.font == cache.font && made.scale == uiScale()) return made.layout;
    made.layout = layoutHelpRows(rows, 976, kHelpViewHeight, [&cache](const std::string& text, int size) {
        int w = 0, h = 0;
        cache.measureText(text, size, w, h);
        return w;
    });
    // The rows are moved only after the layout has been made from them.
    made.rows = std::move(rows);
    made.font = cache.font;
    made.scale = uiScale();
    made.valid = true;
    return made.layout;
}

void SettingsPanel::renderDim() {
    if (page == Closed || !renderer) return;
    // The top byte of kDim is 0xBE, or 190, so setColour switches blending on. It stays on
    // afterwards; render() is what restores the earlier mode.
    setColour(renderer, 0, 0, 0, static_cast<int>(kDim >> 24));
    fillRect(renderer, 0, 0, 1280, 720);
    coverBelow({0, 0, 1280, 720});  // the overlay hides the screen under it
}

// The two nested outlines form a border two units thick. Titles are centred on x 640, the middle
// of the canvas, which is also the middle of the panels drawn here.
void SettingsPanel::drawPanel(int x, int y, int w, int h, const std::string& titleKey, int titleTop) {
    setColour(renderer, 30, 22, 12, 255);  // opaque: nothing behind shows through the text
    fillRect(renderer, x, y, w, h);
    setColour(renderer, 255, 210, 40, 255);
    outlineRect(renderer, x, y, w, h);
    outlineRect(renderer, x + 1, y + 1, w - 2, h - 2);
    const std::string title = text(titleKey);
    int tw = 0, th = 0;
    textCache->measureText(title, 36, tw, th);
    textCache->drawText(title, 640 - tw / 2, titleTop, kGold, 36);
}

void SettingsPanel::drawButton(int x, int y, int w, int h, bool highlighted, const std::string& label,
                               std::uint32_t labelColour, int labelSize) {
    if (highlighted)
        setColour(renderer, 70, 55, 25, 255);
    else
        setColour(renderer, 45, 35, 22, 255);
    fillRect(renderer, x, y, w, h);
    if (highlighted)
        setColour(renderer, 255, 210, 40, 255);
    else
        setColour(renderer, 140, 110, 50, 255);
    outlineRect(renderer, x, y, w, h);
    int tw = 0, th = 0;
    textCache->measureText(label, labelSize, tw, th);
    textCache->drawText(label, x + w / 2 - tw / 2, y + (h - th) / 2, labelColour, labelSize);
}

void SettingsPanel::renderMenu() {
    // Five items give (742 - 490) / 2 = 126, the first button's top that onTap expects. The panel
    // then runs from y 30 to 674, which leaves room under the last button, ending at 594, for the
    // status and uid lines.
    const int top = menuTop(kItems);
    drawPanel(316, top - 96, 648, 98 * kItems + 154, "psv.settings", top - 74);
    // Without a soundOn hook the label reads as on.
    const bool on = !soundOn || soundOn();
    const std::string labels[kItems] = {
        text("psv.language"),
        text("psv.sfx") + ": " + text(on ? tr("ui.settings.label.on") : tr("ui.settings.label.off")),
        text("psv.checkUpdate"),
        text(kHelpTitleKey),
        text("psv.back"),
    };
    for (int i = 0; i < kItems; ++i)
        drawButton(360, top + 98 * i, 560, 76, i == selected, labels[i], i == 1 ? kGold : kWhite, 32);
    int tw = 0, th = 0;
    if (statusText) {
        const std::string s = statusText();
        if (!s.empty()) {
            textCache->measureText(s, 22, tw, th);
            textCache->drawText(s, 640 - tw / 2, 596, kGold, 22);
        }
    }
    if (uidText) {
        const std::string s = uidText();
        if (!s.empty()) {
            textCache->measureText(s, 21, tw, th);
            textCache->drawText(s, 640 - tw / 2, 626, kGrey, 21);
        }
    }
}

void SettingsPanel::renderLanguage() {
    // Two items give 273, again matching onTap. The fixed panel numbers follow the menu's
    // formulas: 273 - 96 = 177 and 98 * 2 + 154 = 350.
    const int top = menuTop(2);
    drawPanel(316, 177, 648, 350, "psv.language", top - 74);
    static const char* kCodes[2] = {"zh", "zh_tw"};
    static const char* kKeys[2] = {"psv.lang.zh", "psv.lang.zh_tw"};
    const std::string& current = settings().language;
    for (int i = 0; i < 2; ++i) {
        // The star and gold text mark the saved language, while the highlight follows
        // languageChoice, so they differ until a new choice is confirmed.
        const bool chosen = current == kCodes[i];
        std::string label = text(kKeys[i]);
        if (chosen) label += " *";
        drawButton(360, top + 98 * i, 560, 76, i == languageChoice, label, chosen ? kGold : kWhite, 32);
    }
}

void SettingsPanel::renderHelp() {
    drawPanel(120, 48, 1040, 624, kHelpTitleKey, 84);
    const HelpLayout layout = controlsHelpLayout(*textCache);
    // A layout 600 high in the 468 view allows a scroll of at most 132; one that fits forces 0.
    // Doing this on every draw also corrects the offset when the layout becomes shorter.
    scroll = std::min(scroll, std::max(0, layout.height - kHelpViewHeight));
    SDL_Rect clip{152, kHelpViewTop, 976, kHelpViewHeight};
    SDL_RenderSetClipRect(renderer, &clip);
    const int descX = 152 + layout.keysWidth + kHelpColumnGap;
    int y = kHelpViewTop - scroll;
    for (const HelpLine& line : layout.lines) {
        y += line.gap;
        // Lines wholly outside the view are skipped, but y still advances past them. Partly
        // visible lines are drawn and cut by the clip rectangle.
        if (y + line.size + 2 > kHelpViewTop && y < kHelpViewTop + kHelpViewHeight) {
            if (!line.text.empty()) {
                int x = 152;
                if (line.centred) {
                    int tw = 0, th = 0;
                    textCache->measureText(line.text, line.size, tw, th);
                    x = 152 + (976 - tw) / 2;
                }
                textCache->drawText(line.text, x, y, line.colour, line.size);
            }
            if (!line.keys.empty()) textCache->drawText(line.keys, 152, y, kWhite, line.size);
            if (!line.desc.empty()) textCache->drawText(line.desc, descX, y, line.colour, line.size);
        }
        y += 2 + line.size;
    }
    // The clip must be lifted before the button is drawn: the view ends at y 596 and the button
    // starts at 612.
    SDL_RenderSetClipRect(renderer, nullptr);
    drawButton(500, 612, 280, 52, true, text("psv.back"), kWhite, 26);
}

void SettingsPanel::render() {
    if (page == Closed || !renderer || !textCache) return;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Saved before renderDim changes it, so the caller gets its own blend mode back. renderPage
    // saves and restores too, because it can also be called by itself.
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    renderDim();
    renderPage();
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

void SettingsPanel::renderPage() {
    if (page == Closed || !renderer || !textCache) return;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (page == Menu)
        renderMenu();
    else if (page == Language)
        renderLanguage();
    else if (page == Help)
        renderHelp();
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

}  // namespace ui
