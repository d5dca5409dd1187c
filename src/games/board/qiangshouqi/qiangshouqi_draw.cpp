// Layout and drawing of the property game: the ring of tiles, the tokens and
// the ambulance, the panels inside the ring and the overlays above them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/board/board_screen_kit.h"
#include "games/board/qiangshouqi/qiangshouqi_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using namespace qiangshouqi;

// Index cast for the arrays and vectors. A negative value would become a huge index, so range
// checks belong before the call.
std::size_t slot(int i) { return static_cast<std::size_t>(i); }
// Truncates rather than rounds: a unit of 80 times 0.52 is 41.6 and gives 41.
int scaled(int unit, double f) { return static_cast<int>(unit * f); }

// Indexed by seat, and used for a seat's name, token, tile border and the tint of the tiles it
// owns.
constexpr std::uint32_t kSeatColour[kSeats] = {0xff2b39c0, 0xffc1862e, 0xff60ae27, 0xffad448e};
constexpr std::uint32_t kExitFill = 0xff2a3a8b;

struct TileLook {
    std::uint32_t fill;
    std::uint32_t glyphColour;
    const char* glyph;  // null: none
};

// Property tiles and kOther share the default look without a glyph; a property shows its building
// instead, once it has one. The null glyph is also what drawBoard and drawTokens test for.
TileLook tileLook(TileType type) {
    switch (type) {
        case kStart: return {0xffa4d9f3, 0xff005a8a, "🏁"};
        case kLuck: return {0xffc0e0f3, 0xff2f5a8a, "🍀"};
        case kSpyTile: return {0xffecd3e0, 0xff6b2a4b, "🎭"};
        case kTax: return {0xffc7cfe9, 0xff2f2f8a, "💰"};
        case kStation: return {0xffece6dc, 0xff6b4f1f, "🏢"};
        case kUtility: return {0xffe6ead6, 0xff5f6b1f, "🏪"};
        case kJail: return {0xffc4d2d9, 0xff1f2f7a, "🏥"};
        case kFree: return {0xffcfe8d8, 0xff336b2f, "🏞"};
        case kChance: return {0xffa8e7f6, 0xff006a8a, "🎲"};
        case kGoJail: return {0xffb8c6e8, 0xff1f2f7a, "🚧"};
        default: return {0xffd8eaf2, 0, nullptr};
    }
}

// Level 1 is the first entry, so readers index with level - 1 and must rule out level 0 first.
const char* const kBuildings[kMaxLevel] = {"🏚", "🏠", "🏡", "🏘"};
constexpr int kPickerHintH = 24;  // the picker's key line
const char* const kDieFaces[6] = {"⚀", "⚁", "⚂", "⚃", "⚄", "⚅"};

// Draws `s` with its box centred on (cx, cy).
void drawCentred(TextCache& text, const std::string& s, int cx, int cy, std::uint32_t colour, int size,
                 bool mirrored = false) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    if (mirrored)
        text.drawTextMirrored(s, cx - w / 2, cy - h / 2, colour, size);
    else
        text.drawText(s, cx - w / 2, cy - h / 2, colour, size);
}

// Top of a text of `size` centred vertically in a row, one pixel higher.
int rowTextY(int rowY, int rowH, int size) { return rowY + (rowH - size) / 2 - 1; }

// A tile's name from the top left of its box, laid out by the shared fit
// (one line when it fits, else wrapped and shrunk, to 70 % at the least): an
// English name takes two lines where a Chinese one takes one.
void drawTileName(TextCache& text, const std::string& name, const SDL_Rect& box, int size) {
    const FittedText fit = fitTextToRect(text, name, box.w, box.h, size, std::max(8, size * 7 / 10));
    for (std::size_t i = 0; i < fit.lines.size(); ++i)
        text.drawText(fit.lines[i], box.x, box.y + static_cast<int>(i) * fit.lineStep, 0xff18212b, fit.size);
}

}  // namespace

// ------------------------------------------------------------ layout

