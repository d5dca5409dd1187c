// Drawing of the chain-reaction screen on the 1280x720 canvas.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/chainreaction/chainreaction_screen.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using chainreaction::Phase;

// The board covers x 340..939 and y 96..695. Ball and aim positions count from its top left
// corner, so drawing adds these two to them.
constexpr int kBoardX = 340;
constexpr int kBoardY = 96;
constexpr int kBoardSize = 600;
constexpr std::uint32_t kAccentDark = theme::highlightDeep;  // the deep frame inside a border
constexpr std::uint32_t kDarkText = 0xff333333;

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain
// cast would cut both towards zero.
int ri(double v) { return static_cast<int>(std::lround(v)); }

std::string num(long long v) { return std::to_string(v); }

// Colours are packed as 0xAABBGGRR, so shift 0 is red, 8 green, 16 blue and 24 alpha.
std::uint32_t channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xffu; }

void setDrawColour(SDL_Renderer* r, std::uint32_t c) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(channel(c, 0)), static_cast<Uint8>(channel(c, 8)),
                           static_cast<Uint8>(channel(c, 16)), static_cast<Uint8>(channel(c, 24)));
}

// A wrapped text of at most maxLines lines `step` apart from y, shrunk
// (down to 11) where the language needs more room.
void drawLines(SDL_Renderer* r, TextCache& text, const std::string& s, int x, int y, int width, int size, int step,
               int maxLines, std::uint32_t colour) {
    // Each pass wraps the text again one size smaller until it fits. At size 11 the loop stops
    // even if there are still too many lines, and maxLines then limits what the text block is
    // given.
    int sz = size;
    while (sz > 11 && static_cast<int>(wrapText(text, s, sz, width).size()) > maxLines) --sz;
    // The line distance shrinks with the letters. Multiplying first keeps the integer division
    // exact enough: step 32 at size 21, shrunk to 15, gives 480 / 21 = 22.
    const int lineStep = step * sz / size;
    drawTextBlock(r, text, s, SDL_Rect{x, y, width, lineStep * maxLines}, colour, sz, lineStep, maxLines, false);
}

}  // namespace

std::string ChainReactionGame::tipsRulesText() { return tr("ui.chain_reaction.rule.trigger_rule"); }

// Builds the page afresh on each call: a summary, the eight numbered rule texts intro_1 to
// intro_8, and the controls. The controls come from the aiming keys whatever the phase, so the
// page explains play even when it is opened from another panel.
std::vector<RulesSection> ChainReactionGame::rulesSections() const {
    std::vector<RulesSection> sections(3);
    sections[0].heading = tr("ui.chain_reaction.label.game_intro");
    sections[0].lines = {tr("ui.chain_reaction.rule.summary")};
    sections[1].heading = tr("ui.chain_reaction.label.rule_items");
    for (int i = 1; i <= 8; ++i)
        sections[1].lines.push_back(tr(("ui.chain_reaction.rule.intro_" + std::to_string(i)).c_str()));
    sections[2].heading = tr("ui.chain_reaction.label.controls_tips");
    sections[2].lines = keyHintLines(aimKeys_);
    return sections;
}

// Gives the text for the time row and, through colour, the colour to draw it in. The colour is set
// on entry, so it holds a usable value for every phase.
std::string ChainReactionGame::remainingTimeText(std::uint32_t& colour) const {
    colour = theme::text;
    switch (game_.phase) {
        case Phase::Aim: {
            // Read as a signed number, so a deadline that has just passed gives a small negative
            // count and not a huge positive one.
            const auto left = static_cast<std::int32_t>(game_.aimDeadline - game_.now);
            // Rounds up to whole seconds: 9001 ms shows 10 and 1 ms still shows 1, so 0 appears
            // only when the time is up. Negative counts are raised to 0 by the next line.
            int s = (left + 999) / 1000;
            if (s < 1) s = 0;
            if (s <= 10) colour = theme::bad;
            return trFormat("ui.chain_reaction.tpl.seconds", num(s));
        }
        case Phase::Ready: return tr("ui.chain_reaction.label.thirty_seconds");
        case Phase::Chain: return tr("ui.chain_reaction.status.chaining");
        case Phase::Failing: colour = theme::bad; return tr("ui.chain_reaction.status.timeout");
        default: return "—";
    }
}

