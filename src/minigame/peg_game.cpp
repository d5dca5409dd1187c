/*
 * Plays peg solitaire in a blocking loop of its own: draw, present, wait for one event and hand it
 * to the key table of the current mode. The mode follows from two flags, one for the open rules
 * page and one for the finished game. Input changes the cursor, the selection and its targets; a
 * jump changes the board through the peg functions and, when no further jump is left, brings up
 * the final panel. A handler ends the run by setting the outcome, which the loop checks after each
 * event. Drawing and tap tests share one geometry, so they agree on where a cell lies.
 */
#include "minigame/peg_game.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/draw.h"
#include "app/key_table.h"
#include "app/text_cache.h"
#include "data/numbers.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/peg_board.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using nlohmann::json;

// Returns the nested object, or a shared empty one when the key is missing or holds something
// else. Lookups can therefore be chained without checks, and the empty object is static so that
// the returned reference stays valid.
const json& member(const json& obj, const char* key) {
    static const json kEmpty = json::object();
    if (obj.is_object()) {
        auto it = obj.find(key);
        if (it != obj.end() && it->is_object()) return *it;
    }
    return kEmpty;
}

double numberOr(const json& obj, const char* key, double fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : fallback;
}

int intOr(const json& obj, const char* key, int fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? core::jsonToInt(*it) : fallback;
}

std::uint32_t colorOr(const json& obj, const char* key, const char* fallbackText) {
    // The fallback text is parsed first because it also serves as the fallback for a string in the
    // document that cannot be parsed.
    const std::uint32_t fallback = parseHexColor(fallbackText, 0xffc8c8c8);
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? parseHexColor(it->get<std::string>(), fallback) : fallback;
}

// Each field falls back by itself, so a view may override just one: with only "x" set to 900, the
// rules button becomes 900, 24, 176, 48.
SDL_Rect buttonRect(const json& view, const char* name, SDL_Rect fallback) {
    const json& b = member(member(member(view, "stage"), "buttons"), name);
    return SDL_Rect{intOr(b, "x", fallback.x), intOr(b, "y", fallback.y), intOr(b, "w", fallback.w),
                    intOr(b, "h", fallback.h)};
}

// Edges included: the quit and rules buttons take taps on their last row and column too.
bool insideInclusive(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

// Colours are packed with red in the lowest byte and alpha in the highest, so 0xff00d7ff is red
// 255, green 215, blue 0, opaque.
void setDrawColor(SDL_Renderer* r, std::uint32_t c) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                           static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>(c >> 24));
}

void fillPlain(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t c) {
    setDrawColor(r, c);
    SDL_RenderFillRect(r, &rect);
}

// Gives -1, 0 or 1, which lets move compare a jump of any length with a one-step direction.
int sign(int v) { return (v > 0) - (v < 0); }

// A tier's texts as the rules page lists them, copied once from the board's levels.
struct DisplayLevel {
    int level = 0;
    std::string title;
    std::string description;
};

// Vertical position, font size and packed colour of one centred or fitted line of the stage.
struct TextStyle {
    int y = 0;
    int size = 0;
    std::uint32_t color = 0;
};

// One game from start to result. It borrows the renderer, the text cache and both callbacks, so
// these must outlive it, and it is used for a single run.
class PegGame {
public:
    PegGame(SDL_Renderer* r, TextCache& t, int targetLevel, const std::function<bool(input::Event&)>& waitEvent,
            int width, int height, const std::function<void(const std::string&)>& playSound)
        : r_(r), text_(t), target_(targetLevel), wait_(waitEvent), w_(width), h_(height), sound_(playSound) {}

