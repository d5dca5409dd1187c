// The other seats, the rivers, the wall and the centre panel.
#include <algorithm>
#include <cmath>

#include "app/text_cache.h"
#include "games/mahjong/common/mahjong_table_view.h"
#include "games/mahjong/common/tiles.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

namespace {

constexpr std::uint32_t kPanelGold = 0xff4fd5ff;
constexpr std::uint32_t kInfo = 0xffbec8b9;
constexpr char kEllipsis[] = "\xE2\x80\xA6";  // …

// Flattens melds into one list, meld by meld and in order, so the layouts can place the tiles as a
// single run. A meld's own length is kept, whatever number of tiles it holds.
std::vector<int> meldTiles(const std::vector<mahjong::Meld>& melds) {
    std::vector<int> out;
    for (const auto& meld : melds) out.insert(out.end(), meld.tiles.begin(), meld.tiles.end());
    return out;
}

}  // namespace

// Appends one upright rect. It does not touch `sideways`; layoutSideSeat sets that on the new
// entry afterwards, and drawSeatPanel reads it to swap the box's width and height.
void MahjongTableView::addTileRect(std::vector<MahjongTileRect>& list, int tile, bool faceUp, bool flower, int x,
                                   int y, int w, int h) {
    MahjongTileRect rect{tile, x, y, w, h};
    rect.faceUp = faceUp;
    rect.flower = flower;
    list.push_back(rect);
}

// Places seat 1 (right) or seat 3 (left) in two columns: hidden tiles at the table's edge, exposed
// flowers and melds one column further in. The list order matters: the drawn tile comes first,
// then the hidden ones, then the exposed ones, because drawSeatPanel counts backs in this order.
std::vector<MahjongTileRect> MahjongTableView::layoutSideSeat(int seat, const std::vector<int>& hand,
                                                              const std::vector<mahjong::Meld>& melds,
                                                              const std::vector<int>& flowers) const {
    std::vector<int> hidden = hand;
    int drawn = -1;
    // A full hand shrinks by three for each meld, however many tiles the meld really has. With
    // maxHandTiles 14 and one meld g is 11, so a hand of 11 has just drawn and its last tile is
    // set apart, while a hand of 10 has no drawn tile.
    const int g = maxHandTiles - 3 * static_cast<int>(melds.size());
    if (g > 0 && static_cast<int>(hidden.size()) == g) {
        drawn = hidden.back();
        hidden.pop_back();
    }
    struct Exposed {
        int tile;
        bool flower;
    };
    std::vector<Exposed> exposed;
    for (int f : flowers) exposed.push_back({f, true});
    for (int t : meldTiles(melds)) exposed.push_back({t, false});

    const bool right = seat == 1;
    const int hiddenX = right ? 1203 : 29;
    const int exposedX = right ? 1153 : 79;
    const int limit = right ? 649 : 580;
    int startY = 72;
    // The first slot at startY is kept for the drawn tile even when there is none, so the other
    // hidden tiles stay put when one is drawn.
    int step = 38;
    int hiddenEnd = 649;
    if (maxHandTiles >= 17) {
        startY = 70;
        step = 37;
        // Makes the column exactly maxHandTiles slots long: for 17 it ends at 699, and the check
        // below allows (699 - 70 - 37) / 37 = 16 hidden tiles beside the drawn one.
        hiddenEnd = 37 * maxHandTiles + 70;
    }
    // Both columns shrink together as soon as either is too long. On the right (649 - 96) / 38
    // gives 14 exposed tiles at full size, on the left (580 - 96) / 38 gives 12.
    const bool compact = static_cast<int>(exposed.size()) > (limit - 96) / 38 ||
                         static_cast<int>(hidden.size()) > (hiddenEnd - startY - step) / step;
    std::vector<MahjongTileRect> out;
    // Sizes are passed upright, width before height; the tile then covers h by w on the table. A
    // 38 x 48 tile at x 1203 therefore reaches x 1251 and takes 38 units of the column's height.
    auto add = [&out](int tile, bool faceUp, bool flower, int x, int y, int w, int h) {
        addTileRect(out, tile, faceUp, flower, x, y, w, h);
        out.back().sideways = true;
    };
    if (!compact) {
        if (g > 0 && static_cast<int>(hand.size()) == g) add(drawn, false, false, hiddenX, startY, 38, 48);
        for (std::size_t i = 0; i < hidden.size(); ++i)
            add(hidden[i], false, false, hiddenX, startY + step * static_cast<int>(i + 1), 38, 48);
        for (std::size_t k = 0; k < exposed.size(); ++k)
            add(exposed[k].tile, true, exposed[k].flower, exposedX, 96 + 38 * static_cast<int>(k), 38, 48);
    } else {
        if (g > 0 && static_cast<int>(hand.size()) == g) add(drawn, false, false, hiddenX, startY, 26, 32);
        // Remembers where the hidden column ends, as exposed tiles that overflow their own column
        // continue below it. With no hidden tiles it stays at the drawn tile's slot.
        int y = startY;
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            y = startY + 26 * static_cast<int>(i + 1);
            add(hidden[i], false, false, hiddenX, y, 26, 32);
        }
        // Exposed tiles the inner column can hold at the small size: with startY 72 that is 577 /
        // 26 = 22 on the right and 508 / 26 = 19 on the left. Later ones go under the hidden
        // tiles.
        const int fit = (limit - startY) / 26;
        for (std::size_t k = 0; k < exposed.size(); ++k) {
            if (static_cast<int>(k) < fit) {
                add(exposed[k].tile, true, exposed[k].flower, exposedX, startY + 26 * static_cast<int>(k), 26, 32);
            } else {
                y += 26;
                add(exposed[k].tile, true, exposed[k].flower, hiddenX, y, 26, 32);
            }
        }
    }
    return out;
}