// Draws back to front: title, side panels, board, then one overlay. Without levels it returns at
// once, because the title and the panels read the current level.
void ChainReactionGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    if (game_.levels.empty()) return;
    const chainreaction::Level& level = chainreaction::currentLevel(game_);
    drawTitleBar(r, text, w, contextGameName(context_, "chainReaction"),
                 trFormat("ui.chain_reaction.tpl.round_prefix_level_trigger", num(game_.levelIndex + 1),
                          num(static_cast<long long>(game_.levels.size())), num(game_.triggered), num(level.trigger)));
    drawStatusPanel(r, text);
    drawTipsPanel(r, text);
    drawBoard(r, text);
    // The rules page takes the place of the phase panel, so the two are never drawn over each
    // other.
    if (rulesOpen_)
        drawRules(r, text, w, h);
    else
        drawPhasePanel(r, text);
}

void ChainReactionGame::drawStatRow(SDL_Renderer* r, TextCache& text, int y, const char* labelKey,
                                    const std::string& value, std::uint32_t colour) {
    // The value is measured first, at the size it is drawn in, because the label gets what is left
    // of the 248 pixel row less a gap of 8. A value 60 wide leaves the label 180, and a longer
    // label is fitted into that.
    int valueW = 0, valueH = 0;
    text.measureText(value, 22, valueW, valueH);
    drawTextInRectFitted(r, text, tr(labelKey), SDL_Rect{52, y - 4, 248 - valueW - 8, 28}, theme::textDim, 18, 12,
                         false);
    drawTextRight(r, text, value, 300, y - 3, colour, 22);
}

void ChainReactionGame::drawPanelButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect,
                                        const std::string& label, std::uint32_t fill) {
    fillSdlRect(r, rect, fill);
    strokeSdlRect(r, rect, theme::border);
    strokeRect(r, rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, kAccentDark);
    const TextBox box(text, rect);
    drawTextCentered(r, text, label, rect.x + rect.w / 2, rect.y + (rect.h - 27) / 2, theme::white, 20);
}

// Sits 244 below the phase panel's top at 248, so it covers y 492..535: under the button, which
// ends at 453, and above the inner border. If the panel moves, this has to move with it.
void ChainReactionGame::drawPanelHint(SDL_Renderer* r, TextCache& text, const std::string& hint) {
    drawTextInRectFitted(r, text, hint, SDL_Rect{352, 248 + 244, 576, 44}, theme::info, 18, 12);
}

void ChainReactionGame::drawStatusPanel(SDL_Renderer* r, TextCache& text) {
    const chainreaction::Level& level = chainreaction::currentLevel(game_);
    drawFramedPanel(r, SDL_Rect{32, 96, 288, 600});
    const TextBox panelBox(text, SDL_Rect{32, 96, 288, 600});
    text.drawText(trFormat("ui.chain_reaction.tpl.round_prefix_level_unit_2", num(game_.levelIndex + 1),
                           num(static_cast<long long>(game_.levels.size()))),
                  52, 114, theme::accent, 26);
    drawLine(r, 52, 158, 300, 158, theme::border);
    drawStatRow(r, text, 174, "ui.chain_reaction.label.nuclei_total", num(level.nuclei), theme::text);
    drawStatRow(r, text, 208, "ui.chain_reaction.label.target_trigger", num(level.trigger), theme::accent);
    drawStatRow(r, text, 242, "ui.chain_reaction.label.triggered", num(game_.triggered),
                game_.targetReached ? theme::good : theme::text);
    fillRect(r, 52, 282, 248, 14, packColor(24, 21, 18));
    strokeRect(r, 52, 282, 248, 14, theme::border);
    // A level with target 0 draws no bar, which also keeps the division below from dividing by 0.
    if (level.trigger > 0) {
        // Whole percent, rounded down: 7 of 20 is 35 and fills 35 * 244 / 100 = 85 pixels. More
        // hits than the target asks for stop at 100 percent, which is 244 pixels, the 248 wide
        // frame less 2 at each side. Below 1 percent nothing is drawn.
        const long long p = static_cast<long long>(game_.triggered) * 100 / level.trigger;
        if (p > 0)
            fillRect(r, 54, 284, static_cast<int>(std::min<long long>(p, 100) * 244 / 100), 10,
                     game_.targetReached ? theme::good : theme::highlight);
    }
    drawStatRow(r, text, 306, "ui.chain_reaction.label.level_score", num(game_.levelScore), theme::accent);
    drawStatRow(r, text, 340, "ui.chain_reaction.label.total_score", num(chainreaction::runningTotal(game_)),
                theme::text);
    std::uint32_t timeColour = theme::text;
    // Has to run before the row is drawn, as it also fills in timeColour.
    const std::string timeText = remainingTimeText(timeColour);
    drawStatRow(r, text, 374, "ui.chain_reaction.label.remaining_time", timeText, timeColour);
    drawLine(r, 52, 406, 300, 406, theme::border);

    const char* statusKey = "";
    switch (game_.phase) {
        case Phase::Ready: statusKey = "ui.chain_reaction.status.waiting_start"; break;
        case Phase::Aim: statusKey = "ui.chain_reaction.status.aiming"; break;
        case Phase::Chain: statusKey = "ui.chain_reaction.status.chaining_wait"; break;
        case Phase::LevelDone: statusKey = "ui.chain_reaction.tip.confirm_next"; break;
        case Phase::Failed: statusKey = "ui.chain_reaction.result.level_fail"; break;
        case Phase::Failing: statusKey = "ui.chain_reaction.status.timeout_settle"; break;
        case Phase::AllClear: statusKey = "ui.chain_reaction.status.all_levels_clear"; break;
        case Phase::Wealth: statusKey = "ui.chain_reaction.status.asset_ready"; break;
    }
    drawLines(r, text, tr(statusKey), 52, 416, 248, 17, 24, 2, theme::text);
    // The fills are packed like the other colours: 0xff1a64c4 has red 0xc4, green 0x64 and blue
    // 0x1a, an orange, and the rules button's 0xffbe641e is a blue.
    drawPanelButton(r, text, SDL_Rect{52, 474, 248, 50}, tr("ui.chain_reaction.action.reset"), 0xff1a64c4);
    drawPanelButton(r, text, SDL_Rect{52, 536, 248, 50}, tr("ui.common.action.rules"), 0xffbe641e);
    drawLines(r, text, tr("ui.chain_reaction.rule.summary_short"), 52, 598, 248, 15, 21, 3, theme::textDim);
}

