#pragma once
// Background texture loader: image files of the assets directory are decoded
// on the worker thread "texload" and turned into textures on the UI thread
// under a byte budget with least-recently-used eviction.
//
// Screens ask for a texture by its relative path ("img/bg.jpg") every frame
// and draw nothing while it is not there yet. The frame loop calls pump()
// once per frame (before drawing), so images first asked for after the
// loading phase, or evicted and asked for again, do appear.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace ui {

// Held around every image decode of the process, on any thread.
extern std::mutex imageLoadMutex;

class AssetLoader {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null records a failed load
        std::uint64_t useStamp = 0;
        std::uint64_t bytes = 0;
        bool pinned = false;
    };
    struct ReadyItem {
        std::string path;
        SDL_Surface* surface = nullptr;
    };
    enum class Worker { Thread, None };

    static constexpr std::uint64_t kDefaultBudget = 0x6000000;  // 96 MiB
    // Per-frame upload limits of pump(): small enough not to hold up a frame.
    static constexpr int kPumpMaxCount = 2;
    static constexpr unsigned kPumpMaxMs = 4;

    // Starts the worker thread. With Worker::None, or when the thread cannot
    // be created, images are decoded on the UI thread inside uploadReady.
    explicit AssetLoader(SDL_Renderer* renderer, Worker worker = Worker::Thread);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Never blocks. The texture when loaded (null for a failed load, which is
    // never retried); otherwise queues the path and returns null.
    SDL_Texture* texture(const std::string& path);
    void request(const std::string& path, bool priority = false);
    // Turns decoded images into textures: at most maxCount of them and
    // until maxMs milliseconds have passed. Eviction happens only here.
    void uploadReady(int maxCount, unsigned maxMs);
    // The frame loop's per-frame upload.
    void pump() { uploadReady(kPumpMaxCount, kPumpMaxMs); }
    // Paths requested and not yet uploaded, each counted once.
    int pendingCount();
    void stop();

    bool hasWorker() const { return thread_ != nullptr; }
    bool hasEntry(const std::string& path) const { return textures.count(path) != 0; }

    SDL_Renderer* renderer = nullptr;
    std::unordered_map<std::string, Entry> textures;
    std::uint64_t bytesInUse = 0;
    std::uint64_t budget = kDefaultBudget;
    std::uint64_t useCounter = 0;

private:
    static int threadEntry(void* self);
    void threadMain();
    void addEntry(const std::string& path, SDL_Texture* tex, std::uint64_t bytes, bool pinned);
    void evictOverBudget();
    // Decodes one queued request on the calling thread (no worker).
    bool decodeOneHere();

    std::mutex mutex_;
    std::condition_variable wake_;  // a request arrived or the loader stops
    std::deque<std::string> requests_;
    std::unordered_set<std::string> queued_;
    std::unordered_set<std::string> priority_;
    std::list<ReadyItem> ready_;
    bool stopping_ = false;
    bool stopped_ = false;
    SDL_Thread* thread_ = nullptr;
};

// Decodes the image at an absolute path under imageLoadMutex.
SDL_Surface* loadImageLocked(const std::string& path);

}  // namespace ui