// Places the seat opposite in a row from left to right: drawn tile, hidden tiles, melds, flowers.
// The drawn tile leads for the same reason as in layoutSideSeat, and its slot at x 209 stays free
// when there is none.
std::vector<MahjongTileRect> MahjongTableView::layoutTopSeat(const std::vector<int>& hand,
                                                             const std::vector<mahjong::Meld>& melds,
                                                             const std::vector<int>& flowers) const {
    std::vector<int> hidden = hand;
    const int g = maxHandTiles - 3 * static_cast<int>(melds.size());
    const bool hasDrawn = g > 0 && static_cast<int>(hidden.size()) == g;
    int drawn = -1;
    if (hasDrawn) {
        drawn = hidden.back();
        hidden.pop_back();
    }
    const std::vector<int> meldList = meldTiles(melds);
    const int total = static_cast<int>(meldList.size() + flowers.size() + hand.size());
    std::vector<MahjongTileRect> out;
    // The size depends on all tiles together. Up to 21 are drawn large; from 22 they are small,
    // and from 33 the flowers also leave the row for one of their own.
    const bool big = total <= 21;
    const int w = big ? 38 : 26;
    const int h = big ? 48 : 32;
    // The height keeps the rows clear of each other and of the top wall at y 138. A large row ends
    // at 88 + 48 = 136; with two small rows the first ends at 64 + 32 = 96, above the flowers at
    // 100.
    const int y = total >= 33 ? 64 : (big ? 88 : 96);
    if (hasDrawn) addTileRect(out, drawn, false, false, 209, y, w, h);
    // One tile width right of the drawn tile's slot: 209 + 38 or 209 + 26.
    int x = big ? 247 : 235;
    for (int t : hidden) {
        addTileRect(out, t, false, false, x, y, w, h);
        x += w;
    }
    for (int t : meldList) {
        addTileRect(out, t, true, false, x, y, w, h);
        x += w;
    }
    if (total >= 33) {
        x = 209;
        for (int f : flowers) {
            addTileRect(out, f, true, true, x, 100, w, h);
            x += w;
        }
    } else {
        for (int f : flowers) {
            addTileRect(out, f, true, true, x, y, w, h);
            x += w;
        }
    }
    return out;
}