void ChainReactionGame::drawTipsPanel(SDL_Renderer* r, TextCache& text) {
    drawFramedPanel(r, SDL_Rect{960, 96, 288, 600});
    const TextBox panelBox(text, SDL_Rect{960, 96, 288, 600});
    text.drawText(tr("ui.river_crossing.label.controls"), 980, 114, theme::accent, 24);
    drawLine(r, 980, 148, 1228, 148, theme::border);
    // What the keys do now, from the phase's key table.
    const std::vector<std::string> lines = keyHintLines(*keyTable());
    // There is room for four hints, at y 158, 192, 226 and 260. The last ends at 292, just above
    // the divider at 304, so further hints are left out.
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i)
        drawTextInRectFitted(r, text, lines[i], SDL_Rect{980, 158 + 34 * static_cast<int>(i), 248, 32}, theme::text,
                             21, 12, false);
    drawLine(r, 980, 304, 1228, 304, theme::border);
    text.drawText(tr("ui.mahjong.label.rules"), 980, 316, theme::accent, 24);
    drawLines(r, text, tipsRulesText(), 980, 350, 248, 21, 32, 6, theme::text);
}

// Draws one ball in layers: shadow, dim rim, body, then either the tinted texture or painted
// highlights. It relies on the clip rectangle drawBoard sets, since a ball at the edge may reach
// over the border.
void ChainReactionGame::drawBall(SDL_Renderer* r, const chainreaction::Ball& b) {
    const int rad = ri(b.radius);
    if (rad <= 0) return;
    const int cx = kBoardX + ri(b.x), cy = kBoardY + ri(b.y);
    // Skips balls that lie wholly outside the board; one that partly overlaps it is drawn and cut
    // off by the clip.
    if (cx + rad < kBoardX || cx - rad > kBoardX + kBoardSize || cy + rad < kBoardY || cy - rad > kBoardY + kBoardSize)
        return;
    const bool black = b.kind == chainreaction::kBlackBall;
    const int cr = static_cast<int>(channel(b.colour, 0)), cg = static_cast<int>(channel(b.colour, 8)),
              cb = static_cast<int>(channel(b.colour, 16));
    drawCircle(r, static_cast<float>(cx + 2), static_cast<float>(cy + 2), static_cast<float>(rad + 1), 0x5a000000u);
    if (black) {
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad), 0xff000000u);
    } else {
        // The rim is the ball's own colour at 62 percent, so 200 becomes 124. The body drawn over
        // it is one pixel smaller in radius, which leaves a one pixel rim; a ball of radius 1 is
        // covered completely.
        const auto dim = [](int c) { return std::clamp(static_cast<int>(c * 0.62), 0, 255); };
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad),
                   packColor(dim(cr), dim(cg), dim(cb), 0xdc));
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(std::max(rad - 1, 1)),
                   b.colour);
    }
    if (ballTexture_) {
        // SDL multiplies the texture by this colour. 60 keeps a faint sheen on a black ball, where
        // 0 would turn the whole texture black.
        if (black)
            SDL_SetTextureColorMod(ballTexture_, 60, 60, 60);
        else
            SDL_SetTextureColorMod(ballTexture_, static_cast<Uint8>(cr), static_cast<Uint8>(cg),
                                   static_cast<Uint8>(cb));
        SDL_SetTextureBlendMode(ballTexture_, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{cx - rad - 1, cy - rad - 1, 2 * rad + 2, 2 * rad + 2};
        SDL_RenderCopy(r, ballTexture_, nullptr, &dst);
        // The colour stays with the texture after the copy, so it goes back to white for the next
        // user of the texture.
        SDL_SetTextureColorMod(ballTexture_, 255, 255, 255);
        return;
    }
    // Without a texture the shine is painted. The small spot has a quarter of the radius, and a
    // result below 2 becomes 1: radius 10 gives 2, radius 7 gives 1.
    int hl = rad / 4;
    if (hl < 2) hl = 1;
    if (black) {
        // Moves the spot up and left along the diagonal. Dividing by the root of 2 gives equal
        // steps in x and y that keep the spot inside the ball: radius 10 with spot 2 gives 8 /
        // 1.414, rounded down to 5.
        const int d = static_cast<int>(std::floor(std::max(rad - hl, 0) / 1.4142135));
        drawCircle(r, static_cast<float>(cx - d), static_cast<float>(cy - d), static_cast<float>(hl), 0xff2e2e2eu);
        return;
    }
    int m = rad * 3 / 5;
    if (m < 2) m = 1;
    const int d = static_cast<int>(std::floor(std::max(rad - m, 0) / 1.4142135));
    // Brightens a channel without passing 255. In both uses below limit plus by is 255, so there
    // is no jump at the limit: 120 becomes 175 in the wide glow and 230 in the small spot.
    const auto lift = [](int c, int by, int limit) { return c >= limit ? 255 : std::min(c + by, 255); };
    drawCircle(r, static_cast<float>(cx - d), static_cast<float>(cy - d), static_cast<float>(m),
               packColor(lift(cr, 55, 200), lift(cg, 55, 200), lift(cb, 55, 200), 0xaa));
    drawCircle(r, static_cast<float>(cx - d), static_cast<float>(cy - d), static_cast<float>(hl),
               packColor(lift(cr, 110, 145), lift(cg, 110, 145), lift(cb, 110, 145), 0xaa));
}