QsqLayout computeQsqLayout(int width, int height) {
    // Everything is derived from the window size, top to bottom, so each value may use only those
    // set above it. For 1100 x 880 the cells are 100 x 80, unit is 80, pad is 12, and the area
    // inside the ring starts at x 112 and is 876 wide.
    QsqLayout l;
    l.width = width;
    l.height = height;
    // Below 440 x 352 the cells stop shrinking. The grid is then larger than the window, the
    // origin turns negative and the overflow is split between both sides.
    l.cellW = std::max(40, width / 11);
    l.cellH = std::max(32, height / 11);
    // Splits the pixels lost in the division by 11: a width of 1000 gives cells of 90 and a margin
    // of 5 on the left.
    l.originX = (width - 11 * l.cellW) / 2;
    l.originY = (height - 11 * l.cellH) / 2;
    l.unit = std::min(l.cellW, l.cellH);
    l.pad = std::max(6, scaled(l.unit, 0.16));
    l.innerX = l.originX + l.pad + l.cellW;
    l.innerW = 11 * l.cellW - 2 * (l.cellW + l.pad);
    l.titleY = l.originY + l.pad + l.cellH;
    l.titleH = std::max(24, scaled(l.unit, 0.66));
    const int bw = std::max(64, scaled(l.unit, 1.7));
    const int bh = std::max(24, scaled(l.unit, 0.52));
    // The right edge falls on the inner area's right edge: at 1100 x 880 the button runs from 852
    // to 988, and 112 + 876 is 988 too.
    l.exitButton = SDL_Rect{l.originX + 10 * l.cellW - bw - l.pad, l.titleY, bw, bh};
    l.rulesButton = SDL_Rect{l.exitButton.x - bw - 6, l.titleY, bw, bh};
    l.rowsY = l.titleY + std::max(l.titleH, bh) + std::max(5, scaled(l.unit, 0.16));
    l.rowH = std::clamp(scaled(l.unit, 0.52), 20, 38);
    // The fixed 16 covers the three 3-pixel gaps that drawPanels leaves between the seat rows; a
    // wider gap there needs more room here.
    l.infoY = l.rowsY + 4 * l.rowH + 16 + l.pad;
    l.infoH = std::clamp(scaled(l.unit, 0.85), 34, 62);
    l.itemsY = l.infoY + l.infoH + l.pad;
    // Four columns have three gaps of 4 pixels, 12 in all, so the 15 taken off leaves a little
    // spare on the right.
    l.itemW = (l.innerW - 15) / 4;
    l.itemH = std::clamp(scaled(l.unit, 0.46), 20, 32);
    l.actionW = (9 * l.cellW - 2 * l.pad - 8) / 2;
    l.actionH = std::clamp(scaled(l.unit, 0.62), 28, 46);
    // Measured up from the bottom row of tiles, while the blocks above are measured down from the
    // title; the log takes what is left between them.
    l.actionsY = l.originY + 10 * l.cellH - 2 * l.actionH - l.pad - 16;
    l.logY = l.itemsY + 3 * l.itemH + l.pad + 15;
    // Ends the log one pad above the action buttons. At 1100 x 880 it starts at 533 and is 135
    // high, ending at 668 with the buttons at 680. The minimum of 28 keeps it from vanishing in a
    // low window.
    l.logH = std::max(28, l.actionsY - 2 * l.pad - l.itemsY - 3 * l.itemH - 15);
    return l;
}

SDL_Rect QsqLayout::tileRect(int tile) const {
    const GridCell g = tileGrid(tile);
    return SDL_Rect{originX + g.col * cellW, originY + g.row * cellH, cellW, cellH};
}

// Four kinds to a row, so kind 5 sits in the second column of the second row. The height reserved
// in computeQsqLayout is for three such rows.
SDL_Rect QsqLayout::itemCell(int kind) const {
    return SDL_Rect{innerX + (itemW + 4) * (kind % 4), itemsY + (itemH + 4) * (kind / 4), itemW, itemH};
}

// Two columns by two rows: roll and buy on top, build and end below, in the id order that
// actionEnabled uses.
SDL_Rect QsqLayout::actionRect(int id) const {
    const int x = innerX + (id % 2) * (actionW + 6);
    const int y = actionsY + (id / 2) * (actionH + 6);
    return SDL_Rect{x, y, actionW, actionH};
}

// Gives the centre of a token as fractions of its tile, with a pattern for each number of tokens
// sharing it. The second of three (count 3, rank 1) lands at 0.62, 0.44.
void qsqTokenSpot(int count, int rank, float& fx, float& fy) {
    static const float kSpots[4][4][2] = {
        {{0.5f, 0.56f}},
        {{0.39f, 0.56f}, {0.61f, 0.56f}},
        {{0.37f, 0.44f}, {0.62f, 0.44f}, {0.5f, 0.7f}},
        {{0.36f, 0.43f}, {0.63f, 0.43f}, {0.36f, 0.69f}, {0.63f, 0.69f}},
    };
    const int n = std::clamp(count, 1, 4);
    // Kept below n because the rows for fewer tokens are padded with zeros, which would put a
    // token in the tile's corner.
    const int k = std::clamp(rank, 0, n - 1);
    fx = kSpots[n - 1][k][0];
    fy = kSpots[n - 1][k][1];
}

