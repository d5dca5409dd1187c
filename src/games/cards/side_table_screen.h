#pragma once
// A climbing table laid out with a side panel in a wide window and a top bar
// in a compact one (DouDiZhu, QiWang523, QiWuZhang): opening the window, the
// key dispatch and the order its parts are drawn in. A game supplies its
// layouts, its parts and when its result shows. UI thread only.
#include <SDL.h>

#include <string>

#include "games/cards/card_table_screen.h"

namespace ui {

class SideTableScreen : public ClimbingTableScreen {
public:
    using ClimbingTableScreen::ClimbingTableScreen;

    void onEvent(const input::Event& event) override {
        if (const KeyTable* keys = keyTable()) keys->dispatch(event);
    }

    // The table and its panel or bar, then the rules page over it, or else
    // the result panel once the result shows.
    void render(SDL_Renderer* r, TextCache& text, int width, int height) override {
        if (compactLayout()) {
            drawCompactTable(r, text);
            drawTopBar(r, text);
        } else {
            drawTable(r, text);
            drawSidePanel(r, text);
        }
        if (rulesOpen_)
            drawRulesPage(r, text, width, height);
        else if (resultShown())
            drawResultPanel(r, text, width, height);
    }

    // The compact layout for a window of that size.
    virtual void applyCompactLayout(int width, int height) = 0;

protected:
    // Fits the window (refusals worded under `errorKey`), takes the compact
    // layout where the window asks for it and checks the card table.
    bool openTable(const char* errorKey, std::string* error) {
        const TableFit fit = fitWindow(errorKey, true, error);
        if (fit == TableFit::Refused) return false;
        if (fit == TableFit::Compact) applyCompactLayout(context_.width, context_.height);
        return cardTableReady(error);
    }

    virtual bool compactLayout() const = 0;
    virtual bool resultShown() const = 0;
    virtual void drawTable(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawSidePanel(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawCompactTable(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawTopBar(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) = 0;
    virtual void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) = 0;
};

}  // namespace ui
