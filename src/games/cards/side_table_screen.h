#pragma once
// A climbing table laid out with a side panel in a wide window and a top bar
// in a compact one (DouDiZhu, 510K, QiWang523, QiWuZhang): opening the
// window, the key tables, the order its parts are drawn in and how a seat's
// move shows. A game supplies its layouts, its parts, its keys and when its
// result shows. UI thread only.
#include <SDL.h>

#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"

namespace ui {

class SideTableScreen : public ClimbingTableScreen {
public:
    using ClimbingTableScreen::ClimbingTableScreen;

    // The open rules page's keys, else the result panel's once the result
    // shows, else the play keys.
    const KeyTable* keyTable() const override {
        if (rulesOpen_) return &rulesKeys_;
        return resultShown() ? &resultKeys_ : &playKeys_;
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

    // Where the status line goes: between the side panel's title and divider,
    // or in the compact top bar right of the game's title and left of the
    // bar's right-hand text (`barRight`, taken `guessW` wide without a text
    // cache).
    SDL_Rect statusAreaOf(const cards::TableGeometry& l, const char* gameId, const std::string& barRight = "",
                          int guessW = 0) const {
        if (!l.compact)
            return cards::panelStatusArea(SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH}, l.statusY, l.separatorY);
        int end = l.tableW - 8;
        if (!barRight.empty())
            end -= (context_.textCache ? cards::textWidth(*context_.textCache, barRight, 13) : guessW) + 10;
        return cards::topBarStatusArea(context_.textCache, gameName(gameId), end);
    }

    // A seat's play (or pass, with no cards) once the game answered it: when
    // the game took it the trick display shows it, its sound plays and
    // `after` takes the result; else the game's refusal.
    template <class Result, int Seats, class After>
    std::string showMove(const Result& result, TrickDisplay<Seats>& trick, int seat, const std::vector<int>& cards,
                         After after) {
        if (!result.ok) return result.reason;
        if (cards.empty()) {
            trick.pass(seat);
            playSound(context_, "ddzPass");
        } else {
            trick.play(seat, cards);
            playSound(context_, "ddzPlay");
        }
        after(result);
        return "";
    }

    virtual bool compactLayout() const = 0;
    virtual bool resultShown() const = 0;
    virtual void drawTable(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawSidePanel(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawCompactTable(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawTopBar(SDL_Renderer* r, TextCache& text) = 0;
    virtual void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) = 0;
    virtual void drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height) = 0;

    KeyTable playKeys_;
    KeyTable resultKeys_;
};

}  // namespace ui
