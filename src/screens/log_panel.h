#pragma once
// The scrolling text area of the life-simulation screens: an append-only list
// of coloured lines, wrapped to the panel's width, drawn inside a clip
// rectangle with a scrollbar, kept at the newest line unless the player has
// scrolled away, and able to map a tap back to the character under it.
//
// Wrapping measures every character, so the layout is cached on (width,
// default size, scrollbar choice, line count); appended lines are laid out
// from where the last layout stopped, which gives the same result as a full
// layout. UI thread only.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class TextCache;

// Per-line style. Sizes and heights <= 0 take the panel's defaults.
struct LogLineStyle {
    int fontSize = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineHeight = 0;  // <= 0: max(size + 2, round(size x 1.2))
    bool alignRight = false;
    bool alignCenter = false;  // ignored when alignRight is set
    std::string tagText;       // short text at the right end of the line's first piece
    std::uint32_t tagColor = 0xff888888u;
    int tagSize = 0;  // a tag is drawn only with a text and a size above 0
};

// Colours the bytes [start, end) of a UTF-8 text (byte offsets).
struct ColorSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint32_t color = 0;
};

struct LogLine {
    std::string text;
    std::uint32_t color = 0;
    LogLineStyle style;
    std::vector<ColorSpan> spans;  // the first span holding a byte colours it
};

class LogPanel {
public:
    struct WrappedLine {
        std::string text;
        std::uint32_t color = 0;
        int fontSize = 0;
        bool alignRight = false;
        bool alignCenter = false;
        int top = 0;  // content y of the piece's top edge
        int lineHeight = 0;
        int sourceIndex = 0;
        std::vector<ColorSpan> runs;  // offsets relative to the piece; empty without spans
    };

    explicit LogPanel(TextCache* textCache);

    void addLine(std::string text, std::uint32_t color, const LogLineStyle& style = {},
                 std::vector<ColorSpan> spans = {});
    void clear();

    void layout(int width, int defaultSize, bool withScrollbar);
    // Layout without the scrollbar, again with it when the content does not
    // fit the view; returns the content height.
    int layoutFor(int width, int defaultSize, int viewHeight);
    // Layout with the scrollbar reserved; pre-rendering starts over.
    void relayout(int width, int defaultSize);
    // Renders up to maxLines wrapped pieces (all when <= 0) into the text
    // cache; returns how many remain.
    std::size_t prerenderPending(int maxLines);

    void render(SDL_Renderer* renderer, int x, int y, int w, int h, int defaultSize);

    void scrollBy(int delta);
    void scrollToTop();
    void setScroll(int offset);

    // Hit test against the last render: the piece under the point and the
    // byte offset of the character hit within it.
    bool textAt(int px, int py, std::string& piece, std::size_t& byteOffset) const;
    // Inside the last tag drawn (all edges inclusive).
    bool tagContains(int px, int py) const;

    // Screen y of content y 0 for a view at y of height h (see render).
    int viewOrigin(int y, int h) const;

    const std::vector<LogLine>& lines() const { return lines_; }
    const std::vector<WrappedLine>& wrapped() const { return wrapped_; }
    bool empty() const { return lines_.empty(); }
    int contentHeight() const { return contentHeight_; }
    int wrapWidth() const { return wrapWidth_; }
    int offsetFromEnd() const { return offsetFromEnd_; }
    bool followEnd() const { return followEnd_; }
    int largestOffset() const { return largestOffset_; }
    // Counts every change of the lines or of the scroll position.
    std::uint64_t revision() const { return revision_; }
    int scrollbarWidth = 10;
    int scrollbarOffset = 12;

private:
    // Lays out lines [from, end) continuing at content y `y`.
    void layoutRange(std::size_t from, int y);
    int textWidthOf(const WrappedLine& piece) const;
    int pieceStartX(const WrappedLine& piece, int tw) const;

    TextCache* cache_ = nullptr;
    std::vector<LogLine> lines_;
    std::vector<WrappedLine> wrapped_;
    std::vector<int> firstPiece_;          // per line: index of its first piece, -1 none
    std::vector<std::size_t> taggedLines_;  // lines with a tag, in order

    int cachedWidth_ = -1;
    int cachedSize_ = 0;
    bool cachedScrollbar_ = false;
    std::size_t laidOut_ = 0;
    int wrapWidth_ = 0;
    int contentHeight_ = 0;

    int offsetFromEnd_ = 0;
    bool followEnd_ = true;

    int viewHeight_ = 0;
    int largestOffset_ = 0;
    int lastX_ = 0, lastY_ = 0, lastTextWidth_ = 0, lastOrigin_ = 0;
    bool tagVisible_ = false;
    int tagX_ = 0, tagY_ = 0, tagW_ = 0, tagH_ = 0;

    std::size_t prerenderCursor_ = 0;
    std::uint64_t revision_ = 0;
};

// Resolved height of a line's pieces for a font size (style lineHeight <= 0).
int defaultLineHeight(int size);

}  // namespace ui