// Draws the tiles of seats 1 to 3 and gathers an info text for each. The labels come last because
// drawSeatLabels fits all three lines against one another and needs every text first.
void MahjongTableView::drawSeatPanel(SDL_Renderer* r, TextCache& text, const SeatPanel& panel) {
    std::array<std::string, 4> infos;
    for (int p = 1; p <= 3; ++p) {
        const std::vector<int>& hand = panel.hands[p];
        // A non-null visibleCounts means the deal is being shown: only that many backs appear, and
        // melds, flowers and their tags are held back. The count is capped by the real hand size.
        const bool dealing = panel.visibleCounts != nullptr;
        const int shown = dealing ? std::min(static_cast<int>(hand.size()), (*panel.visibleCounts)[p])
                                  : static_cast<int>(hand.size());
        // Static so that the reference bound below stays valid and no empty list is built for each
        // seat.
        static const std::vector<mahjong::Meld> noMelds;
        const std::vector<mahjong::Meld>& melds = dealing ? noMelds : panel.melds[p];
        const std::vector<int>& flowers = dealing ? emptyTiles : panel.flowers[p];
        std::string info = trFormat("ui.mahjong_table.tpl.tiles", std::to_string(shown));
        const bool revealed = panel.revealed && (*panel.revealed)[p];
        if (!dealing) {
            if (!melds.empty())
                info += trFormat("ui.mahjong_table.tpl.melds", std::to_string(melds.size()));
            if (panel.queSuits) {
                // With a suit list present the flower tag is skipped altogether, even if
                // showFlowerTag is set.
                const int q = (*panel.queSuits)[p];
                info += trFormat("ui.mahjong_table.tpl.que", mahjongSuitName(q));
                if ((panel.wonFlags && (*panel.wonFlags)[p]) || revealed)
                    info += lookupText("ui.mahjong_table.fragment.won");
            } else if (panel.showFlowerTag) {
                info += trFormat("ui.mahjong_table.tpl.flower_tag", std::to_string(flowers.size()));
            }
        }
        infos[p] = info;
        const std::vector<MahjongTileRect> rects =
            p == 2 ? layoutTopSeat(hand, melds, flowers) : layoutSideSeat(p, hand, melds, flowers);
        // Turns the faces towards their owner's side of the table. Backs use the same angle for
        // the side seats, but the top seat's backs are drawn unturned.
        const int angle = p == 2 ? 180 : (p == 1 ? 270 : 90);
        int backs = 0;
        SDL_Rect lastBack{0, 0, 0, 0};
        bool anyBack = false;
        for (const auto& rect : rects) {
            // A sideways tile of upright size w x h lies in an h x w box.
            const SDL_Rect box = rect.sideways ? mapRect(rect.x, rect.y, rect.h, rect.w)
                                               : mapRect(rect.x, rect.y, rect.w, rect.h);
            const int uw = mapLength(rect.w);
            const int uh = mapLength(rect.h);
            // Face-up tiles skip the back counter, so `shown` limits hidden tiles only; a revealed
            // hand is drawn whole.
            if (rect.faceUp || revealed) {
                drawFace(r, text, rect.tile, box, angle);
                continue;
            }
            // Counts hidden tiles in layout order, so a deal that has reached 5 tiles draws the
            // first five backs and skips the rest without moving any of them.
            const int before = backs++;
            if (before >= shown) continue;
            SDL_Texture* back = tileBackTexture(r, text, uw, uh);
            blitRotated(r, back, nullptr, box, uw, uh, p == 2 ? 0 : angle);
            lastBack = box;
            anyBack = true;
        }
        // Sets the winning tile apart from the last back drawn, towards the table's middle. It
        // needs such a back as its reference point, and a negative entry means no tile. The 6 is
        // in output pixels and does not scale with the table.
        if (panel.wonTiles && (*panel.wonTiles)[p] >= 0 && !revealed && anyBack) {
            SDL_Rect box = lastBack;
            if (p == 2)
                box.y = lastBack.y + lastBack.h + 6;
            else if (p == 1)
                box.x = lastBack.x - lastBack.w - 6;
            else
                box.x = lastBack.x + lastBack.w + 6;
            drawFace(r, text, (*panel.wonTiles)[p], box, angle);
            const int t = mapLength(3);
            // The frame lies outside the tile, with the top and bottom bars covering the corners.
            // On a very small table the mapped thickness can round to 0, and then there is no
            // frame.
            if (t > 0) {
                fillRect(r, box.x - t, box.y - t, box.w + 2 * t, t, kPanelGold);
                fillRect(r, box.x - t, box.y + box.h, box.w + 2 * t, t, kPanelGold);
                fillRect(r, box.x - t, box.y, t, box.h, kPanelGold);
                fillRect(r, box.x + box.w, box.y, t, box.h, kPanelGold);
            }
        }
    }
    drawSeatLabels(text, panel.names, panel.plainNames, infos);
}

