/*
 * Keeps a growing list of coloured lines, wraps them into pieces stacked by content height, and
 * draws the pieces that fit a view, with a scrollbar when needed. Adding a line only stores it;
 * the next layout wraps the new lines, or everything if the width, size or scrollbar choice
 * changed. The scroll position is counted upwards from the newest end, and render clamps it and
 * turns it into a screen origin. render also records where it placed things, and the hit tests
 * answer from that record, so they need a render first. The binary searches rely on pieces being
 * ordered from top to bottom.
 */
#include "screens/log_panel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/box_draw.h"
#include "app/text_cache.h"

namespace ui {

namespace {

// Bytes of the character led by `lead`; a stray continuation byte counts as one.
std::size_t logCharBytes(unsigned char lead) {
    // Callers cap the result at the bytes left, because a character cut off at the end of a text
    // would otherwise reach past it.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Alpha is ignored, so neighbouring characters that differ only in alpha share one run and take
// the alpha of its first character.
bool sameRgb(std::uint32_t a, std::uint32_t b) { return (a & 0x00FFFFFFu) == (b & 0x00FFFFFFu); }

// The 64-bit input lets callers add to an offset near INT_MAX without overflow, and a negative
// limit counts as 0 because std::clamp needs its bounds in order.
int clampOffset(std::int64_t v, int largest) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::max(0, largest)));
}

}  // namespace

int defaultLineHeight(int size) {
    const int scaled = static_cast<int>(std::lround(size * 1.2));
    // The added 2 wins for small sizes and the factor for large ones: size 5 gives 7, size 20
    // gives 24.
    return std::max(size + 2, scaled);
}

LogPanel::LogPanel(TextCache* textCache) : cache_(textCache) {}

void LogPanel::addLine(std::string text, std::uint32_t color, const LogLineStyle& style,
                       std::vector<ColorSpan> spans) {
    LogLine line;
    line.text = std::move(text);
    line.color = color;
    line.style = style;
    line.spans = std::move(spans);
    // Taken before the push, when the size is still the index the new line is about to get.
    if (!line.style.tagText.empty() && line.style.tagSize > 0) taggedLines_.push_back(lines_.size());
    lines_.push_back(std::move(line));
    if (followEnd_) offsetFromEnd_ = 0;
    ++revision_;
}

void LogPanel::clear() {
    lines_.clear();
    wrapped_.clear();
    firstPiece_.clear();
    taggedLines_.clear();
    // No longer matches an ordinary width, so the next layout starts from nothing instead of
    // treating new lines as appended.
    cachedWidth_ = -1;
    laidOut_ = 0;
    wrapWidth_ = 0;
    contentHeight_ = 0;
    offsetFromEnd_ = 0;
    followEnd_ = true;
    prerenderCursor_ = 0;
    tagVisible_ = false;
    // Counts on rather than returning to 0, so anyone comparing against a remembered number
    // notices the clearing.
    ++revision_;
}

void LogPanel::layout(int width, int defaultSize, bool withScrollbar) {
    // Everything that decides the wrapping apart from the lines themselves. While it holds, pieces
    // already made keep their index and position, and so the pre-render cursor stays valid too.
    const bool sameKey = width == cachedWidth_ && defaultSize == cachedSize_ && withScrollbar == cachedScrollbar_;
    if (sameKey && laidOut_ == lines_.size()) return;
    if (sameKey && laidOut_ > 0 && laidOut_ < lines_.size()) {
        // Only lines were appended: continue where the last layout stopped.
        layoutRange(laidOut_, contentHeight_);
        return;
    }
    cachedWidth_ = width;
    cachedSize_ = defaultSize;
    cachedScrollbar_ = withScrollbar;
    wrapped_.clear();
    firstPiece_.clear();
    // The pieces are all made anew, so none of them counts as pre-rendered.
    prerenderCursor_ = 0;
    wrapWidth_ = std::max(1, width - (withScrollbar ? scrollbarWidth : 0));
    layoutRange(0, 0);
}

