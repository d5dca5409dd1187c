/*
 * Turns logical 1280 x 720 coordinates into pixels and draws mahjong tiles, dice and the player's
 * seat with them. fitTo sets the scale and offsets that the map functions read, so it has to run
 * before a layout for a new output size. layoutHand places the seat in logical units and maps the
 * result last; drawTingBadge takes those pixel rectangles and draws them through drawFace. Faces
 * and backs are rendered once per pixel size into textures the view keeps until it is destroyed,
 * with TargetGuard shielding the caller's renderer state while a texture is filled.
 */
#include "games/mahjong/common/mahjong_table_view.h"

#include <algorithm>
#include <cmath>

#include "app/asset_art.h"
#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/mahjong/common/tiles.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"

namespace ui {

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; negative offsets round as the mirror
// of positive ones.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// Cache key of a pixel size: 62 x 78 gives 62078. Keys are distinct as long as heights stay below
// 1000. Widening before the multiplication keeps it out of int range trouble.
std::uint64_t sizeKey(int w, int h) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(w) * 1000 + h);
}

void setColor(SDL_Renderer* r, int red, int green, int blue) { SDL_SetRenderDrawColor(r, red, green, blue, 255); }

// Saves what drawing into a texture changes and puts it back.
class TargetGuard {
public:
    // The caller's state is read before the target changes, because afterwards the getters would
    // describe the new texture.
    TargetGuard(SDL_Renderer* r, SDL_Texture* target) : r_(r) {
        previous_ = SDL_GetRenderTarget(r);
        SDL_RenderGetScale(r, &sx_, &sy_);
        SDL_RenderGetLogicalSize(r, &lw_, &lh_);
        clipped_ = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
        // The rectangle is kept only when clipping is on, so the destructor can tell "no clip" (a
        // null pointer) from a real clip area.
        if (clipped_) SDL_RenderGetClipRect(r, &clip_);
        SDL_GetRenderDrawColor(r, &cr_, &cg_, &cb_, &ca_);
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderSetScale(r, 1.0f, 1.0f);
        SDL_RenderSetLogicalSize(r, 0, 0);
        // A new target texture has undefined content. Clearing to alpha 0 leaves whatever the tile
        // drawing does not cover transparent.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
    }
    ~TargetGuard() {
        // The target goes back first, since the calls after it act on the current target. The
        // scale follows the logical size because setting a logical size changes the scale as well;
        // the other way round the saved scale would be lost.
        SDL_SetRenderTarget(r_, previous_);
        SDL_RenderSetLogicalSize(r_, lw_, lh_);
        SDL_RenderSetScale(r_, sx_, sy_);
        SDL_RenderSetClipRect(r_, clipped_ ? &clip_ : nullptr);
        SDL_SetRenderDrawColor(r_, cr_, cg_, cb_, ca_);
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    SDL_Renderer* r_;
    SDL_Texture* previous_ = nullptr;
    float sx_ = 1.0f;
    float sy_ = 1.0f;
    int lw_ = 0;
    int lh_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{};
    Uint8 cr_ = 0, cg_ = 0, cb_ = 0, ca_ = 0;
};

// The back art, held once per process for the renderer it was made for.
// Released through the renderer-forget hook, so the pointer compared below is
// always one of a live renderer.
void frameOutside(SDL_Renderer* r, const SDL_Rect& b, int t, std::uint32_t colour) {
    // Draws a frame t pixels thick around b without touching its inside. The top and bottom strips
    // include the corners and the side strips span just b.h, so no pixel is filled twice. A
    // thickness that scaled down to 0 draws nothing.
    if (t <= 0) return;
    fillRect(r, b.x - t, b.y - t, b.w + 2 * t, t, colour);
    fillRect(r, b.x - t, b.y + b.h, b.w + 2 * t, t, colour);
    fillRect(r, b.x - t, b.y, t, b.h, colour);
    fillRect(r, b.x + b.w, b.y, t, b.h, colour);
}

constexpr std::uint32_t kGold = 0xff4fd5ff;

}  // namespace