// Narrows the range from..to, in table units, to the part a side seat's line can use. Seat 3's
// left limit becomes 127 + 4 = 131, or 203 + 4 = 207 when the wall reaches the band; seat 1's
// right limit becomes 1149 or 1073.
std::array<int, 2> MahjongTableView::sideLabelSpan(int seat, int from, int to) const {
    // What crosses the lines' band (y 57 to 85) on a side: the seat's two
    // tile columns (hidden and exposed; a drawn tile or a compact column
    // starts at y 70 to 72) and the side wall's stack nearest the top edge,
    // where the side holds enough stacks to reach up to the band.
    constexpr int kBandBottom = 85;
    constexpr int kPad = 4;
    const bool right = seat == 1;
    using Span = std::array<int, 2>;
    std::array<Span, 3> blocked{right ? Span{1153, 1201} : Span{79, 127}, right ? Span{1203, 1251} : Span{29, 77}};
    int count = 2;
    const int d = wallStacks[right ? 3 : 1];
    // The same centring as in drawWall, solved for the topmost stack. With 13 stacks it starts at
    // 64 + 26 / 2 = 77 and blocks the band; with 12 it starts at 64 + 64 / 2 = 96 and does not.
    // Change the two together.
    if (d > 0 && 64 + (520 - 38 * d) / 2 < kBandBottom)
        blocked[static_cast<std::size_t>(count++)] = right ? Span{1077, 1125} : Span{155, 203};
    // The line grows from its anchor away from the middle first: a span
    // past the anchor on that side bounds the room's outer end, one on the
    // middle's side its inner end.
    const int anchor = right ? 1044 : 233;
    for (int i = 0; i < count; ++i) {
        const auto [lo, hi] = blocked[static_cast<std::size_t>(i)];
        if (hi <= anchor || (lo < anchor && lo + hi < 2 * anchor))
            from = std::max(from, hi + kPad);
        else
            to = std::min(to, lo - kPad);
    }
    // Never returns an inverted range: when nothing is left, both ends are equal.
    return {from, std::max(from, to)};
}