    PegResult run(const core::MiniGameRules& rules) {
        PegResult result;
        std::string error;
        // This has to come first: it proves that the rules document is present and has its "peg"
        // section, which the lines below read without a check.
        if (!peg::pegInitBoard(board_, rules, &error)) {
            result.error = error;
            return result;
        }
        const json& pegRules = (*rules.minigame_rules).at("peg");
        if (!pegRules.contains("view") || !pegRules.at("view").is_object()) {
            result.error = "minigame_rules: peg.view missing";
            return result;
        }
        // Set only once the board and the view are usable; the refusals above return before it.
        result.played = true;
        // Without a colour document a null value is passed, and every colour then takes its
        // built-in fallback.
        readLayout(pegRules.at("view"), rules.peg_colors ? *rules.peg_colors : json());
        cursor_ = peg::pegIsValidCell(board_, 3, 3) ? peg::Cell{3, 3} : peg::Cell{0, 2};

        buildKeys(result);
        for (;;) {
            draw();
            SDL_RenderPresent(r_);
            ++text_.frameCounter;
            input::Event ev{};
            // A quit request or a failed wait leaves at once, before the event is looked at; the
            // result still carries the level and the pegs reached.
            if (input::quitRequested || !wait_(ev)) return leave(result);
            input::rumble(ev.kind);
            keys().dispatch(ev);
            if (outcome_) return *outcome_;
        }
    }

private:
    // What each input does on the board, on the rules page and on the final
    // panel; the footers are made from the same tables.
    void buildKeys(PegResult& result) {
        auto openRules = [this] { rulesOpen_ = true; };
        auto closeRules = [this] { rulesOpen_ = false; };
        auto finishGame = [this, &result] { outcome_ = finish(result); };
        playKeys_.on(input::Move, "ui.peg.action.move", [this, &result](const input::Event& ev) {
                     // A false return means a refused jump, and the result then already holds the
                     // error. Ordinary moves return true and leave the outcome unset, so the loop
                     // goes on.
                     if (!move(ev.dx, ev.dy, result)) outcome_ = result;
                 })
            .on(input::Confirm, "ui.peg.action.select_jump", [this, &result] {
                if (!act(cursor_, result)) outcome_ = result;
            })
            .on(input::Tap, "ui.peg.action.select_jump", [this, &result](const input::Event& ev) { tap(ev, result); })
            .on(input::Back, "ui.peg.action.cancel_leave", [this, &result] {
                if (!selected_)
                    outcome_ = leave(result);
                else
                    clearSelection();
            })
            .on(input::Start, "", [this, &result] {
                if (!selected_)
                    outcome_ = leave(result);
                else
                    clearSelection();
            })
            .on(input::Help, "ui.common.action.rules", openRules)
            .on(input::Tab, "", openRules);
        // A tap closes the page wherever it lands, since the handler does not look at its
        // position.
        for (std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help, input::Tap})
            rulesKeys_.on(kind, "ui.common.action.close", closeRules);
        rulesKeys_.on(input::Start, "", closeRules);
        overKeys_.on(input::Confirm, "ui.peg.action.back", finishGame)
            .on(input::Back, "ui.peg.action.back", finishGame)
            .on(input::Tap, "ui.peg.action.back", finishGame)
            .on(input::Start, "", finishGame);
    }

    // The rules page opens only through the play table, and the game ends only through a jump made
    // there, so the two flags are never set together.
    const KeyTable& keys() const { return rulesOpen_ ? rulesKeys_ : over_ ? overKeys_ : playKeys_; }

    void tap(const input::Event& ev, PegResult& result) {
        // The buttons are tested before the board, so a button that a view places over the board
        // still gets its taps.
        if (insideInclusive(quit_, ev.x, ev.y)) {
            outcome_ = leave(result);
            return;
        }
        if (insideInclusive(rulesButton_, ev.x, ev.y)) {
            rulesOpen_ = true;
            return;
        }
        // Left and top edges belong to the board, right and bottom ones do not. This also keeps
        // the differences below from being negative; truncation would otherwise turn a tap just
        // outside into row or column 0.
        if (ev.x < geo_.originX || ev.x >= geo_.originX + geo_.boardPx || ev.y < geo_.originY ||
            ev.y >= geo_.originY + geo_.boardPx)
            return;
        // With the default geometry on 1280 x 720 and a 7 x 7 board (origin 393, 133, cells of
        // about 70.57), a tap at (500, 300) gives row 167 / 70.57 = 2 and column 107 / 70.57 = 1.
        const int row = static_cast<int>((ev.y - geo_.originY) / geo_.cell);
        const int col = static_cast<int>((ev.x - geo_.originX) / geo_.cell);
        if (!peg::pegIsValidCell(board_, row, col)) return;
        cursor_ = {row, col};
        if (!act(cursor_, result)) outcome_ = result;
    }