void ChainReactionGame::drawAllClearBonus(SDL_Renderer* r, TextCache& text) {
    // Shown only while there is a bonus and its end time has not been reached. The box is centred
    // on the board, at x 640 and y 396.
    if (game_.bonusShown <= 0 || chainreaction::reached(game_.now, game_.bonusUntil)) return;
    fillRect(r, 500, 334, 280, 124, packColor(245, 243, 236, 235));
    strokeRect(r, 500, 334, 280, 124, kAccentDark);
    drawTextCentered(r, text, tr("ui.chain_reaction.label.all_clear_bonus"), 640, 352, kDarkText, 26);
    drawTextCentered(r, text, trFormat("ui.chain_reaction.tpl.points_suffix", num(game_.bonusShown)), 640, 396,
                     kDarkText, 30);
}

void ChainReactionGame::drawBoard(SDL_Renderer* r, TextCache& text) {
    const bool lit = game_.targetReached;
    fillRect(r, kBoardX, kBoardY, kBoardSize, kBoardSize, lit ? packColor(82, 82, 82) : packColor(51, 51, 51));
    const std::uint32_t grid = lit ? packColor(99, 99, 99) : packColor(71, 71, 71);
    // Lines every 20 pixels from 0 to 600 make 31 each way, both edges included.
    for (int k = 0; k <= 30; ++k) {
        drawLine(r, kBoardX + k * 20, kBoardY, kBoardX + k * 20, kBoardY + kBoardSize, grid);
        drawLine(r, kBoardX, kBoardY + k * 20, kBoardX + kBoardSize, kBoardY + k * 20, grid);
    }
    // Balls, texts and the aim marker use translucent colours, so blending is on from here until
    // the frame is drawn.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_Rect clip{kBoardX, kBoardY, kBoardSize, kBoardSize};
    // Keeps everything drawn next inside the board. It has to be lifted again before the frame,
    // which lies outside it.
    SDL_RenderSetClipRect(r, &clip);
    for (const chainreaction::Ball& b : game_.balls)
        if (!b.hidden && !b.gone) drawBall(r, b);
    for (const chainreaction::FloatingText& t : game_.texts) {
        // Unsigned, so a text whose start lies after now would get a huge age and be skipped as
        // well.
        const std::uint32_t age = game_.now - t.startTime;
        if (age >= chainreaction::kFloatMs) continue;
        const int a = static_cast<int>(age);
        // The text rises one pixel every 20 ms and fades evenly over 1000 ms: at 500 ms it is 25
        // pixels up with alpha 128. A kFloatMs above 1000 would take the alpha below 0, so the two
        // have to change together.
        text.drawTextFaded(t.text, t.x + 330, t.y + 82 - a / 20, t.colour, 20, 255 - a * 255 / 1000);
    }
    drawAllClearBonus(r, text);
    if (game_.phase == Phase::Aim && game_.aimActive) {
        const int cx = kBoardX + game_.aimX, cy = kBoardY + game_.aimY;
        if (ballTexture_) {
            SDL_SetTextureColorMod(ballTexture_, 255, 255, 255);
            SDL_SetTextureBlendMode(ballTexture_, SDL_BLENDMODE_BLEND);
            // Centres the 97 pixel picture on the aim point: 292 is the board's 340 less 48, and
            // 48 is its 96 less 48. These numbers have to follow if the board moves.
            const SDL_Rect dst{game_.aimX + 292, game_.aimY + 48, 97, 97};
            SDL_RenderCopy(r, ballTexture_, nullptr, &dst);
        }
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), 22.0f, 0x82ffffffu, false, 1.0f);
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), 6.0f, 0xd2ffffffu);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        setDrawColour(r, 0x96ffffffu);
        // The four arms run from 12 to 30 pixels from the centre, which leaves a gap around the
        // dot of radius 6.
        SDL_RenderDrawLine(r, cx - 30, cy, cx - 12, cy);
        SDL_RenderDrawLine(r, cx + 12, cy, cx + 30, cy);
        SDL_RenderDrawLine(r, cx, cy - 30, cx, cy - 12);
        SDL_RenderDrawLine(r, cx, cy + 12, cx, cy + 30);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // Three nested rectangles, each one pixel further out than the last, make a thick border
    // around the board.
    for (int i = 0; i < 3; ++i)
        strokeRect(r, kBoardX - i, kBoardY - i, kBoardSize + 2 * i, kBoardSize + 2 * i, packColor(85, 85, 85));
    strokeRect(r, 334, 90, 612, 612, lit ? theme::good : theme::border);
    // Covers the same rectangle as the outermost grey one (i = 2 gives 338, 94 and size 604), so
    // it has to come after the loop to be seen.
    strokeRect(r, 338, 94, 604, 604, kAccentDark);
}