// Lays out the three lines in up to three stages: full names at shrinking sizes, plain names at
// shrinking sizes, then a separate fit with cutting for each line. Widths are in output pixels, so
// the table positions are mapped before any comparison.
void MahjongTableView::drawSeatLabels(TextCache& text, const std::array<std::string, 4>& fullNames,
                                      const std::array<std::string, 4>& plainNames,
                                      const std::array<std::string, 4>& infos) {
    int gap = mapLength(14);
    const int maxSize = fontSize(14);
    const int minSize = std::min(maxSize, kMinReadableTextSize);
    const auto width = [&text](const std::string& s, int size) {
        int w = 0, h = 0;
        text.measureText(s, size, w, h);
        return w;
    };
    // The band from the left side's obstacles to the right side's.
    const int from = mapX(sideLabelSpan(3, 30, 840)[0]);
    // Each side gives only its outer limit; the inner ends are settled by the lines themselves.
    const int to = mapX(sideLabelSpan(1, 440, 1250)[1]);
    const SDL_Rect band = mapRect(0, 57, 0, 28);
    std::array<SeatLabel, 4> labels;
    std::array<SDL_Rect, 4> rooms;
    // The three lines in a row at one size, the largest at which they all
    // fit whole: the left one starts at its anchor, the top one is centred,
    // the right one ends at its anchor, and each moves only as far as the
    // others need. The gap between a name and its info shrinks with the
    // size, and the lines keep half as much again apart. Where no size
    // fits, the names leave out what the info lines repeat, and try again.
    std::array<std::string, 4> names = fullNames;
    bool placed = false;
    bool plain = false;
    for (int size = maxSize; !placed; --size) {
        // Restarting at maxSize inside the body lets this same pass try the plain names at full
        // size. If they equal the full names, a second round would fail in the same way, so the
        // loop ends.
        if (size < minSize) {
            if (plain) break;
            plain = true;
            size = maxSize;
            for (int p = 1; p <= 3; ++p)
                if (!plainNames[p].empty()) names[p] = plainNames[p];
            if (names == fullNames) break;
        }
        // For example, with a full gap of 14 at size 14, size 12 gives a gap of 12 and 18 between
        // lines. The gap chosen here is also used for the final drawing.
        gap = mapLength(14) * size / std::max(1, maxSize);
        const int apart = gap * 3 / 2;
        for (int p = 1; p <= 3; ++p) {
            labels[p] = SeatLabel{names[p], infos[p], size};
            labels[p].nameW = width(names[p], size);
            labels[p].infoW = width(infos[p], size);
        }
        const int wl = labels[3].width(gap), wt = labels[2].width(gap), wr = labels[1].width(gap);
        // This test also keeps the clamps below valid. It ensures that the top line's lower limit
        // does not exceed its upper one, and the limits placed on the top line leave room for both
        // side lines. Hence the top line must be placed first.
        if (wl + wt + wr + 2 * apart > to - from) continue;
        labels[2].left = std::clamp(mapX(640) - wt / 2, from + wl + apart, to - wr - apart - wt);
        labels[3].left = std::clamp(mapX(233), from, labels[2].left - apart - wl);
        labels[1].left = std::clamp(mapX(1044) - wr, labels[2].left + wt + apart, to - wr);
        for (int p = 1; p <= 3; ++p) rooms[p] = SDL_Rect{labels[p].left, band.y, labels[p].width(gap), band.h};
        placed = true;
    }
    if (!placed) {
        // Too long even so: the top line keeps to the middle third of the
        // band, the side lines take the rest, and what does not fit is cut.
        gap = mapLength(14);
        const int apart = gap * 3 / 2;
        const auto fit = [&](int p, const SDL_Rect& room) {
            const SeatLabel label = fitSeatLabel(p, room, p == 2 ? mapX(640) : p == 1 ? mapX(1044) : mapX(233),
                                                 names[p], infos[p], gap, maxSize, minSize, width);
            if (label.cut && textMisfitsWatched())
                reportTextMisfit({TextMisfit::Kind::Cut, names[p] + " " + infos[p], room, 0, 0});
            return label;
        };
        // The top line is fitted first, since the side rooms are whatever its actual width leaves.
        // Their widths stop at 0 when nothing remains.
        rooms[2] = mapRect(440, 57, 400, 28);
        labels[2] = fit(2, rooms[2]);
        const int topTo = labels[2].left + labels[2].width(gap) + apart;
        rooms[1] = SDL_Rect{topTo, band.y, std::max(0, to - topTo), band.h};
        rooms[3] = SDL_Rect{from, band.y, std::max(0, labels[2].left - apart - from), band.h};
        labels[1] = fit(1, rooms[1]);
        labels[3] = fit(3, rooms[3]);
    }
    // Below the felt's frame line (y 66..67), which the glyphs' tops
    // would touch.
    const int y = mapY(67);
    for (int p = 1; p <= 3; ++p) {
        const SeatLabel& label = labels[p];
        const TextBox box(text, rooms[p]);
        // The right seat's line is mirrored: info first, then name, so that the name ends at the
        // outer end as the left seat's name starts there.
        if (p == 1) {
            text.drawText(label.info, label.left, y, kInfo, label.size);
            text.drawText(label.name, label.left + label.infoW + gap, y, kPanelGold, label.size);
        } else {
            text.drawText(label.name, label.left, y, kPanelGold, label.size);
            text.drawText(label.info, label.left + label.nameW + gap, y, kInfo, label.size);
        }
    }
}

