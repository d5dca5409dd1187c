/*
 * Runs the engine's command loop: lines come in through the function pointers of a UcciIo, and one
 * object both handles them and serves as the search's host. While idle it takes a line, changes
 * options or the position, or starts a search, which blocks the loop until the answer is printed.
 * During a search the same thread reads commands from inside the host callback, deals with small
 * ones at once and holds back one that needs the idle loop. A position must have been set before a
 * search can give a move.
 */
#include "games/board/xiangqi/xiangqi_ucci.h"

#include <algorithm>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include "games/board/xiangqi/xiangqi_bridge.h"
#include "games/board/xiangqi/xiangqi_clock.h"
#include "games/board/xiangqi/xiangqi_search.h"
#include "games/board/xiangqi/xiangqi_puzzles.h"

namespace xiangqi {
namespace {

constexpr std::size_t kCommandBytes = 8192;
constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// A leading integer of `text`, 0 without digits; saturates.
long long leadingNumber(const char* text) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    return end == text ? 0 : v;
}

// The word must be followed by a space or the end of the line: "go depth 5" matches "go", "gone"
// does not. Callers can therefore skip the word's length and still be inside the string.
bool startsWith(const char* line, const char* word) {
    const std::size_t n = std::strlen(word);
    return std::strncmp(line, word, n) == 0 && (line[n] == '\0' || line[n] == ' ');
}

class UcciEngine final : public SearchHost {
public:
    explicit UcciEngine(const UcciIo& io) : io_(io) { searcher_.setHashMb(hashMb_); }

    int run() {
        char line[kCommandBytes];
        while (!quit_) {
            // A command held back by the last search goes before the source, which keeps the
            // commands in the order they arrived.
            if (deferred_[0] != '\0') {
                std::memcpy(line, deferred_, sizeof line);
                // Emptied before the command is handled, since a "go" run from here can fill the
                // slot again.
                deferred_[0] = '\0';
            } else if (!io_.popCommand(line, sizeof line)) {
                if (io_.waitCommand) io_.waitCommand();
                else io_.clock->sleepMs(1);
                continue;
            }
            handleIdle(line);
        }
        print("bye");
        return 0;
    }

    // The deadline is tested before any command is taken, so lines waiting at that moment stay in
    // the source for the idle loop. A line that matches none of the commands below is dropped.
    bool shouldStop(std::uint64_t) override {
        if (io_.clock->nowMs() >= deadlineMs_) return true;
        char line[kCommandBytes];
        while (io_.popCommand(line, sizeof line)) {
            trim(line);
            if (startsWith(line, "isready")) {
                print("readyok");
            } else if (startsWith(line, "setoption")) {
                setOption(line);
            } else if (startsWith(line, "stop")) {
                return true;
            } else if (startsWith(line, "quit")) {
                quit_ = true;
                return true;
            } else if (startsWith(line, "go") || startsWith(line, "position") || startsWith(line, "ucci")) {
                // Ends this search; the command runs once its answer is out.
                std::memcpy(deferred_, line, sizeof deferred_);
                // Returning at once leaves the slot with this one command; later lines wait in the
                // source behind it.
                return true;
            }
        }
        return false;
    }

    void iterationDone(int depth, int score, std::uint64_t nodes, const std::string& pv) override {
        char text[kRingLineBytes];
        const long long elapsed = io_.clock->nowMs() - startMs_;
        std::snprintf(text, sizeof text, "info depth %d score %d time %lld nodes %llu pv %s", depth, score, elapsed,
                      static_cast<unsigned long long>(nodes), pv.c_str());
        // Cut at the last whole move so the line stays within a ring slot.
        std::size_t n = std::strlen(text);
        // A full buffer means the text may have been cut in mid-move: step back to just after the
        // last space, then end the line on that space.
        if (n == sizeof text - 1) {
            while (n > 0 && text[n - 1] != ' ') --n;
            text[n > 0 ? n - 1 : 0] = '\0';
        }
        print(text);
    }

private:
    void print(const char* line) { io_.printLine(line); }

    static void trim(char* line) {
        std::size_t n = std::strlen(line);
        while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\r' || line[n - 1] == '\n' || line[n - 1] == '\t'))
            line[--n] = '\0';
        std::size_t start = 0;
        while (line[start] == ' ' || line[start] == '\t') ++start;
        // The regions overlap, hence memmove; the extra byte carries the terminator along.
        if (start) std::memmove(line, line + start, n - start + 1);
    }

    void handleIdle(char* line) {
        trim(line);
        if (startsWith(line, "ucci")) {
            print((std::string("id name ") + kEngineName).c_str());
            print("option usebook type check default false");
            print("option usehash type check default true");
            print("option hashsize type spin min 1 max 256 default 16");
            print("option randomness type combo var none var small default none");
            print("ucciok");
        } else if (startsWith(line, "isready")) {
            print("readyok");
        } else if (startsWith(line, "setoption")) {
            setOption(line);
        } else if (startsWith(line, "position")) {
            setPosition(line + 8);
        } else if (startsWith(line, "go")) {
            go(line + 2);
        } else if (startsWith(line, "quit")) {
            quit_ = true;
        }
        // "stop" while idle, and every other command, has no answer.
    }

