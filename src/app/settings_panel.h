#pragma once
// The settings overlay of the main screen: a menu (language, sound, update
// check, controls help, back), a language page and a scrollable controls help
// page built from data/ui/controls.json. Everything beyond its own pages goes
// through the hooks main installs. UI thread only.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class TextCache;

struct HelpRow {
    std::string text;
    std::int32_t size = 26;
    std::uint32_t colour = 0xFFC8DCE6u;
    bool centred = false;
    std::int32_t gap = 8;
    // A key row also keeps its columns apart (text joins them): the key
    // names, never split between lines, their separator and the description.
    std::vector<std::string> keys;
    std::string keySep;
    std::string desc;

    bool operator==(const HelpRow& o) const {
        return text == o.text && size == o.size && colour == o.colour && centred == o.centred && gap == o.gap &&
               keys == o.keys && keySep == o.keySep && desc == o.desc;
    }
};

// One drawn line of the help page: a heading or failure line (text), or one
// line of a key row with its part of the keys column and of the description
// column.
struct HelpLine {
    std::string text;
    std::string keys;
    std::string desc;
    std::int32_t size = 26;
    std::uint32_t colour = 0xFFC8DCE6u;
    bool centred = false;
    std::int32_t gap = 0;
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    std::int32_t keysWidth = 0;  // the keys column; descriptions start past it and the column gap
    std::int32_t height = 0;     // the sum of gap + size + 2 over the lines
};

// Rows of the controls help from the file's content (readOk false when the
// file could not be read). On any failure the rows read so far are kept and
// one failure row is added.
std::vector<HelpRow> parseControlsHelp(bool readOk, const std::string& content,
                                       const std::function<std::string(const std::string&)>& text);
// Wraps every row with text to maxWidth as wrapText does (between words,
// punctuation kept with its word), measuring character by character.
std::vector<HelpRow> wrapHelpRows(const std::vector<HelpRow>& rows, int maxWidth,
                                  const std::function<int(const std::string&, int)>& charWidth);
// Total height: the sum of gap + size + 2 over all rows.
int helpRowsHeight(const std::vector<HelpRow>& rows);
// Lays the rows out in two aligned columns (keys, then descriptions), each
// wrapped within its column, at the largest text size down to 18 whose lines
// all fit maxHeight; headings are centred across the page. `width` measures a
// text at a size.
HelpLayout layoutHelpRows(const std::vector<HelpRow>& rows, int pageWidth, int maxHeight,
                          const std::function<int(const std::string&, int)>& width);

class SettingsPanel {
public:
    enum Page : std::int32_t { Closed = 0, Menu = 1, Help = 2, Language = 3 };
    static constexpr int kItems = 5;
    static constexpr int kHelpViewTop = 128;
    static constexpr int kHelpViewHeight = 468;
    static constexpr int kHelpColumnGap = 24;

    SettingsPanel(SDL_Renderer* renderer, TextCache* textCache);

    // Hooks main installs; each may stay empty.
    std::function<std::string(const std::string&)> textHook;
    std::function<void()> click;
    std::function<bool()> soundOn;
    std::function<void()> toggleSound;
    std::function<void()> checkUpdate;
    std::function<std::string()> uidText;
    std::function<std::string()> statusText;
    // Stores the chosen language and saves the settings; main installs one that
    // holds the settings lock. Empty: written directly.
    std::function<void(const std::string&)> storeLanguage;

    void open();
    void openControlsHelp();
    // The dimmed canvas, then the open page over it; nothing when closed.
    void render();
    // The whole canvas dimmed in kDim, as render() begins.
    void renderDim();
    // The rest of render(): the open page.
    void renderPage();
    static constexpr std::uint32_t kDim = 0xBE000000u;  // black at alpha 190
    void onTap(int x, int y);
    void activate();
    void back();
    void moveSelection(int step);
    void scrollWheel(int steps);
    void dragStart(int y);
    void dragMove(int y);
    void dragEnd();
    std::string text(const std::string& key) const;
    std::vector<HelpRow> renderControlsHelp(TextCache& cache);
    // The help page as drawn: the file read and its rows made on every call,
    // their layout (which measures every character at several sizes) only
    // when the rows, the font or the display scale changed.
    HelpLayout controlsHelpLayout(TextCache& cache);

    bool isOpen() const { return page != Closed; }

    SDL_Renderer* renderer = nullptr;
    TextCache* textCache = nullptr;
    std::int32_t page = Closed;
    std::int32_t selected = 0;
    std::int32_t languageChoice = 0;
    std::int32_t scroll = 0;
    std::int32_t dragY = 0;
    bool dragging = false;

private:
    struct HelpLayoutMade {
        std::vector<HelpRow> rows;
        const void* font = nullptr;
        float scale = 0;
        bool valid = false;
        HelpLayout layout;
    };
    HelpLayoutMade helpLayout_;
    void chooseLanguage();
    void drawButton(int x, int y, int w, int h, bool highlighted, const std::string& label,
                    std::uint32_t labelColour, int labelSize);
    void drawPanel(int x, int y, int w, int h, const std::string& titleKey, int titleTop);
    void renderMenu();
    void renderLanguage();
    void renderHelp();
};

}  // namespace ui
