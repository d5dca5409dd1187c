/*
 * Loads pictures in two stages: decoding to surfaces, on a worker thread or else inside
 * uploadReady, and texture creation, always inside uploadReady. A path travels from requests_
 * through ready_ into textures, and mutex_ guards the queues and sets on the way. The texture map
 * and bytesInUse are used without that lock, so the calls that touch them belong on one thread.
 * Once stop has run, nothing more is loaded.
 */
#include "app/asset_loader.h"

#include <SDL_image.h>

#include "data/paths.h"

namespace ui {

// Shared by the worker, the decoding in uploadReady and assetArt, so their IMG_Load calls never
// overlap.
std::mutex imageLoadMutex;

SDL_Surface* loadImageLocked(const std::string& path) {
    std::lock_guard<std::mutex> lock(imageLoadMutex);
    return IMG_Load(path.c_str());
}

AssetLoader::AssetLoader(SDL_Renderer* r, Worker worker) : renderer(r) {
    if (worker == Worker::Thread) {
        // 0x40000 bytes give the worker a 256 KiB stack. If creation fails, thread_ stays null,
        // which is what makes uploadReady decode for itself.
        thread_ = SDL_CreateThreadWithStackSize(&AssetLoader::threadEntry, "texload", 0x40000, this);
        if (!thread_)
            SDL_Log("[load] texture loader thread not started (%s); decoding on the UI thread",
                    SDL_GetError());
    }
}

AssetLoader::~AssetLoader() {
    stop();
    requests_.clear();
    queued_.clear();
    priority_.clear();
    textures.clear();
}

int AssetLoader::threadEntry(void* self) {
    static_cast<AssetLoader*>(self)->threadMain();
    return 0;
}

void AssetLoader::threadMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        std::string path = std::move(requests_.front());
        requests_.pop_front();
        // Decoding runs unlocked so that a slow file does not hold up request or uploadReady. If
        // stop comes meanwhile, the surface still lands in ready_ and is freed there after the
        // join.
        lock.unlock();
        SDL_Surface* surf = loadImageLocked(core::joinPath(core::assetsDir(), path));
        lock.lock();
        ready_.push_back(ReadyItem{std::move(path), surf});
    }
}

SDL_Texture* AssetLoader::texture(const std::string& path) {
    auto it = textures.find(path);
    if (it != textures.end()) {
        it->second.useStamp = useCounter++;
        // Null here marks a load that failed: the entry exists, so the file is not requested
        // again.
        return it->second.texture;
    }
    request(path, false);
    return nullptr;
}

void AssetLoader::request(const std::string& path, bool priority) {
    if (auto it = textures.find(path); it != textures.end()) {
        if (priority) it->second.pinned = true;
        return;
    }
    if (stopped_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the duplicate check, so a path already waiting is still pinned at
        // upload, though it keeps its place in the queue.
        if (priority) priority_.insert(path);
        if (!queued_.insert(path).second) return;
        requests_.push_back(path);
    }
    wake_.notify_one();
}

bool AssetLoader::decodeOneHere() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (requests_.empty()) return false;
        path = std::move(requests_.front());
        requests_.pop_front();
    }
    SDL_Surface* surf = loadImageLocked(core::joinPath(core::assetsDir(), path));
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(ReadyItem{std::move(path), surf});
    return true;
}

void AssetLoader::addEntry(const std::string& path, SDL_Texture* tex, std::uint64_t bytes,
                           bool pinned) {
    // The path must not be in the map yet, or its old bytes would stay counted; uploadReady checks
    // this first.
    textures[path] = Entry{tex, useCounter++, bytes, pinned};
    bytesInUse += bytes;
}

// Drops the unpinned entry with the lowest stamp until the total fits. With a budget of 100 and
// entries of 60 (pinned), 50 (stamp 3) and 30 (stamp 7), the 50 goes and 90 remain.
void AssetLoader::evictOverBudget() {
    while (bytesInUse > budget && !textures.empty()) {
        auto victim = textures.end();
        for (auto it = textures.begin(); it != textures.end(); ++it) {
            if (it->second.pinned) continue;
            if (victim == textures.end() || it->second.useStamp < victim->second.useStamp) victim = it;
        }
        // Only pinned entries are left, so the total may stay above the budget.
        if (victim == textures.end()) break;
        if (victim->second.texture) SDL_DestroyTexture(victim->second.texture);
        bytesInUse -= victim->second.bytes;
        textures.erase(victim);
    }
}

void AssetLoader::uploadReady(int maxCount, unsigned maxMs) {
    if (maxCount <= 0 || stopped_) return;
    const Uint32 start = SDL_GetTicks();
    int count = 0;
    for (;;) {
        // Unsigned subtraction survives the tick counter's wrap: from 4294967290 to 4 is 10 ms.
        // The limit is checked between items, so one slow item can overrun it.
        if (SDL_GetTicks() - start >= maxMs) return;
        ReadyItem item;
        bool wasPriority = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (ready_.empty()) {
                // decodeOneHere takes mutex_ itself, and locking it twice on one thread would be
                // undefined.
                lock.unlock();
                // Without a worker the decoding happens here, one image per item.
                if (thread_ || !decodeOneHere()) return;
                lock.lock();
                if (ready_.empty()) return;
            }
            item = std::move(ready_.front());
            ready_.pop_front();
            queued_.erase(item.path);
            wasPriority = priority_.erase(item.path) != 0;
        }
        if (textures.count(item.path)) {
            if (item.surface) SDL_FreeSurface(item.surface);
        } else if (item.surface) {
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, item.surface);
            SDL_FreeSurface(item.surface);
            if (tex) {
                int w = 0, h = 0;
                SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
                // Counted at four bytes a pixel, so 256 by 128 adds 131072.
                addEntry(item.path, tex,
                         static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4u,
                         wasPriority);
                evictOverBudget();
            } else {
                addEntry(item.path, nullptr, 0, true);
            }
        } else {
            // Pinned with zero bytes, so eviction never removes the mark of the failure.
            addEntry(item.path, nullptr, 0, true);
        }
        if (++count >= maxCount) return;
    }
}

int AssetLoader::pendingCount() {
    // A path stays in the queued set from its request until its upload, so
    // the set alone counts it once, whether waiting, decoding or decoded.
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(queued_.size());
}

void AssetLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss the wake between testing its condition
        // and going to sleep.
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_all();
    if (thread_) {
        // The join comes before ready_ is emptied, because the worker may still add one last
        // surface.
        SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }
    stopped_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (ReadyItem& item : ready_)
            if (item.surface) SDL_FreeSurface(item.surface);
        ready_.clear();
        // Nothing will be loaded any more: nothing is outstanding.
        queued_.clear();
        priority_.clear();
    }
    for (auto& [path, e] : textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures.clear();
    bytesInUse = 0;
}

}  // namespace ui