// The textures are raw pointers owned by the two caches. Destroying a renderer frees its textures
// too, so the view must be destroyed while its renderer is still alive. The back art is not in
// these caches and is left alone.
MahjongTableView::~MahjongTableView() {
    for (auto& [key, texture] : faceAtlasCache_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, texture] : tileBackCache_)
        if (texture) SDL_DestroyTexture(texture);
    faceAtlasCache_.clear();
    tileBackCache_.clear();
}

// Positions and lengths are rounded separately. Equal logical sizes therefore give equal pixel
// sizes and share one cached texture, but neighbours may overlap or part by a pixel: at scale
// 1.25, x 2 with width 2 maps to 3..6 while x 4 maps to 5.
int MahjongTableView::mapX(int x) const { return roundHalfAway(x * static_cast<double>(scale)) + offsetX; }
int MahjongTableView::mapY(int y) const { return roundHalfAway(y * static_cast<double>(scale)) + offsetY; }
int MahjongTableView::mapLength(int v) const { return roundHalfAway(v * static_cast<double>(scale)); }
// Text does not shrink below 10 pixels: at scale 0.5, size 13 would map to 7 and becomes 10.
int MahjongTableView::fontSize(int size) const { return std::max(10, mapLength(size)); }
SDL_Rect MahjongTableView::mapRect(int x, int y, int w, int h) const {
    return SDL_Rect{mapX(x), mapY(y), mapLength(w), mapLength(h)};
}

// The tighter side decides the scale and the spare room is split evenly. For 1920 x 1200 the
// ratios are 1.67 and 1.5, so the scale is 1.5, offsetX is 0 and offsetY is (1200 - 1080) / 2 =
// 60.
void MahjongTableView::fitTo(int w, int h) {
    scale = std::min(h / 720.0f, w / 1280.0f);
    offsetX = roundHalfAway((w - 1280.0 * scale) / 2.0);
    offsetY = roundHalfAway((h - 720.0 * scale) / 2.0);
}

// ---- textures ----------------------------------------------------------------

SDL_Rect mahjongAtlasRect(int tile, int w, int h) {
    // Seven tiles per row, with a one-pixel margin around each cell so that filtered or turned
    // copies do not pick up a neighbour. Tile 9 at 38 x 48 is column 2, row 1: x = 2 * 40 + 1 =
    // 81, y = 50 + 1 = 51. The id must already be in range.
    return SDL_Rect{(tile % 7) * (w + 2) + 1, (tile / 7) * (h + 2) + 1, w, h};
}

void drawMahjongTile(SDL_Renderer* r, TextCache& text, int tile, int x, int y, int w, int h) {
    const std::uint32_t colour = parseHexColor(mahjong::tileColor(tile), 0xff1e2020);
    cards::drawCardBase(r, x, y, w, h);
    cards::drawFittedGlyph(r, text, mahjong::tileGlyph(tile), colour, x, y, w, h, false, 0);
}

// Returns the atlas holding the faces at w x h, building it on the first request for that size.
// The caller must not destroy it. A failed creation is not cached, so the next call tries again.
SDL_Texture* MahjongTableView::wallSegmentTexture(SDL_Renderer* r, TextCache& text, int w, int h) {
    if (!r || w <= 0 || h <= 0) return nullptr;
    const std::uint64_t key = sizeKey(w, h);
    if (auto it = faceAtlasCache_.find(key); it != faceAtlasCache_.end()) return it->second;
    // Seven columns and six rows of cells, each two pixels larger than the tile; 38 x 48 tiles
    // need 280 x 300. This has to agree with mahjongAtlasRect.
    SDL_Texture* atlas =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 7 * w + 14, 6 * h + 12);
    if (!atlas) return nullptr;
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    {
        // The inner block ends the guard before the atlas is returned, so the caller's target is
        // back by the time the atlas is copied from.
        TargetGuard guard(r, atlas);
        for (int t = 0; t < mahjong::kTileIds; ++t) {
            const SDL_Rect box = mahjongAtlasRect(t, w, h);
            drawMahjongTile(r, text, t, box.x, box.y, box.w, box.h);
        }
    }
    faceAtlasCache_.emplace(key, atlas);
    return atlas;
}