    void setOption(const char* line) {
        const std::vector<std::string> words = splitWords(line);
        if (words.size() < 3) return;
        const std::string& name = words[1];
        const std::string& value = words[2];
        if (name == "usehash") {
            searcher_.setUseHash(value == "on" || value == "true");
        } else if (name == "hashsize") {
            // Without digits the number is 0 and becomes 1; 1000 becomes 256. The size is only
            // noted here, because this also runs in the middle of a search that is using the
            // table; go() applies it.
            hashMb_ = static_cast<int>(std::clamp<long long>(leadingNumber(value.c_str()), 1, 256));
            hashDirty_ = true;
        } else if (name == "randomness") {
            // Accepted; the engine plays the same move in the same position.
        }
        // usebook: accepted, there is no book.
    }

    void setPosition(const char* args) {
        // Cleared first, so that a malformed command leaves no position and the next "go" answers
        // without a move instead of searching the previous one.
        hasPosition_ = false;
        const std::vector<std::string> words = splitWords(args);
        std::size_t i = 0;
        std::string fen;
        if (i < words.size() && words[i] == "startpos") {
            fen = kStartFen;
            ++i;
        } else if (i < words.size() && words[i] == "fen") {
            ++i;
            for (; i < words.size() && words[i] != "moves"; ++i) {
                if (!fen.empty()) fen += ' ';
                fen += words[i];
            }
        } else {
            return;
        }
        earlierKeys_.clear();
        if (!position_.loadFen(fen)) return;
        hasPosition_ = true;
        if (i < words.size() && words[i] == "moves") {
            for (++i; i < words.size(); ++i) {
                Move m;
                // The first unreadable or illegal move ends the list; the moves before it stay
                // played and the position counts as set.
                if (!parseMoveText(words[i], m)) break;
                const PackedMove pm = static_cast<PackedMove>(squareOf(m.from.file, m.from.rank) |
                                                              (squareOf(m.to.file, m.to.rank) << 8));
                if (!position_.isLegal(pm)) break;
                // Positions before a capture can never come back.
                earlierKeys_.push_back(position_.key);
                // The key is stored before the move, so a capture drops it as well. After quiet,
                // quiet, capture, quiet the list holds one key, that of the position right after
                // the capture.
                if (position_.make(pm) != 0) earlierKeys_.clear();
            }
        }
    }

    void go(const char* args) {
        if (!hasPosition_) {
            print("bestmove ");
            return;
        }
        if (hashDirty_) {
            searcher_.setHashMb(hashMb_);
            hashDirty_ = false;
        }
        const std::vector<std::string> words = splitWords(args);
        SearchLimits limits;
        long long timeMs = -1;
        // A keyword counts only with a word after it. "go depth 8" gets the ceiling of 2500 ms,
        // "go time 9000" is cut to 2500, and "go depth 8 nodes 5000" keeps timeMs at -1 and has no
        // deadline.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const long long v = leadingNumber(words[i + 1].c_str());
            if (words[i] == "depth") limits.depth = static_cast<int>(std::clamp<long long>(v, 1, kMaxSearchPly));
            else if (words[i] == "time") timeMs = std::clamp<long long>(v, 1, kSearchCeilingMs);
            else if (words[i] == "nodes") limits.nodes = static_cast<std::uint64_t>(std::max<long long>(v, 1));
        }
        // A node limit bounds the search by itself and gives the same answer
        // on every machine, so the clock only ends it when asked to.
        if (timeMs < 0) timeMs = limits.nodes ? -1 : kSearchCeilingMs;
        startMs_ = io_.clock->nowMs();
        deadlineMs_ = timeMs < 0 ? std::numeric_limits<long long>::max() : startMs_ + timeMs;
        const SearchResult r = searcher_.search(position_, limits, this, earlierKeys_);
        if (r.best == 0) print("nobestmove");
        else print(("bestmove " + packedMoveText(r.best)).c_str());
    }

    // A reference: the caller's UcciIo has to outlive the engine.
    const UcciIo& io_;
    Searcher searcher_;
    EnginePosition position_;
    std::vector<std::uint64_t> earlierKeys_;  // the game's positions before position_ since its last capture
    bool hasPosition_ = false;
    bool quit_ = false;
    int hashMb_ = 16;
    bool hashDirty_ = false;
    long long startMs_ = 0;
    long long deadlineMs_ = 0;
    // Holds one command; an empty string means none.
    char deferred_[kCommandBytes] = {};
};

void printToRing(const char* line) { bridgePrintf("%s\n", line); }

}  // namespace

int runUcciLoop(const UcciIo& io) {
    // The searcher's tables are large; keep them off the thread's stack.
    auto engine = std::make_unique<UcciEngine>(io);
    return engine->run();
}

int engineThreadMain() {
    UcciIo io;
    io.popCommand = bridgePopCommand;
    io.waitCommand = bridgeWaitCommand;
    io.printLine = printToRing;
    io.clock = &steadyClock();
    return runUcciLoop(io);
}

}  // namespace xiangqi