// Mixes 65 % of the tile's fill with 35 % of the owner's colour, channel by channel, and makes the
// result opaque. A channel of 216 mixed with 43 gives 140.4 + 15.05, rounded to 155.
std::uint32_t qsqOwnedFill(std::uint32_t fill, std::uint32_t owner) {
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = (fill >> shift) & 0xffu;
        const double b = (owner >> shift) & 0xffu;
        const auto mixed = static_cast<std::uint32_t>(std::lround(0.65 * a + 0.35 * b));
        out |= std::min(mixed, 255u) << shift;
    }
    return out;
}

// ------------------------------------------------------------ drawing

std::string QiangShouQiScreen::seatGlyph(int seat) const {
    static const char* const kByIndex[kSeats] = {"👦", "👧", "👨", "👩"};
    const char g = state_.genders[slot(seat)];
    // Without a known gender the glyph depends on the seat alone, so the four seats still look
    // different.
    if (g != 'm' && g != 'f') return kByIndex[seat];
    bool lowerSame = false;
    // The first seat of a gender gets the younger glyph and later ones the older: genders m, m, f,
    // f show 👦 👨 👧 👩. A third seat of one gender repeats the second's glyph.
    for (int k = 0; k < seat; ++k) lowerSame = lowerSame || state_.genders[slot(k)] == g;
    if (g == 'm') return lowerSame ? "👨" : "👦";
    return lowerSame ? "👩" : "👧";
}

void QiangShouQiScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Rushed steps run before anything is drawn, so this frame already shows their outcome.
    if (rush_ && hasState_) {
        // The first rushed frame runs a batch, the others a few steps each.
        int steps = 3;
        // The flag is set before the batch, so the environment variable is read once and later
        // frames fall back to three steps.
        if (!rushPrimed_) {
            rushPrimed_ = true;
            steps = rushFirstFrameSteps(std::getenv("OV_QSQ_STEPS"));
        }
        // The conditions are tested again before each step, since a step can end the game or bring
        // up a view that has to stop the run.
        for (int k = 0; k < steps && !state_.over && !resultShown_ && !rulesOpen_ && stepWanted(); ++k)
            step(now_);
    }
    // Recomputed on each frame to follow window resizing. The draw methods below read layout_, so
    // this has to come before them.
    layout_ = computeQsqLayout(width, height);
    if (!hasState_) {
        fillRect(r, 0, 0, width, height, theme::background);
        return;
    }
    // Painting order is stacking order: tokens cover tiles, and the card, picker, result and rules
    // each cover what was drawn before them.
    drawBoard(r, text);
    drawTokens(r, text);
    drawPanels(r, text);
    drawHeader(r, text);
    if (cardUp()) drawCard(r, text);
    if (pickerItem_ >= 0) drawPicker(r, text);
    if (resultShown_) drawResult(r, text);
    if (rulesOpen_) drawRules(r, text);
}

void QiangShouQiScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    fillRect(r, 0, 0, l.width, l.height, 0xffcee3ed);
    // The 9 x 9 cells inside the ring, which the panels are later drawn on.
    const int fieldW = 11 * l.cellW - 2 * l.cellW, fieldH = 11 * l.cellH - 2 * l.cellH;
    fillRect(r, l.originX + l.cellW, l.originY + l.cellH, fieldW, fieldH, 0xff1a1f24);
    strokeRect(r, l.originX + l.cellW, l.originY + l.cellH, fieldW, fieldH, 0xff406078);
    const int padX = std::max(5, scaled(l.cellW, 0.035));
    const int padY = std::max(5, scaled(l.cellH, 0.08));
    const int nameSize = std::max(9, scaled(l.unit, 0.24));
    const int priceSize = std::max(8, scaled(l.unit, 0.18));
    const int glyphSize = std::max(12, scaled(l.unit, 0.34));
    const int houseSize = std::max(12, scaled(l.unit, 0.38));
    // Limits the loop to the tiles that exist, so a board with fewer than 40 is not read past its
    // end.
    const int count = std::min(kTileCount, static_cast<int>(board_.tiles.size()));
    for (int t = 0; t < count; ++t) {
        const Tile& tile = board_.tiles[slot(t)];
        const SDL_Rect c = l.tileRect(t);
        const TileLook look = tileLook(tile.type);
        const int owner = state_.owner[slot(t)];
        // An owner outside 0..3 means nobody, and this has to be known before kSeatColour is
        // indexed.
        const bool owned = owner >= 0 && owner < kSeats;
        fillRect(r, c.x + 1, c.y + 1, c.w - 2, c.h - 2, owned ? qsqOwnedFill(look.fill, kSeatColour[owner]) : look.fill);
        strokeRect(r, c.x + 1, c.y + 1, c.w - 2, c.h - 2, owned ? kSeatColour[owner] : 0xff80a7b9);
        const int level = state_.level[slot(t)];
        const bool built = tile.type == kProperty && level >= 1 && level <= kMaxLevel;
        int tw = 0, th = 0;
        // The name keeps clear of the building in the top-right corner.
        int houseW = 0;
        // Only the width is needed at this point, to narrow the name's box; the building itself is
        // drawn last.
        if (built) {
            text.measureText(kBuildings[level - 1], houseSize, tw, th);
            houseW = tw + 2;
        }
        // The box stops one glyph height short of the bottom, keeping that strip for the glyph on
        // the left and the price on the right.
        drawTileName(text, tileName(t),
                     {c.x + padX, c.y + padY, c.w - 2 * padX - houseW, c.h - 2 * padY - glyphSize}, nameSize);
        std::int32_t price = 0;
        // Buyable tiles take their price from the rules, the same function the buy button quotes;
        // other tiles show the plain number from the file, and 0 shows nothing.
        if (tile.type == kProperty || tile.type == kStation || tile.type == kUtility)
            price = tilePrice(board_, t);
        else if (tile.price >= 1)
            price = tile.price;
        if (price > 0) {
            const std::string s = formatMoney(price);
            text.measureText(s, priceSize, tw, th);
            text.drawText(s, c.x + c.w - padX - tw, c.y + c.h - padY - th, 0xff455b6b, priceSize);
        }
        if (look.glyph) {
            text.measureText(look.glyph, glyphSize, tw, th);
            text.drawText(look.glyph, c.x + padX - 1, c.y + c.h - padY - th, look.glyphColour, glyphSize);
        }
        if (built) {
            // Measured again because the price and the glyph have overwritten tw and th since the
            // first time.
            text.measureText(kBuildings[level - 1], houseSize, tw, th);
            text.drawText(kBuildings[level - 1], c.x + c.w - padX - tw, c.y + padY, owned ? kSeatColour[owner] : 0xff365c1f,
                          houseSize);
        }
    }
}