// Fits one line into its room: shrinks the size down to minSize, then cuts text, then places the
// line by its anchor. `cut` is set on the result when anything was shortened, which drawSeatLabels
// uses for its misfit report.
MahjongTableView::SeatLabel MahjongTableView::fitSeatLabel(int seat, const SDL_Rect& room, int anchor,
                                                           const std::string& name, const std::string& info,
                                                           int gap, int maxSize, int minSize,
                                                           const std::function<int(const std::string&, int)>& width) {
    SeatLabel label{name, info, maxSize};
    minSize = std::min(minSize, maxSize);
    for (;; --label.size) {
        label.nameW = width(name, label.size);
        label.infoW = width(info, label.size);
        if (label.width(gap) <= room.w || label.size <= minSize) break;
    }
    // Cuts a text from its end until it fits `room` with an ellipsis.
    const auto cut = [&](std::string& s, int& w, int roomW) {
        if (w <= roomW || s.empty()) return;
        // Cutting by whole characters avoids splitting a multi-byte one. At least one character is
        // dropped, and if none fit, even in a negative room, only the ellipsis remains.
        std::vector<std::string> chars = splitUtf8Chars(s);
        std::string kept;
        do {
            chars.pop_back();
            kept.clear();
            for (const std::string& c : chars) kept += c;
            w = width(kept + kEllipsis, label.size);
        } while (!chars.empty() && w > roomW);
        s = kept + kEllipsis;
        label.cut = true;
    };
    if (label.width(gap) > room.w) {
        // The name gives way first. In a room of 200 with gap 14, name 150 and info 100, the name
        // gets 86; once it fits, the info has its 100 and the second call changes nothing.
        cut(label.name, label.nameW, room.w - gap - label.infoW);
        cut(label.info, label.infoW, room.w - gap - label.nameW);
    }
    const int total = label.width(gap);
    // The room's ends for the line's start; a line wider than the room even
    // cut (a room narrower than two ellipses) starts at the room's left.
    const int lo = room.x;
    const int hi = std::max(lo, room.x + room.w - total);
    // The anchor is the middle of the top line, the right end of seat 1's line and the left end of
    // seat 3's; the clamp then pulls the line into its room.
    const int wanted = seat == 2 ? anchor - total / 2 : seat == 1 ? anchor - total : anchor;
    label.left = std::clamp(wanted, lo, hi);
    return label;
}

// Spreads the discards over the four river grids. A seat's first 24 go to its own list, later ones
// to the next seat's list with room, trying its own last. Each entry keeps its discarder, and
// `newest` receives list and position, or -1, -1 if there is none.
std::array<std::vector<MahjongTableView::RiverEntry>, 4> MahjongTableView::riverLists(
    const std::array<std::vector<int>, 4>& rivers, int lastSeat, std::pair<int, int>* newest) {
    std::array<std::vector<RiverEntry>, 4> lists;
    if (newest) *newest = {-1, -1};
    for (int i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < rivers[i].size(); ++j) {
            int list = -1;
            // 24 is what one grid in drawRivers holds, 12 x 2 or 8 x 3. The numbers must change
            // together.
            if (j < 24) {
                list = i;
            } else {
                // At most four tries: a discard with no room anywhere is left out.
                for (int k = 1; k <= 4; ++k) {
                    const int candidate = (i + k) % 4;
                    if (lists[candidate].size() < 24) {
                        list = candidate;
                        break;
                    }
                }
            }
            if (list < 0) continue;
            lists[list].push_back(RiverEntry{rivers[i][j], i});
            // The newest discard of lastSeat is its last one, wherever it went.
            if (newest && i == lastSeat && j + 1 == rivers[i].size())
                *newest = {list, static_cast<int>(lists[list].size()) - 1};
        }
    }
    return lists;
}

