#pragma once
// Drawing the two single-deck capture games share (fishing and pick-red-dot):
// the board frame, the three seat boxes across its top, the side panel with
// its status box and button column, the result table, the message box and a
// one-section rules page. 1280 x 720 logical canvas, packed 0xAABBGGRR.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ui {
class TextCache;
}

namespace capture {

inline constexpr std::uint32_t kSeatFill = 0xff242b30;
inline constexpr std::uint32_t kSeatIdle = 0xff36424c;
inline constexpr std::uint32_t kScore = 0xff42c5f5;
inline constexpr std::uint32_t kOwnRow = 0xff82e0ff;
inline constexpr std::uint32_t kResultFill = 0xff101316;
inline constexpr std::uint32_t kMessageFill = 0xdc000000;
inline constexpr std::uint32_t kMessageOutline = 0xff3c4e5a;
inline constexpr int kPanelCentreX = 1077;
inline constexpr int kBoardCentreX = 439;

// Side-panel buttons: slot 0..4 at y 192 + 60 k, 300 x 52 from x 927.
SDL_Rect buttonRect(int slot);
// The slot of a panel button under the point, or -1.
int buttonSlotAt(int x, int y);

// The board's frame on the left (12, 12, 855, 696).
void drawBoardFrame(SDL_Renderer* r);

// One seat box: column 0..2 from left to right, outlined twice in gold when
// `active`.
struct SeatBox {
    std::string name;
    std::string score;
    std::string stats;
};
void drawSeatBox(SDL_Renderer* r, ui::TextCache& text, int column, bool active, const SeatBox& box);
// The three boxes by seat number: seat 2 on the left, the player in the
// middle, seat 1 on the right; `activeSeat` outlined (-1 for none).
void drawSeatBoxes(SDL_Renderer* r, ui::TextCache& text, const std::array<SeatBox, 3>& bySeat, int activeSeat);

// The side panel: frame, title, the status text in its box, the divider and
// the deck count. The status is split after the first fullwidth comma or
// colon that starts at byte 12 or later; a part too wide for the box shows
// up to `wrappedLines` of its wrapped lines, left-aligned at size 16.
void drawSidePanel(SDL_Renderer* r, ui::TextCache& text, const std::string& title, const std::string& status,
                   int wrappedLines, const std::string& deckCount);
// The status text's parts (exposed for tests).
std::vector<std::string> splitStatus(const std::string& status);

struct PanelButton {
    std::string label;
    bool enabled = true;
    bool focused = false;
};
// Buttons in slots 0.. at the given label size.
void drawPanelButtons(SDL_Renderer* r, ui::TextCache& text, const std::vector<PanelButton>& buttons, int firstSlot,
                      int size);
// Key help lines centred under the buttons from y 504, 21 apart.
void drawKeyLines(SDL_Renderer* r, ui::TextCache& text, const std::vector<std::string>& lines);

// The result table of an ended round: a panel from `top`, `height` high, the
// round-over title, three column heads and one row per ranking entry.
struct ResultRow {
    bool own = false;
    std::string place;
    std::string score;
    std::string stats;
};
void drawResultTable(SDL_Renderer* r, ui::TextCache& text, int top, int height, const std::string& scoreHead,
                     const std::string& statsHead, const std::vector<ResultRow>& rows);

// The message box: wrapped at size 19 into `wrapWidth`, centred over the
// board, its bottom at `bottom` (or higher, when `maxTop` caps its top).
SDL_Rect messageBoxRect(ui::TextCache& text, const std::string& message, int wrapWidth, int bottom, int maxTop);
void drawMessageBox(SDL_Renderer* r, ui::TextCache& text, const std::string& message, int wrapWidth, int bottom,
                    int maxTop);

// The rules page with one section of these lines.
void drawRulesLines(SDL_Renderer* r, ui::TextCache& text, int w, int h, const std::vector<std::string>& lines);

// A face-up single-deck card in its ink, outlined in gold when selected.
void drawCard52(SDL_Renderer* r, ui::TextCache& text, int card, const SDL_Rect& rect, bool selected);
// Two outlines `inner` and `outer` px outside the rectangle.
void drawDoubleOutline(SDL_Renderer* r, const SDL_Rect& rect, int inner, int outer, std::uint32_t colour);

}  // namespace capture
