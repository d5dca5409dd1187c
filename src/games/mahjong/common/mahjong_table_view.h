#pragma once
// The mahjong table on the 1280 x 720 logical canvas, shared by every rule
// set's screen: tile faces from a per-size atlas, tile backs (with the back
// art when present), dice, the player's seat, the three other seats, the
// rivers, the wall and the centre panel. The view holds no game state: each
// call gets the lists it lays out or draws. It owns its textures and so is
// not copyable; one view serves one renderer.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"

namespace ui {

class TextCache;

// One placed tile. Tile ids outside 0..41 keep their place but draw nothing.
struct MahjongTileRect {
    int tile = -1;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool faceUp = false;    // the player's seat: the just-drawn tile
    bool flower = false;
    bool sideways = false;  // turned by a quarter
};

struct MahjongHandLayout {
    std::vector<MahjongTileRect> hand;
    std::vector<MahjongTileRect> melds;
    std::vector<MahjongTileRect> flowers;
};

class MahjongTableView {
public:
    MahjongTableView() = default;
    ~MahjongTableView();
    MahjongTableView(const MahjongTableView&) = delete;
    MahjongTableView& operator=(const MahjongTableView&) = delete;

    int maxHandTiles = 14;
    int tileWidth = 62;
    int tileHeight = 78;
    std::array<int, 4> wallStacks{23, 13, 23, 13};
    int deckSize = 144;
    std::vector<int> emptyTiles;
    float scale = 1.0f;
    int offsetX = 0;
    int offsetY = 0;

    // Logical to pixels.
    int mapX(int x) const;
    int mapY(int y) const;
    int mapLength(int v) const;
    int fontSize(int size) const;
    SDL_Rect mapRect(int x, int y, int w, int h) const;
    // Scale and offsets for an output of w x h pixels.
    void fitTo(int w, int h);

    // The player's seat in pixels. count -1 lays out the whole hand; mode 1
    // stacks many flowers in a small grid.
    MahjongHandLayout layoutHand(const std::vector<int>& hand, const std::vector<mahjong::Meld>& melds,
                                 const std::vector<int>& flowers, int drawnTile, int count, int mode = 0) const;
    std::vector<MahjongTileRect> handTileRects(const std::vector<int>& hand, const std::vector<mahjong::Meld>& melds,
                                               const std::vector<int>& flowers, int drawnTile, int count) const;
    // Draws the player's seat: melds, flowers, hand, selection, badge and
    // missing-suit frames.
    void drawTingBadge(SDL_Renderer* r, TextCache& text, const MahjongHandLayout& layout, int selected, int queSuit,
                       int badgeMode, const std::string& badgeText);

    // Logical rectangles of the side seats (1 right, 3 left) and the top seat.
    std::vector<MahjongTileRect> layoutSideSeat(int seat, const std::vector<int>& hand,
                                                const std::vector<mahjong::Meld>& melds,
                                                const std::vector<int>& flowers) const;
    std::vector<MahjongTileRect> layoutTopSeat(const std::vector<int>& hand, const std::vector<mahjong::Meld>& melds,
                                               const std::vector<int>& flowers) const;
    static void addTileRect(std::vector<MahjongTileRect>& list, int tile, bool faceUp, bool flower, int x, int y,
                            int w, int h);

    struct SeatPanel {
        std::array<std::vector<int>, 4> hands;
        std::array<std::vector<mahjong::Meld>, 4> melds;
        std::array<std::vector<int>, 4> flowers;
        std::array<std::string, 4> names;
        // The names without a mark the information line repeats (the
        // missing suit), taken when the three lines fit whole no other way;
        // empty: the name has none.
        std::array<std::string, 4> plainNames;
        const std::array<int, 4>* visibleCounts = nullptr;
        const std::array<int, 4>* queSuits = nullptr;
        const std::array<bool, 4>* wonFlags = nullptr;
        bool showFlowerTag = true;
        const std::array<bool, 4>* revealed = nullptr;
        const std::array<int, 4>* wonTiles = nullptr;
    };
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, const SeatPanel& panel);