SDL_Texture* loadMahjongBackArt(SDL_Renderer* r) {
    // From a shape scale of 1.5 up the double-density picture is used.
    const bool highDensity = shapeScale() >= 1.5f;
    return assetArt(r, highDensity ? "img/mahjong_back@2x.png" : "img/mahjong_back.png", "[mj] mahjong back", "plain")
        .texture;
}

// Same caching as the face atlas, one texture per size. A size keeps the back it was first built
// with, whether from the art or plain.
SDL_Texture* MahjongTableView::tileBackTexture(SDL_Renderer* r, TextCache& text, int w, int h) {
    (void)text;
    if (!r || w <= 0 || h <= 0) return nullptr;
    const std::uint64_t key = sizeKey(w, h);
    if (auto it = tileBackCache_.find(key); it != tileBackCache_.end()) return it->second;
    SDL_Texture* back = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!back) return nullptr;
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_BLEND);
    // The art is looked up before targeting the new texture: its decode must
    // not run with a texture as the target.
    SDL_Texture* art = loadMahjongBackArt(r);
    {
        TargetGuard guard(r, back);
        if (art) {
            // The base goes down first so it shows wherever the art is see-through.
            cards::drawCardBase(r, 0, 0, w, h);
            const SDL_Rect all{0, 0, w, h};
            SDL_RenderCopy(r, art, nullptr, &all);
        } else {
            setColor(r, 40, 84, 60);
            const SDL_Rect all{0, 0, w, h};
            SDL_RenderFillRect(r, &all);
            // The inset of the plain back's inner line grows with the width, 4 pixels at 35 and 7
            // at 62, and is at least 2. The line is left out when no more than 2 pixels would
            // remain inside it either way.
            const int f = std::max(2, roundHalfAway(w * 4.0 / 35.0));
            if (w - 2 * f > 2 && h - 2 * f > 2) {
                setColor(r, 126, 170, 138);
                const SDL_Rect inner{f, f, w - 2 * f, h - 2 * f};
                SDL_RenderDrawRect(r, &inner);
            }
        }
    }
    tileBackCache_.emplace(key, back);
    return back;
}

// dst is the area the tile covers after turning, w and h its upright size. At angle 0 dst alone is
// used.
void MahjongTableView::blitRotated(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
                                   int w, int h, int angle) {
    if (!texture) return;
    notePicture(r, dst);
    if (angle == 0) {
        SDL_RenderCopy(r, texture, src, &dst);
        return;
    }
    // SDL turns a rectangle about a point inside it, so the upright box is centred on dst first.
    // For a 48 x 38 dst at (100, 200) and a 38 x 48 tile the box starts at (105, 195); turned by
    // 90 degrees about its centre it covers dst exactly.
    const SDL_Rect box{dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    const SDL_Point centre{w / 2, h / 2};
    SDL_RenderCopyEx(r, texture, src, &box, angle, &centre, SDL_FLIP_NONE);
}

void MahjongTableView::drawFace(SDL_Renderer* r, TextCache& text, int tile, const SDL_Rect& box, int angle) {
    // Ids outside the tile set draw nothing, which also keeps the atlas lookup within its cells.
    if (tile < 0 || tile >= mahjong::kTileIds) return;
    // A quarter turn swaps the sides, so a tile lying in a 48 x 38 box uses the same 38 x 48 atlas
    // as the upright ones instead of creating another.
    const bool turned = angle == 90 || angle == 270;
    const int w = turned ? box.h : box.w;
    const int h = turned ? box.w : box.h;
    if (SDL_Texture* atlas = wallSegmentTexture(r, text, w, h)) {
        const SDL_Rect src = mahjongAtlasRect(tile, w, h);
        blitRotated(r, atlas, &src, box, w, h, angle);
    } else {
        drawMahjongTile(r, text, tile, box.x, box.y, box.w, box.h);
    }
}

// ---- dice --------------------------------------------------------------------

std::vector<std::pair<float, float>> mahjongDiePips(int value) {
    // After the clamp 0 counts as 1 and 9 as 6, so the default branch below handles exactly the
    // six.
    const int v = std::clamp(value, 1, 6);
    switch (v) {
        case 1: return {{0.5f, 0.5f}};
        case 2: return {{0.28f, 0.28f}, {0.72f, 0.72f}};
        case 3: return {{0.28f, 0.28f}, {0.5f, 0.5f}, {0.72f, 0.72f}};
        case 4: return {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.28f, 0.72f}, {0.72f, 0.72f}};
        case 5: return {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.5f, 0.5f}, {0.28f, 0.72f}, {0.72f, 0.72f}};
        default:
            return {{0.28f, 0.26f}, {0.72f, 0.26f}, {0.28f, 0.5f}, {0.72f, 0.5f}, {0.28f, 0.74f}, {0.72f, 0.74f}};
    }
}