private:
    void readLayout(const json& view, const json& colors) {
        // Needs the board size, so the board must be set up before the layout is read.
        geo_ = pegGeometry(view, board_.boardSize, w_, h_);
        holePadding_ = intOr(view, "holePadding", 2);
        validRingOffset_ = intOr(view, "validRingOffset", 5);
        if (view.contains("levelColors") && view.at("levelColors").is_array())
            for (const json& c : view.at("levelColors"))
                levelColors_.push_back(c.is_string() ? parseHexColor(c.get<std::string>(), 0xffc8c8c8) : 0xffc8c8c8);
        const json& stage = member(view, "stage");
        const json& title = member(stage, "title");
        title_ = {intOr(title, "y", 40), intOr(title, "size", 30), colorOr(title, "color", "#F0DCAA")};
        const json& info = member(stage, "info");
        // The colour stays 0 because draw uses the colour of the current level for this line.
        info_ = {intOr(info, "y", 84), intOr(info, "size", 22), 0};
        const json& hint = member(stage, "hint");
        hint_ = {intOr(hint, "y", h_ - 54), intOr(hint, "size", 20), colorOr(hint, "color", "#BEB9AF")};
        quit_ = pegQuitButton(view, w_);
        rulesButton_ = pegRulesButton(view);

        boardBg_ = colorOr(colors, "boardBg", "#616161");
        pegColor_ = colorOr(colors, "peg", "#CCCCCC");
        pegSelected_ = colorOr(colors, "pegSelected", "#FFE082");
        pegValid_ = colorOr(colors, "pegValid", "#81C784");
        holeEmpty_ = colorOr(colors, "holeEmpty", "#424242");

        for (const json& tier : board_.levels) {
            if (!tier.is_object()) continue;
            DisplayLevel d;
            d.level = intOr(tier, "level", 0);
            if (tier.contains("title") && tier.at("title").is_string()) d.title = tier.at("title").get<std::string>();
            if (tier.contains("description") && tier.at("description").is_string())
                d.description = tier.at("description").get<std::string>();
            // Tiers without a positive level are left off the rules page, though pegEvaluateLevel
            // can still match them.
            if (d.level > 0) levels_.push_back(std::move(d));
        }
    }

    std::uint32_t levelColor(int level) const {
        if (levelColors_.empty()) return 0xffc8c8c8;
        const int count = static_cast<int>(levelColors_.size());
        // Level 1 takes the first colour, and levels outside the list take the nearest end: with
        // five colours, level 0 uses index 0 and level 9 uses index 4.
        return levelColors_[static_cast<size_t>(std::min(std::max(level, 1), count) - 1)];
    }

    // Flag and targets are dropped together, so no target of an earlier position survives into the
    // next selection.
    void clearSelection() {
        selected_ = false;
        targets_.clear();
    }

    bool isTarget(const peg::Cell& c) const { return std::find(targets_.begin(), targets_.end(), c) != targets_.end(); }

    // False when a jump was refused: the game ends with the move's message.
    bool act(const peg::Cell& cell, PegResult& result) {
        // Tested first because a target is an empty hole: further down it would count as a click
        // beside the pegs and cancel the selection.
        if (selected_ && isTarget(cell)) return jump(cell, result);
        if (peg::pegIsPeg(board_, cell.first, cell.second)) {
            // Choosing another peg simply replaces the selection. A peg that cannot jump may be
            // selected too; its target list is then empty.
            selected_ = true;
            selection_ = cell;
            targets_ = peg::pegLegalTargets(board_, cell.first, cell.second);
            play("softClick");
        } else {
            clearSelection();
        }
        return true;
    }

    // With a peg selected, a direction that points at one of its targets jumps at once, without a
    // confirm. Otherwise the cursor goes one cell and the selection stays.
    bool move(int dx, int dy, PegResult& result) {
        if (selected_) {
            for (const peg::Cell& t : targets_) {
                // Rows go with dy and columns with dx: with (3,1) selected and (3,3) a target, the
                // signs are 0 and 1, so a move to the right jumps. If several targets lie the same
                // way, the first in direction order is taken.
                if (sign(t.first - selection_.first) == dy && sign(t.second - selection_.second) == dx) {
                    cursor_ = t;
                    return jump(t, result);
                }
            }
        }
        if (dx == 0 && dy == 0) return true;
        const peg::Cell next{cursor_.first + dy, cursor_.second + dx};
        // A step off the cross is ignored and the cursor stays: with spans 2 to 4, going up from
        // (2,1) would reach (1,1), which is not playable.
        if (peg::pegIsValidCell(board_, next.first, next.second)) cursor_ = next;
        return true;
    }

    bool jump(const peg::Cell& to, PegResult& result) {
        std::string error;
        // The targets were computed on this same board, which changes nowhere else during play, so
        // a refusal is not an ordinary wrong move; it ends the run with the message.
        if (!peg::pegApplyMove(board_, selection_.first, selection_.second, to.first, to.second, &error)) {
            result = PegResult{};
            result.played = true;
            result.error = error;
            return false;
        }
        play("stoneCapture");
        // The start cell is empty now and the targets belong to the old position, so both have to
        // go before the next input.
        clearSelection();
        // The game does not return here: it stays on the final panel, and finish fills in the
        // result when the player closes it.
        if (!peg::pegHasAnyMove(board_)) {
            over_ = true;
            play(peg::pegEvaluateLevel(board_).level >= target_ ? "winSoft" : "loseSoft");
        }
        return true;
    }

    // Used for every way out before the final panel is closed. It reports the position as it
    // stands but does not decide won, even if the target level is already reached.
    PegResult& leave(PegResult& result) {
        const peg::PegLevelResult level = peg::pegEvaluateLevel(board_);
        result.quit = true;
        result.level = level.level;
        result.pegsLeft = level.pegsLeft;
        return result;
    }

    // Runs only from the final panel. No jump can follow the last one, so the level computed here
    // equals the one behind the end sound and the panel.
    PegResult& finish(PegResult& result) {
        const peg::PegLevelResult level = peg::pegEvaluateLevel(board_);
        result.level = level.level;
        result.pegsLeft = level.pegsLeft;
        result.won = level.level >= target_;
        input::gamepad().rumble(result.won ? 2 : 1);
        return result;
    }

    void play(const char* name) const {
        // The callback may be empty, and calling an empty std::function would throw.
        if (sound_) sound_(name);
    }

    int width(const std::string& s, int size) {
        int w = 0, h = 0;
        text_.measureText(s, size, w, h);
        return w;
    }

    void centred(const std::string& s, int y, std::uint32_t color, int size) {
        text_.drawText(s, w_ / 2 - width(s, size) / 2, y, color, size);
    }

    void button(const SDL_Rect& rect, std::uint32_t fill, std::uint32_t outline, const char* key,
                std::uint32_t labelColor) {
        fillPlain(r_, rect, fill);
        setDrawColor(r_, outline);
        SDL_RenderDrawRect(r_, &rect);
        const char* label = tr(key);
        int lw = 0, lh = 0;
        text_.measureText(label, 24, lw, lh);
        // A label wider than its button makes the offset negative, so it sticks out on both sides
        // but stays centred.
        text_.drawText(label, rect.x + (rect.w - lw) / 2, rect.y + (rect.h - lh) / 2, labelColor, 24);
    }

    void draw() {
        fillPlain(r_, SDL_Rect{0, 0, w_, h_}, 0xff141618);  // rgb(24, 22, 20)
        const SDL_Rect square{geo_.originX, geo_.originY, geo_.boardPx, geo_.boardPx};
        fillPlain(r_, square, boardBg_);
        setDrawColor(r_, 0xff282828);
        SDL_RenderDrawRect(r_, &square);

        const float radius = static_cast<float>(geo_.pegRadius);
        for (int row = 0; row < board_.boardSize; ++row) {
            for (int col = 0; col < board_.boardSize; ++col) {
                if (!peg::pegIsValidCell(board_, row, col)) continue;
                const float x = static_cast<float>(geo_.cellX(col)), y = static_cast<float>(geo_.cellY(row));
                // The hole is drawn under every playable cell first, so a peg shows a dark rim as
                // wide as the hole padding. With radius 28 and the default offsets the hole has
                // radius 30 and the target ring 33.
                drawCircle(r_, x, y, radius + static_cast<float>(holePadding_), holeEmpty_, true, 1.0f);
                if (peg::pegIsPeg(board_, row, col)) {
                    const bool sel = selected_ && selection_ == peg::Cell{row, col};
                    drawCircle(r_, x, y, radius, sel ? pegSelected_ : pegColor_, true, 1.0f);
                    drawCircle(r_, x, y, radius, 0xff333333, false, 1.0f);
                }
                if (selected_ && isTarget({row, col}))
                    drawCircle(r_, x, y, radius + static_cast<float>(validRingOffset_), pegValid_, false, 1.0f);
                if (cursor_ == peg::Cell{row, col}) {
                    setDrawColor(r_, 0xff00d7ff);
                    // The cursor box reaches 6 pixels beyond the peg on each side: 68 pixels wide
                    // at radius 28, just outside a target ring of radius 33.
                    const SDL_Rect c{geo_.cellX(col) - geo_.pegRadius - 6, geo_.cellY(row) - geo_.pegRadius - 6,
                                     2 * geo_.pegRadius + 12, 2 * geo_.pegRadius + 12};
                    SDL_RenderDrawRect(r_, &c);
                }
            }
        }

        // Evaluated every frame, so during play the info line shows the level the player would get
        // by stopping now.
        const peg::PegLevelResult level = peg::pegEvaluateLevel(board_);
        const std::uint32_t levelColor = this->levelColor(level.level);
        centred(trFormat("ui.peg.tpl.peg_target_level_suffix", std::to_string(target_)), title_.y, title_.color,
                title_.size);
        centred(trFormat("ui.peg.tpl.remaining_pieces_current_short_level_close", std::to_string(level.pegsLeft),
                         lookupText(level.title), std::to_string(level.level)),
                info_.y, levelColor, info_.size);
        const std::string hint = over_ ? std::string(tr("ui.peg.fragment.game_over_colon")) + overKeys_.hint()
                                       : playKeys_.hint();
        // The rules page has a footer of its own.
        if (!rulesOpen_)
            drawTextInRectFitted(r_, text_, hint, SDL_Rect{24, hint_.y - 4, w_ - 48, hint_.size + 12}, hint_.color,
                                 hint_.size, 14);

        button(quit_, 0xff323e46, 0xff6e828c, "ui.common.action.quit", 0xffbec8eb);
        button(rulesButton_, 0xff405638, 0xff82aa78, "ui.common.action.rules", 0xffe1f0e1);

        // The overlays come last because each has to cover the board and the buttons.
        if (rulesOpen_) drawRules();
        if (over_) drawFinal(level, levelColor);
    }

    void drawRules() {
        // Blending is needed only for the veil, whose alpha of 200 lets the board show through;
        // without it the fill would be solid black. It is switched off again before the opaque
        // panel is filled.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        fillPlain(r_, SDL_Rect{0, 0, w_, h_}, 0xc8000000);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        // The panel has a fixed size, and the text below uses absolute heights that assume its top
        // at 40; moving the panel means moving those as well. On a canvas 1280 wide it starts at x
        // = 50 and the text at 114.
        const SDL_Rect panel{(w_ - 1180) / 2, 40, 1180, 640};
        fillPlain(r_, panel, 0xff333333);
        setDrawColor(r_, 0xff46a0c8);
        SDL_RenderDrawRect(r_, &panel);
        const int cx = panel.x + panel.w / 2;
        const int L = panel.x + 64;
        const std::string title = tr("ui.common.action.rules");
        text_.drawText(title, cx - width(title, 40) / 2, 56, 0xff00d7ff, 40);
        text_.drawText(tr("ui.peg.rule.intro"), L, 118, 0xffd7e1e6, 26);
        text_.drawText(tr("ui.peg.label.rules_colon"), L, 162, 0xff00d7ff, 30);
        static const char* const kRules[] = {"ui.peg.rule.click_select", "ui.peg.rule.click_empty",
                                             "ui.peg.rule.jump_removes", "ui.peg.rule.jump_only",
                                             "ui.peg.rule.goal_one_left"};
        int y = 204;
        // The bound repeats the length of the rule list, so a new rule needs both changed. Each
        // line also pushes the level list down by 38.
        for (int i = 0; i < 5; ++i) {
            const std::string number = std::to_string(i + 1) + ". ";
            text_.drawText(number, L, y, 0xffc3cdd2, 26);
            text_.drawText(tr(kRules[i]), L + width(number, 26), y, 0xffd7e1e6, 26);
            y += 38;
        }
        text_.drawText(tr("ui.peg.rule.five_levels"), L, y + 8, 0xff00d7ff, 30);
        // After five rules y is 394, so the heading stands at 402 and the first tier at 444. Five
        // tiers end with the row at 580; a seventh would start at 648, below the start of the
        // footer at 638.
        y += 50;
        for (const DisplayLevel& d : levels_) {
            const std::string head = lookupText(d.title) + tr("ui.common.punct.colon");
            text_.drawText(head, L, y, levelColor(d.level), 24);
            // The description starts where the measured heading ends, so titles of different
            // lengths leave no gap or overlap.
            text_.drawText(lookupText(d.description), L + width(head, 24), y, 0xffd2dce1, 24);
            y += 34;
        }
        const std::string footer = rulesKeys_.hint();
        text_.drawText(footer, cx - width(footer, 22) / 2, 638, 0xff9ba5aa, 22);
    }

    void drawFinal(const peg::PegLevelResult& level, std::uint32_t levelColor) {
        // Centred on the canvas: at 1280 x 720 it covers 340 to 940 and 230 to 490, and the three
        // lines below start at 264, 334 and 386. Their offsets count from the middle of the
        // canvas, not from the box.
        const SDL_Rect box{w_ / 2 - 300, h_ / 2 - 130, 600, 260};
        fillRect(r_, box.x, box.y, box.w, box.h, 0xeb101214);  // rgb(20, 18, 16), alpha 235
        setDrawColor(r_, levelColor);
        SDL_RenderDrawRect(r_, &box);
        const bool won = level.level >= target_;
        centred(tr(won ? "ui.peg.result.challenge_win" : "ui.peg.result.challenge_fail"), h_ / 2 - 96,
                won ? 0xff96e696 : 0xff8c8ce6, 44);
        centred(trFormat("ui.peg.tpl.final_level_level_target_level_suffix", lookupText(level.title),
                         std::to_string(level.level), std::to_string(target_)),
                h_ / 2 - 26, levelColor, 26);
        centred(lookupText(level.description), h_ / 2 + 26, 0xffcdd7dc, 22);
    }

    KeyTable playKeys_, rulesKeys_, overKeys_;
    std::optional<PegResult> outcome_;  // set when the run ends
    SDL_Renderer* r_;
    TextCache& text_;
    // The lowest level that counts as a win.
    int target_;
    // Kept as a reference, like the sound callback below; both belong to the caller of runPegGame
    // and outlive the game.
    const std::function<bool(input::Event&)>& wait_;
    int w_;
    int h_;
    const std::function<void(const std::string&)>& sound_;

    peg::PegBoard board_;
    PegGeometry geo_;
    int holePadding_ = 2;
    int validRingOffset_ = 5;
    std::vector<std::uint32_t> levelColors_;
    TextStyle title_, info_, hint_;
    SDL_Rect quit_{}, rulesButton_{};
    std::uint32_t boardBg_ = 0, pegColor_ = 0, pegSelected_ = 0, pegValid_ = 0, holeEmpty_ = 0;
    std::vector<DisplayLevel> levels_;

    peg::Cell cursor_{3, 3};
    bool selected_ = false;
    // Means something only while a peg is selected; clearSelection leaves the old cell in it.
    peg::Cell selection_{0, 0};
    std::vector<peg::Cell> targets_;
    bool rulesOpen_ = false;
    bool over_ = false;
};

}  // namespace