// Draws the rivers and records how far the side ones reach in each row. drawInfoPanel reads those
// ends, so this has to run before it with the same discards.
void MahjongTableView::drawRivers(SDL_Renderer* r, TextCache& text, const std::array<std::vector<int>, 4>& rivers,
                                  int lastSeat, int lastTile) {
    std::pair<int, int> newest{-1, -1};
    const auto lists = riverLists(rivers, lastSeat, &newest);
    // The frame goes on the newest discard only when it is the tile named.
    if (lastSeat < 0 || lastTile < 0 || newest.first < 0 ||
        lists[newest.first][newest.second].tile != lastTile)
        newest = {-1, -1};
    struct Row {
        int x0, y0, perRow, rows;
        bool reversed;
    };
    // Indexed by list, in table units. The right river is reversed: its first tile is at 735 + 38
    // * 7 = 1001 and the row grows leftwards to the centre, mirroring the left river.
    static const Row kRows[4] = {{393, 448, 12, 2, false}, {735, 290, 8, 3, true}, {393, 186, 12, 2, false},
                                 {241, 290, 8, 3, false}};
    for (int row = 0; row < 3; ++row) {
        const auto inRow = [&](int k) {
            // Tiles in one row of a river: 10 discards in rows of 8 give 8, 2 and 0. The lower
            // clamp covers rows not yet reached.
            return std::clamp(static_cast<int>(lists[k].size()) - row * kRows[k].perRow, 0, kRows[k].perRow);
        };
        leftRiverEnd_[row] = kRows[3].x0 + 38 * inRow(3);
        rightRiverStart_[row] = kRows[1].x0 + 38 * (kRows[1].perRow - inRow(1));
    }
    for (int k = 0; k < 4; ++k) {
        const Row& row = kRows[k];
        for (int l = 0; l < static_cast<int>(lists[k].size()); ++l) {
            const int rowIndex = l / row.perRow;
            if (rowIndex >= row.rows) break;
            const int column = row.reversed ? row.perRow - 1 - l % row.perRow : l % row.perRow;
            const SDL_Rect box = mapRect(row.x0 + 38 * column, row.y0 + 48 * rowIndex, 38, 48);
            drawFace(r, text, lists[k][l].tile, box);
            // This frame lies inside the tile, since neighbouring river tiles touch and would be
            // painted over an outer one.
            if (newest.first == k && newest.second == l) {
                const int t = mapLength(2);
                if (t > 0) {
                    fillRect(r, box.x, box.y, box.w, t, kPanelGold);
                    fillRect(r, box.x, box.y + box.h - t, box.w, t, kPanelGold);
                    fillRect(r, box.x, box.y + t, t, box.h - 2 * t, kPanelGold);
                    fillRect(r, box.x + box.w - t, box.y + t, t, box.h - 2 * t, kPanelGold);
                }
            }
        }
    }
}