void drawMahjongDie(SDL_Renderer* r, int value, int x, int y, int d) {
    if (d <= 0) return;
    fillRect(r, x, y, d, d, 0xffcbe8f5);
    strokeRect(r, x, y, d, d, 0xff5584a9);
    fillRect(r, x + 1, y + d - 2, d - 2, 2, 0xff86aec7);
    // The pip diameter is at least 2 before halving, so the radius never reaches 0: a side of 40
    // gives 7 / 2 = 3, a side of 8 gives 2 / 2 = 1.
    const int radius = std::max(2, roundHalfAway(0.175 * d)) / 2;
    for (const auto& [fx, fy] : mahjongDiePips(value))
        drawCircle(r, static_cast<float>(x + roundHalfAway(d * fx)), static_cast<float>(y + roundHalfAway(d * fy)),
                   static_cast<float>(radius), 0xff1e2020);
}

// ---- the player's seat ---------------------------------------------------------

MahjongHandLayout MahjongTableView::layoutHand(const std::vector<int>& hand, const std::vector<mahjong::Meld>& melds,
                                               const std::vector<int>& flowers, int drawnTile, int count,
                                               int mode) const {
    // Melds are placed from the left, the hand after them, then flowers to the left of the melds'
    // starting point. The hand's position depends on where the melds end, so the order matters.
    // With no hand tiles to show, just the melds are returned.
    MahjongHandLayout out;
    const int W = tileWidth;
    const int H = tileHeight;
    const int N = maxHandTiles;
    // Logical rectangles first; mapped at the end.
    std::vector<MahjongTileRect> meldRects;
    // Melds start to the right of the first flower column: ordinary flowers end at 154 + 38 = 192,
    // so 196 clears them, and the small grid ends at 174 + 22 = 196, so 198 does. The switch to
    // the grid must match the test in the flower loop.
    int m = flowers.empty() ? 180 : (mode == 1 && flowers.size() >= 9 ? 198 : 196);
    for (const auto& meld : melds) {
        for (int tile : meld.tiles) {
            meldRects.push_back(MahjongTileRect{tile, m, 658, 38, 48});
            m += 38;
        }
        // Tiles of a meld touch and melds stand 8 apart: two melds of three from 180 start at 180
        // and 302.
        m += 8;
    }
    // A negative count, or one beyond the hand, means the whole hand, so the loop below stays
    // within the list.
    const int n = (count < 0 || count > static_cast<int>(hand.size())) ? static_cast<int>(hand.size()) : count;
    std::vector<MahjongTileRect> handRects;
    std::vector<MahjongTileRect> flowerRects;
    if (n > 0) {
        // c centres a row of N tiles, 206 for 14 tiles of 62. e is 4 past the last meld tile's
        // right edge, and the hand starts at the larger of the two. Without melds e is below c, so
        // the hand keeps its centred start.
        const int c = (1280 - W * N) / 2;
        const int e = meldRects.empty() ? c - 4 : meldRects.back().x + 42;
        int x = std::max(c, e);
        // The hand should end by x 1100. From 420, eleven tiles of 62 reach 1102, so melds and
        // hand both move left by 2. The move stops once the first meld is at 30, even if some
        // overflow remains.
        const int overflow = x + W * n - 1100;
        if (overflow > 0 && !meldRects.empty()) {
            const int shift = std::min(overflow, meldRects.front().x - 30);
            if (shift > 0) {
                for (auto& rect : meldRects) rect.x -= shift;
                x -= shift;
            }
        }
        std::vector<int> order = hand;
        int drawnAt = -1;
        // Moves one copy of the drawn tile to the end: a full hand of 3, 5, 5, 8 with 5 drawn
        // becomes 3, 5, 8, 5 and the last is marked faceUp. A drawn tile not in the hand changes
        // nothing.
        if (drawnTile >= 0) {
            auto it = std::find(order.begin(), order.end(), drawnTile);
            if (it != order.end()) {
                order.erase(it);
                order.push_back(drawnTile);
                drawnAt = n - 1;
            }
        }
        for (int i = 0; i < n; ++i) {
            MahjongTileRect rect{order[i], x + i * W, 628, W, H};
            rect.faceUp = i == drawnAt;
            handRects.push_back(rect);
        }
        for (int k = 0; k < static_cast<int>(flowers.size()); ++k) {
            MahjongTileRect rect{flowers[k]};
            rect.flower = true;
            if (mode == 1 && flowers.size() >= 9) {
                // The small grid fills columns of four upwards, then goes left: flower 5 is column
                // 1, row 1, at (150, 648).
                const int column = k / 4;
                const int row = k % 4;
                rect.x = 174 - 24 * column;
                rect.y = 678 - 30 * row;
                rect.w = 22;
                rect.h = 28;
                // From the ninth flower on tiles shrink to 16 x 20, and the 3 and 4 added keep
                // them centred in their 22 x 28 cell.
                if (k >= 8) {
                    rect.x += 3;
                    rect.y += 4;
                    rect.w = 16;
                    rect.h = 20;
                }
            } else {
                // The first column holds two flowers and later ones three, again upwards and then
                // left: flowers 0 and 1 stand at x 154, 2 to 4 at 112, and 5 begins the column at
                // 70.
                const int column = k < 2 ? 0 : (k - 2) / 3 + 1;
                const int row = k < 2 ? k : (k - 2) % 3;
                rect.x = 154 - 42 * column;
                rect.y = 658 - 52 * row;
                rect.w = 38;
                rect.h = 48;
            }
            flowerRects.push_back(rect);
        }
    }
    // Converts in place, so it runs once per list and after the last logical sum; limits such as
    // 1100 and 30 would be wrong on pixels.
    auto mapAll = [this](std::vector<MahjongTileRect>& list) {
        for (auto& rect : list) {
            const SDL_Rect p = mapRect(rect.x, rect.y, rect.w, rect.h);
            rect.x = p.x;
            rect.y = p.y;
            rect.w = p.w;
            rect.h = p.h;
        }
    };
    mapAll(meldRects);
    mapAll(handRects);
    mapAll(flowerRects);
    out.hand = std::move(handRects);
    out.melds = std::move(meldRects);
    out.flowers = std::move(flowerRects);
    return out;
}