// Fits a square board into the canvas and derives cell size, origin and peg radius from it. With
// the defaults, 1280 x 720 and n = 7, the span is min(793, 520) = 520, a cell is 520 * 0.95 / 7,
// about 70.57, the board is 494 pixels wide, the origin is (393, 133) and the radius 28.
PegGeometry pegGeometry(const json& view, int boardSize, int width, int height) {
    const json& board = member(member(view, "stage"), "board");
    const double ratio = numberOr(view, "availableSpaceRatio", 0.95);
    const double radiusRatio = numberOr(view, "pegRadiusRatio", 0.4);
    const int inset = intOr(board, "maxHeightInset", 200);
    const double widthRatio = numberOr(board, "maxWidthRatio", 0.62);
    const int offsetY = intOr(board, "offsetY", 20);
    PegGeometry g;
    // Keeps the division below from dividing by zero for an empty board.
    const int n = std::max(boardSize, 1);
    const int span = std::min(core::truncToInt(width * widthRatio), height - inset);
    g.cell = span * ratio / n;
    // Cut to whole pixels after multiplying, so the square does not reach past its last cell and a
    // tap inside it cannot yield a row or column of n.
    g.boardPx = core::truncToInt(g.cell * n);
    g.originX = (width - g.boardPx) / 2;
    g.originY = (height - g.boardPx) / 2 + offsetY;
    // At least 2 pixels, so pegs remain visible on tiny cells.
    g.pegRadius = std::max(core::truncToInt(g.cell * radiusRatio), 2);
    return g;
}

// By default it is tied to the right edge with a margin of 24: at width 1280 it covers 1076 to
// 1256.
SDL_Rect pegQuitButton(const json& view, int width) { return buttonRect(view, "quit", SDL_Rect{width - 204, 24, 180, 56}); }

// The default does not depend on the width; it covers 888 to 1064 and so ends 12 pixels before the
// quit button at width 1280.
SDL_Rect pegRulesButton(const json& view) { return buttonRect(view, "rules", SDL_Rect{888, 24, 176, 48}); }

PegResult runPegGame(SDL_Renderer* renderer, TextCache* text, const core::MiniGameRules& rules, int targetLevel,
                     const std::function<bool(input::Event&)>& waitEvent, int width, int height,
                     const std::function<void(const std::string&)>& playSound) {
    // Checked before the game is built, because it dereferences the text cache and calls the event
    // source without further tests. An empty sound callback is allowed.
    if (!renderer || !text || !waitEvent) {
        PegResult result;
        result.error = tr("ui.peg.error.no_renderer_source");
        return result;
    }
    PegGame game(renderer, *text, targetLevel, waitEvent, width, height, playSound);
    return game.run(rules);
}

}  // namespace ui