// Draws the remaining wall as stacks of two. `front` and `back` are the numbers of tiles gone from
// either end, counted in drawing order from wall position `start`. A stack with no tile left
// disappears but keeps its place.
void MahjongTableView::drawWall(SDL_Renderer* r, TextCache& text, int front, int start, int back) {
    const int D = deckSize;
    if (D <= 0) return;
    int q = 0;  // running stack number over all sides
    for (int side = 0; side < 4; ++side) {
        const int d = wallStacks[side];
        if (d <= 0) continue;
        const int span = (side % 2 == 0) ? 874 : 520;
        const int margin = (span - 38 * d) / 2;
        // q runs on across the sides, so the stacks form one ring: the bottom from right to left,
        // up the left side, along the top and down the right side.
        for (int k = 0; k < d; ++k, ++q) {
            int left = 0;
            for (int p = 2 * q; p <= 2 * q + 1; ++p) {
                // Turns a wall position into its place in the drawing order, wrapping around. With
                // D 136 and start 10, positions 8 and 9 become 134 and 135; with back 1 the second
                // is gone and one tile is left.
                const int index = ((D + p - start) % D + D) % D;
                if (front <= index && index < D - back) ++left;
            }
            if (left == 0) continue;
            SDL_Rect box;
            int angle = 0;
            switch (side) {
                case 0: box = mapRect(1039 - margin - 38 * k, 571, 38, 48); break;
                case 1: box = mapRect(155, 546 - margin - 38 * k, 48, 38); angle = 90; break;
                case 2: box = mapRect(203 + margin + 38 * k, 138, 38, 48); break;
                default: box = mapRect(1077, 64 + margin + 38 * k, 48, 38); angle = 270; break;
            }
            // The side boxes are already turned to 48 x 38, so the upright size of the back swaps
            // their width and height.
            const int uw = angle ? box.h : box.w;
            const int uh = angle ? box.w : box.h;
            blitRotated(r, tileBackTexture(r, text, uw, uh), nullptr, box, uw, uh, angle);
            // A stack down to one tile is darkened to tell it from a full one. Blending is needed
            // for the translucent fill and is switched off again for later fills.
            if (left == 1) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                fillRect(r, box.x, box.y, box.w, box.h, 0x8c000000);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            }
        }
    }
}

void MahjongTableView::drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallCount,
                                     int dealerSeat, int handNumber, const std::string& line) {
    const int d = mapLength(28);
    drawMahjongDie(r, dice[0], mapX(609), mapY(330), d);
    drawMahjongDie(r, dice[1], mapX(643), mapY(330), d);
    // Three centred lines between the side rivers, each shrunk to the width
    // the language needs and to the room the rivers' rows at its height
    // leave: late in a hand they reach towards the centre.
    const auto centred = [&](const std::string& s, int y, int size, std::uint32_t colour) {
        int w = 0, h = 0;
        // The height comes from a fixed sample, not from `s`, so the line's band does not depend
        // on which characters the text holds.
        text.measureText("Ag\xE5\x9B\xBD", size, w, h);
        int half = 200;
        // Converts the pixel height back to table units, where the river rows are defined. At
        // scale 1.5, 27 pixels become 18, so the line at y 362 ends at 361 + 18 + 2 = 381.
        const int bottom = y - 1 + h * 1000 / std::max(1, mapLength(1000)) + 2;
        for (int row = 0; row < 3; ++row) {
            const int top = 290 + 48 * row;
            // Only rows the line overlaps limit its width. A line from 361 to 381 meets just the
            // middle row, 338 to 386; if both side rivers fill it, half is 640 - 545 - 2 = 93
            // instead of 200.
            if (bottom <= top || y - 1 >= top + 48) continue;
            half = std::min({half, 640 - leftRiverEnd_[row] - 2, rightRiverStart_[row] - 640 - 2});
        }
        SDL_Rect box = mapRect(640 - half, y - 1, 2 * half, 0);
        // Set after mapping because h is already in output pixels.
        box.h = h + 2;
        drawTextInRectFitted(r, text, s, box, colour, size, std::min(size, kMinReadableTextSize));
    };
    centred(trFormat("ui.mahjong_table.tpl.wall_prefix_card_unit", std::to_string(wallCount)), 362, fontSize(15),
            0xffaec09f);
    centred(line, 380, fontSize(13), kPanelGold);
    centred(trFormat("ui.mahjong_table.tpl.dealer_prefix_round_sep_game_unit", lookupText(mahjong::seatKey(dealerSeat)),
                     std::to_string(handNumber)),
            398, fontSize(13), 0xffb8c6cf);
}

}  // namespace ui