void LogPanel::layoutRange(std::size_t from, int y) {
    // Keeps the entries of lines already laid out and marks the new ones as having no piece yet.
    firstPiece_.resize(lines_.size(), -1);
    for (std::size_t i = from; i < lines_.size(); ++i) {
        const LogLine& line = lines_[i];
        const LogLineStyle& st = line.style;
        const int size = st.fontSize > 0 ? st.fontSize : cachedSize_;
        const int lh = st.lineHeight > 0 ? st.lineHeight : defaultLineHeight(size);
        y += st.spaceBefore;
        if (!line.text.empty()) {
            std::vector<std::string> pieces;
            if (cache_)
                pieces = wrapText(*cache_, line.text, size, wrapWidth_);
            else
                pieces.push_back(line.text);
            // Spans count bytes through the whole line, runs only within a piece. byteBase sums
            // the pieces before this one: after a first piece of 10 bytes, byte 3 of the second is
            // looked up as 13.
            std::size_t byteBase = 0;
            for (std::string& text : pieces) {
                WrappedLine piece;
                piece.color = line.color;
                piece.fontSize = size;
                piece.alignRight = st.alignRight;
                piece.alignCenter = st.alignCenter;
                piece.top = y;
                piece.lineHeight = lh;
                piece.sourceIndex = static_cast<int>(i);
                if (!line.spans.empty()) {
                    for (std::size_t off = 0; off < text.size();) {
                        const std::size_t len =
                            std::min(logCharBytes(static_cast<unsigned char>(text[off])), text.size() - off);
                        const std::uint64_t at = byteBase + off;
                        std::uint32_t colour = line.color;
                        for (const ColorSpan& s : line.spans)
                            if (s.start <= at && at < s.end) {
                                colour = s.color;
                                break;
                            }
                        // Extends the previous run while the colour stays the same, so drawing
                        // needs one call per run rather than per character. "abcd" with a span
                        // over [1, 3) becomes the runs [0, 1), [1, 3) and [3, 4).
                        if (!piece.runs.empty() && piece.runs.back().end == off && sameRgb(piece.runs.back().color, colour))
                            piece.runs.back().end = off + len;
                        else
                            piece.runs.push_back({off, off + len, colour});
                        off += len;
                    }
                }
                // Must come before the move below, after which the size of text can no longer be
                // relied on.
                byteBase += text.size();
                piece.text = std::move(text);
                if (firstPiece_[i] < 0) firstPiece_[i] = static_cast<int>(wrapped_.size());
                wrapped_.push_back(std::move(piece));
                y += lh;
            }
        } else if (st.lineHeight > 0) {
            // An empty line with its own height becomes a piece without text, which takes up room
            // but is skipped by drawing and hit testing. An empty line without one gets no piece
            // and adds only its spacing.
            WrappedLine spacer;
            spacer.color = line.color;
            spacer.fontSize = size;
            spacer.top = y;
            spacer.lineHeight = st.lineHeight;
            spacer.sourceIndex = static_cast<int>(i);
            firstPiece_[i] = static_cast<int>(wrapped_.size());
            wrapped_.push_back(std::move(spacer));
            y += st.lineHeight;
        }
        y += st.spaceAfter;
    }
    laidOut_ = lines_.size();
    contentHeight_ = y;
}

int LogPanel::layoutFor(int width, int defaultSize, int viewHeight) {
    layout(width, defaultSize, false);
    if (contentHeight_ > viewHeight && scrollbarWidth > 0) layout(width, defaultSize, true);
    return contentHeight_;
}

void LogPanel::relayout(int width, int defaultSize) {
    layout(width, defaultSize, true);
    // layout leaves the cursor alone when nothing has changed, so it is reset here to make
    // pre-rendering pass over every piece again.
    prerenderCursor_ = 0;
}

// Lets a caller spread the work over several calls: with 25 pieces and maxLines 10 the results are
// 15, 5 and 0. Pieces without text count as well, and the cursor advances even without a text
// cache.
std::size_t LogPanel::prerenderPending(int maxLines) {
    int done = 0;
    while (prerenderCursor_ < wrapped_.size() && (maxLines <= 0 || done < maxLines)) {
        const WrappedLine& p = wrapped_[prerenderCursor_];
        if (cache_) cache_->prerenderWrapped(p.text, p.fontSize, p.color, wrapWidth_);
        ++prerenderCursor_;
        ++done;
    }
    return wrapped_.size() - prerenderCursor_;
}

int LogPanel::viewOrigin(int y, int h) const {
    // The origin that would put the content's end, less the scroll offset, exactly on the view's
    // bottom edge. It is then snapped so that a piece starts at the view's top. With y 0, h 100,
    // content 240 and pieces 30 high, u is -140, the first top at or past 140 is 150, and the
    // origin becomes -150. Moving the content up rather than down keeps the newest piece in view
    // and leaves 10 pixels free below it.
    const std::int64_t u = static_cast<std::int64_t>(y) + h + offsetFromEnd_ - contentHeight_;
    // The first piece with y - top <= u, i.e. top >= y - u; tops never decrease.
    const std::int64_t minTop = static_cast<std::int64_t>(y) - u;
    auto it = std::lower_bound(wrapped_.begin(), wrapped_.end(), minTop,
                               [](const WrappedLine& p, std::int64_t v) { return p.top < v; });
    if (it != wrapped_.end()) return y - it->top;
    // No piece starts that late, for instance when the last one is taller than the view, so the
    // unsnapped origin is used.
    return static_cast<int>(std::clamp<std::int64_t>(u, INT_MIN, INT_MAX));
}