// Draws living seats at shown_, the position on display, rather than at state_.pos. The seat being
// flown is left out here and appears as the ambulance instead.
void QiangShouQiScreen::drawTokens(SDL_Renderer* r, TextCache& text) {
    (void)r;
    const QsqLayout& l = layout_;
    static const float kSizes[4] = {0.36f, 0.32f, 0.29f, 0.27f};
    for (int s = 0; s < kSeats; ++s) {
        if (!state_.alive[slot(s)] || (flying_ && s == flyingSeat_)) continue;
        const int tile = shown_[slot(s)];
        // n counts the tokens on this tile, this seat's included, and rank the lower seats among
        // them. With seats 0, 2 and 3 together, seat 2 gets n 3 and rank 1. Each token works this
        // out for itself, so both loops must skip the same seats.
        int n = 0, rank = 0;
        for (int o = 0; o < kSeats; ++o) {
            if (!state_.alive[slot(o)] || (flying_ && o == flyingSeat_) || shown_[slot(o)] != tile) continue;
            ++n;
            if (o < s) ++rank;
        }
        float fx = 0.5f, fy = 0.56f;
        qsqTokenSpot(n, rank, fx, fy);
        const bool marked = tile >= 0 && tile < static_cast<int>(board_.tiles.size()) &&
                            (tileLook(board_.tiles[slot(tile)].type).glyph != nullptr ||
                             (board_.tiles[slot(tile)].type == kProperty && state_.level[slot(tile)] > 0));
        // Moves the token down slightly on tiles that carry a glyph or a building.
        if (marked) fy += 0.03f;
        const SDL_Rect c = l.tileRect(tile);
        // Tokens shrink as they share a tile: with a unit of 80, one alone is 28 pixels and each
        // of four is 21.
        const int size = std::max(9, static_cast<int>(l.unit * kSizes[std::clamp(n, 1, 4) - 1]));
        drawCentred(text, seatGlyph(s), c.x + static_cast<int>(c.w * fx), c.y + static_cast<int>(c.h * fy),
                    kSeatColour[s], size);
    }
    // Drawn after the token loop, so the ambulance passes over the tokens standing on the board.
    if (flying_)
        drawCentred(text, "🚑", static_cast<int>(flightX_), static_cast<int>(flightY_), 0xffffffff, flightGlyphSize_,
                    true);
}

// Decides whether one of the four actions can be used now; buildActionButtons copies the answers
// into actionEnabled_ for the buttons.
bool QiangShouQiScreen::actionEnabled(int id) const {
    const bool input = inputAllowed();
    // Rolling has to wait until every walk, chained move, pending landing, transfer and flight is
    // finished. The other actions depend on the act phase instead.
    const bool still = !moving_ && !chainMove_ && walker_ < 0 && !state_.pendingLanding && transferSeat_ < 0 && !flying_;
    const bool act = input && state_.phase == kPhaseAct;
    switch (id) {
        case 0: return input && state_.phase == kPhaseRoll && still;
        case 1: return act && canBuy(state_);
        case 2: return act && canBuild(state_);
        case 3: return act;
        default: return false;
    }
}

