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
};

// Rows of the controls help from the file's content (readOk false when the
// file could not be read). On any failure the rows read so far are kept and
// one failure row is added.
std::vector<HelpRow> parseControlsHelp(bool readOk, const std::string& content,
                                       const std::function<std::string(const std::string&)>& text);
// Wraps every row with text to maxWidth, measuring character by character.
std::vector<HelpRow> wrapHelpRows(const std::vector<HelpRow>& rows, int maxWidth,
                                  const std::function<int(const std::string&, int)>& charWidth);
// Total height: the sum of gap + size + 2 over all rows.
int helpRowsHeight(const std::vector<HelpRow>& rows);

class SettingsPanel {
public:
    enum Page : std::int32_t { Closed = 0, Menu = 1, Help = 2, Language = 3 };
    static constexpr int kItems = 5;
    static constexpr int kHelpViewTop = 128;
    static constexpr int kHelpViewHeight = 468;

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
    void render();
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
    void chooseLanguage();
    void drawButton(int x, int y, int w, int h, bool highlighted, const std::string& label,
                    std::uint32_t labelColour, int labelSize);
    void drawPanel(int x, int y, int w, int h, const std::string& titleKey, int titleTop);
    void renderMenu();
    void renderLanguage();
    void renderHelp();
};

}  // namespace ui