int LogPanel::textWidthOf(const WrappedLine& piece) const {
    int tw = 0, th = 0;
    if (cache_) cache_->measureText(piece.text, piece.fontSize, tw, th);
    return tw;
}

// Drawing and textAt both place pieces through this, so a tap meets the text where it was drawn.
// It reads the recorded view, which render must therefore set before drawing. A centred piece 50
// wide in a width of 200 at x 10 starts at 85.
int LogPanel::pieceStartX(const WrappedLine& piece, int tw) const {
    if (piece.alignRight) return lastX_ + lastTextWidth_ - tw;
    if (piece.alignCenter) return lastX_ + (lastTextWidth_ - tw) / 2;
    return lastX_;
}

void LogPanel::render(SDL_Renderer* renderer, int x, int y, int w, int h, int defaultSize) {
    if (w <= 0 || h <= 0) return;
    // Scrollbar choice with hysteresis: keep the current choice while it fits.
    if (cachedScrollbar_) {
        // Starting from the current choice lets an unchanged panel reuse its layout. Trying
        // without the bar first would wrap a long log twice in every frame, as only one layout is
        // kept.
        layout(w, defaultSize, true);
        if (contentHeight_ <= h) layout(w, defaultSize, false);
    } else {
        layout(w, defaultSize, false);
        if (contentHeight_ > h && scrollbarWidth >= 1) layout(w, defaultSize, true);
    }
    viewHeight_ = h;
    largestOffset_ = std::max(0, contentHeight_ - h);
    if (followEnd_) offsetFromEnd_ = 0;
    // Here the INT_MAX left by scrollToTop, or too large a value from setScroll, becomes a real
    // offset: content 250 in a view of 100 allows at most 150.
    offsetFromEnd_ = clampOffset(offsetFromEnd_, largestOffset_);

    const bool bar = contentHeight_ > h && scrollbarWidth > 0;
    const int textWidth = bar ? std::max(1, w - scrollbarWidth) : w;
    const int origin = contentHeight_ <= h ? y : viewOrigin(y, h);
    // Recorded before the check for a renderer, so the position is known even when nothing is
    // drawn.
    lastX_ = x;
    lastY_ = y;
    lastTextWidth_ = textWidth;
    lastOrigin_ = origin;
    tagVisible_ = false;
    if (!renderer || !cache_) return;

    // The clip takes the whole width: a piece wrapped by the widths of its
    // characters alone may draw a few pixels wider than the wrap width, and
    // the scrollbar's track only starts 2 pixels right of the panel.
    SDL_Rect clip{x, y, w, h};
    SDL_RenderSetClipRect(renderer, &clip);
    // Pieces whose bottom lies below the view's top, up to the view's bottom;
    // a piece the bottom edge would cut is left for the next scroll.
    auto first = std::lower_bound(wrapped_.begin(), wrapped_.end(), y - origin,
                                  [](const WrappedLine& p, int v) { return p.top + p.lineHeight <= v; });
    for (auto it = first; it != wrapped_.end() && origin + it->top + it->lineHeight <= y + h; ++it) {
        const WrappedLine& p = *it;
        if (p.text.empty()) continue;
        int tw = 0, th = 0;
        cache_->measureText(p.text, p.fontSize, tw, th);
        int px = pieceStartX(p, tw);
        // Centres the text in its line: height 18 in a line of 24 starts 3 down. A text taller
        // than its line starts at the line's top instead of reaching into the piece above.
        const int py = origin + p.top + std::max(0, (p.lineHeight - th) / 2);
        if (p.runs.empty()) {
            cache_->drawText(p.text, px, py, p.color, p.fontSize);
            continue;
        }
        for (const ColorSpan& r : p.runs) {
            if (r.start >= r.end || r.start >= p.text.size()) continue;
            const std::size_t end = std::min<std::size_t>(r.end, p.text.size());
            const std::string part = p.text.substr(r.start, end - r.start);
            cache_->drawText(part, px, py, r.color, p.fontSize);
            int pw = 0, ph = 0;
            cache_->measureText(part, p.fontSize, pw, ph);
            // Each run starts where the measured width of the one before it ends.
            px += pw;
        }
    }
    for (std::size_t li : taggedLines_) {
        if (li >= firstPiece_.size() || firstPiece_[li] < 0) continue;
        const LogLineStyle& st = lines_[li].style;
        const WrappedLine& p = wrapped_[static_cast<std::size_t>(firstPiece_[li])];
        int tw = 0, th = 0;
        cache_->measureText(st.tagText, st.tagSize, tw, th);
        // The tag ends at the right edge of the text area and stands on the bottom of the line's
        // first piece. All tagged lines are visited, and the clip cuts off what lies outside the
        // view.
        tagX_ = x + textWidth - tw;
        tagY_ = origin + p.top + p.lineHeight - th;
        tagW_ = tw;
        tagH_ = th;
        tagVisible_ = true;
        cache_->drawText(st.tagText, tagX_, tagY_, st.tagColor, st.tagSize);
    }
    // Lifted before the scrollbar is drawn, because with the default sizes its track starts 2
    // pixels right of the clipped area.
    SDL_RenderSetClipRect(renderer, nullptr);

    if (bar) {
        const int trackX = x + w + scrollbarOffset - scrollbarWidth;
        fillBox(renderer, trackX, y, scrollbarWidth, h, 0xFF2A2A2Au);
        // The thumb is to the track as the view is to the content, but at least 24 high: a view of
        // 100 over content of 250 gives 40. The offset then moves it through the remaining 60,
        // from the top at offset 150 to the bottom at offset 0.
        const int thumbH = static_cast<int>(
            std::max<std::int64_t>(24, static_cast<std::int64_t>(h) * h / std::max(1, contentHeight_)));
        const int thumbY = y + static_cast<int>(static_cast<std::int64_t>(largestOffset_ - offsetFromEnd_) *
                                                (h - thumbH) / std::max(1, largestOffset_));
        fillBox(renderer, trackX + 2, thumbY, std::max(1, scrollbarWidth - 4), thumbH, 0xFF555555u);
    }
}