void QiangShouQiScreen::buildActionButtons() {
    // Prices appear on the buy and build labels only in the act phase, when the tile under seat 0
    // is the one being decided on.
    const bool act = inputAllowed() && state_.phase == kPhaseAct;
    for (int id = 0; id < 4; ++id) actionEnabled_[slot(id)] = actionEnabled(id);
    // Seat 0 is the player at this screen: its items fill the grid and its win is the one
    // celebrated.
    const int tile = state_.pos[0];
    const std::string labels[4] = {
        lookupText(actionEnabled_[0] && state_.jailTurns[0] > 0 ? "ui.qsq.action.rest" : "ui.qsq.action.roll"),
        act ? fillPlaceholders(lookupText("ui.qsq.action.buy_price"), formatMoney(tilePrice(board_, tile)), "", "", "")
            : lookupText("ui.qsq.action.buy"),
        act ? fillPlaceholders(lookupText("ui.qsq.action.build_price"), formatMoney(houseCost(board_, tile)), "", "",
                               "")
            : lookupText("ui.qsq.action.build"),
        lookupText("ui.qsq.action.end")};
    for (int id = 0; id < 4; ++id) {
        Button b = buttonOn(layout_.actionRect(id), labels[id]);
        b.disabled = !actionEnabled_[slot(id)];
        // A selected item takes the highlight, so the buttons and the item grid never show a focus
        // at the same time.
        b.hovered = id == focusedAction_ && selectedItem_ < 0;
        actionButtons_[slot(id)] = b;
    }
}