    // A seat's line on the top edge (seat 1 right, 2 top, 3 left): its name
    // and tile info, `gap` apart, at the largest size from maxSize down to
    // minSize at which they fit the room's width; still too wide there, the
    // name and then the info are cut and end in "…". `anchor` is where the
    // line starts (seat 3), is centred (seat 2) or ends (seat 1); the line
    // moves from it to stay inside the room. `width` measures a text at a
    // size.
    struct SeatLabel {
        std::string name, info;
        int size = 0;
        int left = 0;  // where the line starts; seat 1 puts the info first
        int nameW = 0, infoW = 0;
        bool cut = false;
        int width(int gap) const { return nameW + gap + infoW; }
    };
    static SeatLabel fitSeatLabel(int seat, const SDL_Rect& room, int anchor, const std::string& name,
                                  const std::string& info, int gap, int maxSize, int minSize,
                                  const std::function<int(const std::string&, int)>& width);

    // Display lists of the four rivers as (tile, owner) pairs. Each list holds
    // at most 24; an overflowing discard goes to the next list with room,
    // and is left out when none has any. `newest` receives the list and
    // position of the newest discard of `lastSeat` (-1, -1 when none).
    struct RiverEntry {
        int tile = -1;
        int owner = -1;
    };
    static std::array<std::vector<RiverEntry>, 4> riverLists(const std::array<std::vector<int>, 4>& rivers,
                                                            int lastSeat, std::pair<int, int>* newest);
    void drawRivers(SDL_Renderer* r, TextCache& text, const std::array<std::vector<int>, 4>& rivers, int lastSeat,
                    int lastTile);
    void drawWall(SDL_Renderer* r, TextCache& text, int front, int start, int back);
    void drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallCount, int dealerSeat,
                       int handNumber, const std::string& line);

    // Textures: null when they cannot be made (nothing is cached then).
    SDL_Texture* wallSegmentTexture(SDL_Renderer* r, TextCache& text, int w, int h);
    SDL_Texture* tileBackTexture(SDL_Renderer* r, TextCache& text, int w, int h);
    static void blitRotated(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, int w,
                            int h, int angle);
    // One face from the atlas of the rectangle's size, else drawn directly.
    void drawFace(SDL_Renderer* r, TextCache& text, int tile, const SDL_Rect& box, int angle = 0);

private:
    // The part of a side seat's room (logical x from..to; seat 1 right, 3
    // left) its line may take: short of the seat's tile columns and of the
    // side wall's top stack, where the side's stacks reach up to the lines.
    std::array<int, 2> sideLabelSpan(int seat, int from, int to) const;
    // The three seats' lines in a row between the side walls and columns,
    // all at the largest size at which they fit; cut where none does.
    void drawSeatLabels(TextCache& text, const std::array<std::string, 4>& names,
                        const std::array<std::string, 4>& plainNames, const std::array<std::string, 4>& infos);
    // How far the side rivers' rows reach towards the centre, as the last
    // drawRivers laid them (logical x): the left river's right edge and the
    // right river's left edge, per row. The centre lines keep between them.
    std::array<int, 3> leftRiverEnd_{241, 241, 241};
    std::array<int, 3> rightRiverStart_{1039, 1039, 1039};
    std::unordered_map<std::uint64_t, SDL_Texture*> faceAtlasCache_;
    std::unordered_map<std::uint64_t, SDL_Texture*> tileBackCache_;
};

// The face's source rectangle in an atlas of w x h tiles.
SDL_Rect mahjongAtlasRect(int tile, int w, int h);
void drawMahjongTile(SDL_Renderer* r, TextCache& text, int tile, int x, int y, int w, int h);
// The process-wide back art for this renderer, or null (then plain backs).
SDL_Texture* loadMahjongBackArt(SDL_Renderer* r);
void drawMahjongDie(SDL_Renderer* r, int value, int x, int y, int size);
// Pip centres of a die face as fractions of its side; values clamp to 1..6.
std::vector<std::pair<float, float>> mahjongDiePips(int value);

std::string mahjongSeatName(int seat);
std::string mahjongTileName(int tile);
// The word of a suit (0 characters, 1 bamboo, 2 circles); "?" for another.
std::string mahjongSuitName(int suit);
// Fan names joined by " · ", each with its value when above 0.
std::string mahjongFanNames(const std::vector<mahjong::FanEntry>& fans);
// Fan names joined by " · ", without values (a ready text stays as it is
// outside traditional Chinese).
std::string mahjongFanKeysText(const std::vector<mahjong::FanEntry>& fans);

}  // namespace ui