void LogPanel::scrollBy(int delta) {
    // 64-bit sum: the offset may still be INT_MAX from scrollToTop before the
    // next render has clamped it.
    const int largest = std::max(0, contentHeight_ - viewHeight_);
    // A positive delta moves towards older lines. The limit comes from the last layout and the
    // last rendered height, so lines added since then do not count yet.
    offsetFromEnd_ = clampOffset(static_cast<std::int64_t>(offsetFromEnd_) + delta, largest);
    // Scrolling back to the end turns following on again.
    followEnd_ = offsetFromEnd_ == 0;
    ++revision_;
}

void LogPanel::scrollToTop() {
    offsetFromEnd_ = INT_MAX;
    followEnd_ = false;
    ++revision_;
}

void LogPanel::setScroll(int offset) {
    // Only the lower bound is applied here; the next render applies the upper one, once the
    // content height is up to date.
    offsetFromEnd_ = std::max(0, offset);
    followEnd_ = offset <= 0;
    ++revision_;
}

bool LogPanel::textAt(int px, int py, std::string& piece, std::size_t& byteOffset) const {
    if (wrapped_.empty() || viewHeight_ <= 0 || lastTextWidth_ <= 0 || !cache_) return false;
    if (px < lastX_ || px >= lastX_ + lastTextWidth_ || py < lastY_ || py >= lastY_ + viewHeight_) return false;
    const WrappedLine* hit = nullptr;
    // Skips the pieces that end at or above the point; the loop then steps over pieces without
    // text until one covers it or starts below it.
    auto it = std::lower_bound(wrapped_.begin(), wrapped_.end(), py - lastOrigin_,
                               [](const WrappedLine& p, int v) { return p.top + p.lineHeight <= v; });
    for (; it != wrapped_.end() && lastOrigin_ + it->top <= py; ++it) {
        if (it->text.empty()) continue;
        if (py < lastOrigin_ + it->top + it->lineHeight) {
            hit = &*it;
            break;
        }
    }
    if (!hit) return false;
    const int tw = textWidthOf(*hit);
    const int start = pieceStartX(*hit, tw);
    if (px < start || px >= start + tw) return false;
    int sum = 0;
    for (std::size_t off = 0; off < hit->text.size();) {
        const std::size_t len = std::min(logCharBytes(static_cast<unsigned char>(hit->text[off])), hit->text.size() - off);
        int cw = 0, ch = 0;
        // Adds up character widths until the sum passes the point. With widths 8, 8 and 10 from
        // start 20, px 37 lies past 36 but before 46, so the third character is hit.
        cache_->measureText(hit->text.substr(off, len), hit->fontSize, cw, ch);
        sum += cw;
        if (px < start + sum) {
            piece = hit->text;
            byteOffset = off;
            return true;
        }
        off += len;
    }
    // The whole piece can measure wider than its characters added up, so a point near its right
    // end may match none of them. The output arguments are then left untouched.
    return false;
}

bool LogPanel::tagContains(int px, int py) const {
    return tagVisible_ && tagX_ <= px && px <= tagX_ + tagW_ && tagY_ <= py && py <= tagY_ + tagH_;
}

}  // namespace ui