// Fills the area inside the ring from top to bottom: seat rows, die, item grid, key line, log and
// action buttons. It also rebuilds the buttons, so their enabled state is as fresh as the frame.
void QiangShouQiScreen::drawPanels(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    const int rowFont = std::clamp(scaled(l.unit, 0.26), 11, 17);
    const int smallFont = std::clamp(scaled(l.unit, 0.2), 9, 13);
    for (int s = 0; s < kSeats; ++s) {
        const int y = l.rowsY + s * (l.rowH + 3);
        const bool out = !state_.alive[slot(s)];
        const bool onTurn = !state_.over && state_.current == s;
        fillRect(r, l.innerX, y, l.innerW, l.rowH, out ? 0xff181b1e : onTurn ? 0xff1e2c3a : theme::panel);
        strokeRect(r, l.innerX, y, l.innerW, l.rowH, onTurn ? kSeatColour[s] : 0xff34404a);
        const TextBox row(text, SDL_Rect{l.innerX, y, l.innerW, l.rowH});
        text.drawText(seatGlyph(s), l.innerX + 3, rowTextY(y, l.rowH, rowFont + 2), kSeatColour[s], rowFont + 2);
        const std::string name = seatName(s);
        // x is a running pen: the name moves it on, then each tag does, so jail and spy marks
        // follow names of different lengths without overlapping.
        int x = l.innerX + rowFont + 9;
        text.drawText(name, x, rowTextY(y, l.rowH, rowFont), kSeatColour[s], rowFont);
        int tw = 0, th = 0;
        text.measureText(name, rowFont, tw, th);
        x += tw + 6;
        const auto tag = [&](const char* key, std::uint32_t colour) {
            const std::string t = lookupText(key);
            text.drawText(t, x, rowTextY(y, l.rowH, smallFont), colour, smallFont);
            int w = 0, h = 0;
            text.measureText(t, smallFont, w, h);
            x += w + 6;
        };
        if (state_.jailTurns[slot(s)] > 0) tag("ui.qsq.label.jail", 0xff6a8ad9);
        if (state_.spy[slot(s)]) tag("ui.qsq.label.spy", 0xffd98ab4);
        const int right = l.innerX + l.innerW - 6;
        if (out) {
            drawTextRight(r, text, lookupText("ui.qsq.label.out"), right, rowTextY(y, l.rowH, smallFont), 0xff667a8a,
                          smallFont);
        } else {
            int lots = 0;
            // The comparison adds 1 for each tile this seat owns.
            for (int t = 0; t < kTileCount; ++t) lots += state_.owner[slot(t)] == s;
            drawTextRight(r, text,
                          formatMoney(state_.cash[slot(s)]) + " · " + std::to_string(lots) + wordGap() +
                              chooseCountWords(lookupText("ui.qsq.label.land"), {std::to_string(lots)}),
                          right, rowTextY(y, l.rowH, smallFont), theme::accent, smallFont);
        }
    }

    // Die and the pass-start line.
    const int side = std::max(18, l.infoH);
    // There are glyphs for six faces only, while a board may set up to 40; a throw outside 1..6
    // leaves the die's place empty.
    if (state_.lastDice >= 1 && state_.lastDice <= 6) {
        const char* face = kDieFaces[state_.lastDice - 1];
        const int size = std::max(20, static_cast<int>(side * 1.45));
        int tw = 0, th = 0;
        text.measureText(face, size, tw, th);
        int ix = 0, iy = 0, iw = tw, ih = th;
        // Centres the die by its visible ink, because a font's box often has uneven space around
        // the glyph. When no usable bounds come back, the measured width and the font size stand
        // in.
        if (!text.computeInkBounds(face, size, ix, iy, iw, ih) || iw <= 0 || ih <= 0) {
            ix = 0;
            iy = 0;
            iw = tw;
            ih = size;
        }
        const int cx = l.innerX + side / 2, cy = l.infoY + side / 2;
        text.drawText(face, cx - ix - iw / 2, cy - iy - ih / 2, 0xffd8ecf4, size);
    }
    const int infoX = l.innerX + 10 + side;
    const int infoW = l.innerX + l.innerW - infoX;
    drawTextInRectFitted(r, text, fillPlaceholders(lookupText("ui.qsq.state.pot"), formatMoney(board_.passStart), "", "", ""),
                      SDL_Rect{infoX, l.infoY, infoW, l.infoH / 2}, theme::textDim, rowFont, 11, false);
    drawTextInRectFitted(r, text, lookupText("ui.qsq.head.hint"), SDL_Rect{infoX, l.infoY + l.infoH / 2, infoW, l.infoH / 2},
                         0xff788a96, smallFont, 11, false);

    // Item grid.
    const bool input = inputAllowed();
    for (int k = 0; k < kItemKinds; ++k) {
        const SDL_Rect c = l.itemCell(k);
        // A cell lights up only when input is open and the item is held; otherwise it is dimmed
        // but still shows its count.
        const bool enabled = input && holds(k);
        fillRect(r, c.x, c.y, c.w, c.h, enabled ? 0xff2e4a3e : 0xff22262a);
        strokeRect(r, c.x, c.y, c.w, c.h, packColor(96, 82, 64));
        if (enabled && selectedItem_ == k) fillBorder(r, c.x - 3, c.y - 3, c.w + 6, c.h + 6, 2, theme::accent);
        const std::string label =
            lookupText("ui.qsq.item." + itemName(k)) + " " + std::to_string(state_.items[0][slot(k)]);
        drawTextInRectFitted(r, text, label, SDL_Rect{c.x + 2, c.y, c.w - 4, c.h}, enabled ? theme::text : 0xff626e78,
                             smallFont, 11);
    }
    // The keys, between the item grid and the log; the card, the target
    // picker, the result view and the rules page list theirs on themselves.
    if (keyTable() == &playKeys_ && !cardUp())
        drawTextInRectFitted(r, text, playKeys_.hint(),
                             SDL_Rect{l.innerX, l.itemsY + 3 * l.itemH + 10, l.innerW,
                                      l.logY - l.itemsY - 3 * l.itemH - 10},
                             theme::textDim, smallFont, 11);

    // Log: the newest event at the bottom.
    fillRect(r, l.innerX, l.logY, l.innerW, l.logH, 0xff15181c);
    strokeRect(r, l.innerX, l.logY, l.innerW, l.logH, 0xff34404a);
    const int logFont = std::clamp(scaled(l.unit, 0.3), 12, 18);
    // With a log 135 high and 18-pixel text this is (135 - 6) / 18, or 7 lines. At least one line
    // is kept however low the window is.
    const int rows = std::max(1, (l.logH - 6) / logFont);
    int row = 0;
    // Walks from the newest event back and fills lines upwards. `row` moves only when a line is
    // drawn, so the loop ends when the space is full or the events run out.
    for (auto it = state_.events.rbegin(); it != state_.events.rend() && row < rows; ++it) {
        const std::string line = logLine(*it);
        if (line.empty()) continue;  // kinds without a line give their row to older events
        drawTextInRectFitted(r, text, line, SDL_Rect{l.innerX + 4, l.logY + l.logH - 1 - logFont * (row + 1), l.innerW - 8, logFont + 1},
                             0xffb8c6cf, logFont, 11, false);
        ++row;
    }

    // Has to run before the loop below, which draws actionButtons_ as this call leaves them.
    buildActionButtons();
    const int label = std::clamp(scaled(l.unit, 0.28), 11, 18);
    for (const Button& b : actionButtons_) drawButton(r, text, b, label);
}