// Aiming and the running chain have no panel, because the player needs to see the board then. In
// the other phases the panel covers the middle of it.
void ChainReactionGame::drawPhasePanel(SDL_Renderer* r, TextCache& text) {
    const Phase phase = game_.phase;
    if (phase == Phase::Aim || phase == Phase::Chain) return;
    const chainreaction::Level& level = chainreaction::currentLevel(game_);
    const std::string nuclei = num(level.nuclei), trigger = num(level.trigger);
    fillRect(r, 340, 248, 600, 300, 0xee14181cu);
    strokeRect(r, 340, 248, 600, 300, theme::accent);
    strokeRect(r, 344, 252, 592, 292, theme::border);
    constexpr int cx = 640, top = 248;
    const SDL_Rect button{530, 398, 220, 56};
    const std::string keysHint = keyTable()->hint();
    // Each phase's panel: its lines of text, centred, at their heights below
    // the panel's top.
    struct Line {
        std::string text;
        int dy;
        std::uint32_t colour;
        int size;
    };
    // Inside this method the name hides the wrapping drawLines above: these lines are centred, one
    // text each, and are neither wrapped nor shrunk.
    const auto drawLines = [&](std::initializer_list<Line> lines) {
        for (const Line& line : lines) drawTextCentered(r, text, line.text, cx, top + line.dy, line.colour, line.size);
    };
    // An unset message key gives an empty text and is not looked up.
    const auto message = [&] { return game_.messageKey.empty() ? std::string() : tr(game_.messageKey.c_str()); };
    switch (phase) {
        case Phase::Ready:
            drawLines({
                {trFormat("ui.common.tpl.round_prefix_level_unit", num(game_.levelIndex + 1)), 18, theme::accent, 36},
                {trFormat("ui.chain_reaction.tpl.trigger_prefix_nuclei_of_nuclei_exclaim", nuclei, trigger), 74,
                 theme::white, 22},
                {trFormat("ui.chain_reaction.tpl.level_total_nuclei_black_nuclei_close", nuclei,
                          num(chainreaction::blackBallCount(game_))),
                 108, theme::textDim, 16},
            });
            drawPanelButton(r, text, button, tr("ui.chain_reaction.toast.start"), theme::good);
            drawPanelHint(r, text, keysHint);
            break;
        case Phase::LevelDone:
            drawLines({
                {tr("ui.chain_reaction.result.level_passed"), 14, theme::good, 38},
                {trFormat("ui.chain_reaction.tpl.total_prefix_points_suffix", num(game_.totalScore)), 66,
                 theme::accent, 26},
                {trFormat("ui.chain_reaction.tpl.trigger_prefix_nuclei_level_score", num(game_.triggered), trigger,
                          num(game_.levelScore)),
                 108, theme::text, 18},
            });
            // The index counts from 0 and the button names the level to come: after index 4, which
            // is shown as level 5, it reads 6.
            drawPanelButton(r, text, button, trFormat("ui.common.tpl.round_prefix_level_unit", num(game_.levelIndex + 2)),
                            theme::good);
            drawPanelHint(r, text, keysHint);
            break;
        case Phase::Failed:
            drawLines({
                // A life's challenge fails; a free game only ends.
                {tr(context_.campaign ? "ui.chain_reaction.result.game_fail"
                                      : "ui.chain_reaction.result.free_game_over"),
                 16, theme::bad, 42},
                {trFormat("ui.chain_reaction.tpl.triggered_suffix_nuclei", num(game_.triggered), trigger), 80,
                 theme::text, 24},
                {trFormat("ui.chain_reaction.tpl.level_score", message(), num(game_.levelScore)), 118, theme::textDim,
                 18},
            });
            drawPanelHint(r, text, keysHint);
            break;
        // The only panel here without a key hint, as the level is still being settled.
        case Phase::Failing:
            drawLines({
                {tr("ui.chain_reaction.status.time_up"), 20, theme::bad, 40},
                {message(), 86, theme::text, 20},
                {tr("ui.chain_reaction.status.settling"), 124, theme::textDim, 18},
            });
            break;
        case Phase::AllClear:
            drawLines({
                {tr("ui.chain_reaction.result.congrats"), 18, theme::accent, 40},
                {trFormat("ui.chain_reaction.tpl.total_prefix_points_suffix", num(game_.totalScore)), 82, theme::white,
                 26},
                {trFormat("ui.chain_reaction.tpl.all_nuclei_level_clear",
                          num(static_cast<long long>(game_.levels.size()))),
                 122, theme::textDim, 18},
            });
            drawPanelHint(r, text, keysHint);
            break;
        case Phase::Wealth:
            drawLines({
                {tr("ui.chain_reaction.status.asset_ready"), 18, theme::good, 36},
                {trFormat("ui.chain_reaction.tpl.triggered_suffix_nuclei", num(game_.triggered), trigger), 80,
                 theme::text, 22},
                {trFormat("ui.chain_reaction.tpl.total_prefix_points_suffix", num(chainreaction::runningTotal(game_))),
                 116, theme::accent, 22},
            });
            drawPanelHint(r, text, keysHint);
            break;
        default: break;
    }
}

// The closing hint comes from the rules page's own keys, not from those of the phase behind it.
void ChainReactionGame::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawRulesOverlay(r, text, w, h, tr("ui.common.action.rules"), rulesSections(), rulesKeys_.hint());
}

}  // namespace ui