std::vector<MahjongTileRect> MahjongTableView::handTileRects(const std::vector<int>& hand,
                                                             const std::vector<mahjong::Meld>& melds,
                                                             const std::vector<int>& flowers, int drawnTile,
                                                             int count) const {
    // These are resting positions. The lift of a drawn or selected tile is added in drawTingBadge
    // and is not included here.
    return layoutHand(hand, melds, flowers, drawnTile, count, 0).hand;
}

void MahjongTableView::drawTingBadge(SDL_Renderer* r, TextCache& text, const MahjongHandLayout& layout, int selected,
                                     int queSuit, int badgeMode, const std::string& badgeText) {
    // Expects the pixel layout from layoutHand, so just the extra lengths are mapped here.
    // selected is an index into layout.hand, where the drawn tile has been moved to the end, not
    // into the hand as passed to the layout.
    for (const auto& rect : layout.melds) drawFace(r, text, rect.tile, SDL_Rect{rect.x, rect.y, rect.w, rect.h});
    for (const auto& rect : layout.flowers) {
        drawFace(r, text, rect.tile, SDL_Rect{rect.x, rect.y, rect.w, rect.h});
        SDL_SetRenderDrawColor(r, 110, 90, 42, 255);
        const SDL_Rect box{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderDrawRect(r, &box);
    }
    const int raise = mapLength(6);
    for (int j = 0; j < static_cast<int>(layout.hand.size()); ++j) {
        const auto& rect = layout.hand[j];
        SDL_Rect box{rect.x, rect.y, rect.w, rect.h};
        // A tile both drawn and selected is lifted once. Frames and badge use the lifted box and
        // so follow the tile.
        if (rect.faceUp || j == selected) box.y -= raise;
        drawFace(r, text, rect.tile, box);
        // The drawn tile is often the selected one too: it keeps its badge
        // under the selection frame, or a declared hand would not show.
        if (j == selected) frameOutside(r, box, mapLength(3), kGold);
        if (badgeMode > 0 && rect.faceUp) {
            const std::string label =
                badgeText.empty() ? lookupText("ui.mahjong_table.fragment.ting_badge") : badgeText;
            // As wide as its word needs, at least 34.
            int labelW = 0, labelH = 0;
            text.measureText(label, 13, labelW, labelH);
            // At scale 1 a word 20 wide keeps the minimum of 34, and one 30 wide gets 38. The word
            // is measured at size 13, the size it is drawn with below, so the two must change
            // together.
            const int bw = std::max(mapLength(34), labelW + mapLength(8));
            const int bh = mapLength(20);
            const int bx = box.x + (box.w - bw) / 2;
            // The badge sits above the tile, its bottom edge 3 logical units over the tile's top.
            const int by = box.y + mapLength(3) - bh;
            fillRect(r, bx, by, bw, bh, badgeMode == 2 ? 0xff2828c6 : 0xff1e82b0);
            const int border = mapLength(1);
            // Below scale 0.5 one logical unit rounds to 0 and the border is dropped.
            if (border > 0) {
                fillRect(r, bx, by, bw, border, 0xff82e0ff);
                fillRect(r, bx, by + bh - border, bw, border, 0xff82e0ff);
                fillRect(r, bx, by, border, bh, 0xff82e0ff);
                fillRect(r, bx + bw - border, by, border, bh, 0xff82e0ff);
            }
            const TextBox badge(text, SDL_Rect{bx, by, bw, bh});
            drawTextCentered(r, text, label, bx + bw / 2, by + mapLength(3), theme::white, 13);
        } else if (j != selected && queSuit >= 0 && mahjong::isSuited(rect.tile) &&
                   mahjong::tileSuit(rect.tile) == queSuit) {
            // Marks tiles of the suit queSuit names; a negative value turns this off. Selected and
            // badged tiles do not get it, so the frames do not compete.
            frameOutside(r, box, mapLength(2), 0xff2a3a8b);
        }
    }
}

// ---- names -------------------------------------------------------------------

std::string mahjongSeatName(int seat) { return lookupText(mahjong::seatKey(seat)); }

// A negative id stands for no tile and gives an empty name without a lookup.
std::string mahjongTileName(int tile) { return tile < 0 ? std::string() : lookupText(mahjong::tileKey(tile)); }

std::string mahjongSuitName(int suit) {
    if (suit < 0 || suit > 2) return "?";
    return lookupText("ui.mahjong.label.suit." + std::to_string(suit));
}

namespace {

// Shared by the two functions below. Entries with values 2 and 0 read "A 2 · B" with values on, as
// a value of 0 or less is left out; an empty list gives an empty string.
std::string fanNames(const std::vector<mahjong::FanEntry>& fans, bool values) {
    std::string out;
    for (std::size_t i = 0; i < fans.size(); ++i) {
        if (i > 0) out += " \xC2\xB7 ";
        out += translate(fans[i].key);
        if (values && fans[i].value > 0) out += " " + std::to_string(fans[i].value);
    }
    return out;
}

}  // namespace

std::string mahjongFanNames(const std::vector<mahjong::FanEntry>& fans) { return fanNames(fans, true); }

std::string mahjongFanKeysText(const std::vector<mahjong::FanEntry>& fans) { return fanNames(fans, false); }

}  // namespace ui