void QiangShouQiScreen::drawHeader(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    const std::string title = boardGameName(context_, "qiangshouqi");
    const int titleSize = std::max(16, scaled(l.unit, 0.42));
    int titleW = 0, titleH = 0;
    text.measureText(title, titleSize, titleW, titleH);
    // Keeps 120 pixels free before the rules button. After the gaps of 14 and 8 around it, the
    // status text still has 98 beside the longest title.
    titleW = std::min(titleW, l.rulesButton.x - l.innerX - 120);
    drawTextInRectFitted(r, text, title, SDL_Rect{l.innerX, l.titleY, titleW + 2, l.titleH}, theme::accent, titleSize, 14,
                         false);
    int statusSize = scaled(l.unit, 0.26);
    if (statusSize < 12) statusSize = 11;
    std::string status;
    if (state_.over)
        status = lookupText("ui.qsq.state.over");
    else
        status = fillPlaceholders(lookupText(state_.phase == kPhaseAct               ? "ui.qsq.state.act"
                                             : state_.jailTurns[slot(state_.current)] > 0 ? "ui.qsq.state.rest"
                                                                                        : "ui.qsq.state.roll"),
                                  seatName(state_.current), "", "", "");
    // A long title pushes the status right instead of running into it.
    const int statusX = std::max(l.innerX + static_cast<int>(l.unit * 2.3), l.innerX + titleW + 14);
    drawTextInRectFitted(r, text, status, SDL_Rect{statusX, l.titleY, l.rulesButton.x - 8 - statusX, l.titleH}, theme::textDim,
                         statusSize, 11, false);

    const int labelSize = std::max(12, scaled(l.unit, 0.26));
    const auto topButton = [&](const SDL_Rect& b, std::uint32_t fill, const char* key) {
        fillSdlRect(r, b, fill);
        strokeSdlRect(r, b, theme::border);
        drawTextInRectFitted(r, text, lookupText(key), SDL_Rect{b.x + 2, b.y, b.w - 4, b.h}, theme::text, labelSize, 11);
    };
    topButton(l.rulesButton, theme::panel, "ui.qsq.action.rules");
    topButton(l.exitButton, kExitFill, "ui.qsq.action.exit");

    if (!tip_.empty()) {
        // An expired tip is removed while drawing, so it goes away on the first frame after its
        // time.
        if (ticksReached(now_, tipUntil_)) {
            tip_.clear();
        } else {
            const int tipH = std::max(20, scaled(l.unit, 0.34));
            // Sits just above the action buttons. The header is drawn after the panels, so the tip
            // lies over the bottom of the log.
            drawTextInRectFitted(r, text, tip_, SDL_Rect{l.innerX, l.actionsY - tipH, l.innerW, tipH - 2}, theme::accent,
                                 std::clamp(scaled(l.unit, 0.24), 11, 15), 11);
        }
    }
}

void QiangShouQiScreen::drawCard(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    // A half-transparent sheet over the whole window dims the board while leaving it visible; the
    // picker and the result view do the same.
    fillRect(r, 0, 0, l.width, l.height, 0xb4040608);
    const int pw = std::min(l.width - 120, 520);
    const int px = (l.width - pw) / 2, py = l.height / 2 - 80;
    fillRect(r, px, py, pw, 160, 0xffd8ecf4);
    strokeRect(r, px, py, pw, 160, packColor(169, 132, 85));
    drawTextInRectFitted(r, text, seatName(cardSeat_) + " · " + lookupText("ui.qsq.label.card"),
                      SDL_Rect{px + 16, py + 10, pw - 32, 26}, 0xff1e4b7a, 16, 11);
    const std::string key = "ui.qsq.card." + std::to_string(cardShownId_);
    std::string body = lookupText(key);
    // Getting the key itself back means there is no translation for this card id, so the card's
    // own text is shown instead.
    if (body == key) body = cardShownText_;
    drawTextInRectFitted(r, text, body, SDL_Rect{px + 24, py + 40, pw - 48, 84}, 0xff18212b, 20, 12);
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{px + 16, py + 128, pw - 32, 26}, 0xff4a5a66, 14, 11);
}

void QiangShouQiScreen::drawPicker(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    fillRect(r, 0, 0, l.width, l.height, 0xbe040608);
    // The panel is built around the first row's rectangle, so it follows pickerRow when that
    // changes.
    const SDL_Rect first = pickerRow(0);
    const int pw = first.w + 28;
    const int px = first.x - 14, py = first.y - 44;
    const int rowH = first.h;
    // Room below the rows for the picker's keys.
    const int ph = (targetCount_ + 1) * (rowH + 8) + 58 + kPickerHintH;
    fillRect(r, px, py, pw, ph, theme::panel);
    strokeRect(r, px, py, pw, ph, theme::border);
    const std::string item = lookupText("ui.qsq.item." + itemName(pickerItem_));
    drawTextInRectFitted(r, text, fillPlaceholders(lookupText("ui.qsq.tip.pick_target"), item, "", "", ""),
                      SDL_Rect{px + 8, py + 6, pw - 16, 34}, theme::accent, std::clamp(scaled(l.unit, 0.3), 13, 17), 11);
    const int labelSize = std::clamp(scaled(l.unit, 0.28), 12, 16);
    // Runs one past the last target on purpose; that final row is cancel and must not index
    // targets_. pickerFocus_ counts it as well.
    for (int i = 0; i <= targetCount_; ++i) {
        std::string label;
        Button b;
        if (i < targetCount_) {
            const int seat = targets_[slot(i)];
            std::string detail;
            // Shows what is at stake with each victim: cash for a robbery, otherwise how many
            // kinds of item the seat holds.
            if (pickerItem_ == kRob) {
                detail = formatMoney(state_.cash[slot(seat)]);
            } else {
                int kinds = 0;
                // Counts kinds, not pieces, so three of one item add 1, and the grab item itself
                // is left out.
                for (int k = 0; k < kItemKinds; ++k) kinds += k != kGrab && state_.items[slot(seat)][slot(k)] > 0;
                detail = trFormat("ui.qsq.tip.pick_items", std::to_string(kinds));
            }
            b = buttonOn(pickerRow(i), seatName(seat) + " · " + detail);
        } else {
            b = buttonOn(pickerRow(i), lookupText("ui.qsq.tip.pick_cancel"));
            b.fill = 0xff34404a;
        }
        b.hovered = i == pickerFocus_;
        drawButton(r, text, b, labelSize);
    }
    drawTextInRectFitted(r, text, pickerKeys_.hint(), SDL_Rect{px + 8, py + ph - kPickerHintH - 8, pw - 16, kPickerHintH},
                         theme::textDim, 14, 11);
}

void QiangShouQiScreen::drawResult(SDL_Renderer* r, TextCache& text) {
    const QsqLayout& l = layout_;
    const int cx = l.width / 2;
    fillRect(r, 0, 0, l.width, l.height, 0xd2040608);
    // Any winner other than seat 0 is a loss for this screen.
    const bool win = state_.winner == 0;
    drawTextInRectFitted(r, text, lookupText(win ? "ui.qsq.result.win" : "ui.qsq.result.lose"),
                      SDL_Rect{cx - 400, 118, 800, 64}, win ? theme::good : theme::bad, 40, 22);
    const auto order = rankSeats(state_);
    // Lists the seats in ranking order, so k is the place and s the seat. Four lines end at 204 +
    // 102 + 32 = 338; a fifth would reach 372, where the buttons begin.
    for (int k = 0; k < kSeats; ++k) {
        const int s = order[slot(k)];
        std::string line = std::to_string(k + 1) + ". " + seatName(s) + "   " + lookupText("ui.qsq.label.cash") + " " +
                           formatMoney(state_.cash[slot(s)]) + "   " + lookupText("ui.qsq.label.asset") + " " +
                           formatMoney(propertyWorth(state_, s));
        if (!state_.alive[slot(s)]) line += "   " + lookupText("ui.qsq.label.out");
        drawTextInRectFitted(r, text, line, SDL_Rect{cx - 460, 204 + 34 * k, 920, 32}, s == 0 ? theme::accent : theme::text, 20,
                             12);
    }
    drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{cx - 400, 434, 800, 30}, theme::textDim, 16, 11);
    // Both rectangles are members set while drawing, so they hold no position until the result has
    // been drawn once. They lie 20 pixels either side of the centre line.
    againRect_ = SDL_Rect{cx - 210, 372, 190, 50};
    resultExitRect_ = SDL_Rect{cx + 20, 372, 190, 50};
    drawResultButtons(r, text, againRect_, lookupText("ui.qsq.action.again"), resultExitRect_,
                      lookupText("ui.qsq.action.exit"), resultFocus_, 20, 0, kExitFill);
}

void QiangShouQiScreen::drawRules(SDL_Renderer* r, TextCache& text) {
    RulesSection section;
    // The order of the keys is the order of the lines on the page, all in a single section.
    for (const char* key : {"ui.qsq.rule.setup", "ui.qsq.rule.move", "ui.qsq.rule.buy", "ui.qsq.rule.acted",
                            "ui.qsq.rule.rent", "ui.qsq.rule.build", "ui.qsq.rule.station", "ui.qsq.rule.tax",
                            "ui.qsq.rule.jail", "ui.qsq.rule.card", "ui.qsq.rule.cardDeck", "ui.qsq.rule.item",
                            "ui.qsq.rule.spy", "ui.qsq.rule.win"})
        section.lines.push_back(lookupText(key));
    drawRulesOverlay(r, text, layout_.width, layout_.height, boardGameName(context_, "qiangshouqi"), {section},
                     rulesKeys_.hint());
}

}  // namespace ui
