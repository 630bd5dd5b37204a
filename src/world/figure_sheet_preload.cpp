#include "world/figure_sheet_preload.hpp"

#include "platform/image_file.hpp"

#include <algorithm>
#include <string>
#include <utility>

KivaFigureSheetPreload::~KivaFigureSheetPreload() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

KivaFigureSheetPictures readFigureSheetPictures(const KivaFigureSheetJob& job) {
    KivaFigureSheetPictures out;
    out.key = job.key;
    out.count = job.count;
    out.images.resize(static_cast<std::size_t>(std::max(job.count, 0)));
    for (int i = 0; i < job.count; ++i) {
        const std::filesystem::path file = job.folder / (std::to_string(job.figure) + "_" + std::to_string(i) + ".png");
        if (!loadBoundedImageFile(out.images[static_cast<std::size_t>(i)], file)) {
            out.images.clear();
            return out;
        }
    }
    out.ok = true;
    return out;
}

namespace {
void preloadLoop(KivaFigureSheetPreload& p) {
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.stopping && !p.waiting.empty()) {
        const KivaFigureSheetJob job = std::move(p.waiting.front());
        p.waiting.pop_front();
        p.reading = true;
        p.readingKey = job.key;
        lock.unlock();
        KivaFigureSheetPictures pictures = readFigureSheetPictures(job);
        lock.lock();
        p.read[job.key] = std::move(pictures);
        p.reading = false;
        p.changed.notify_all();
    }
}
}  // namespace

void startFigureSheetPreload(KivaFigureSheetPreload& preload, std::vector<KivaFigureSheetJob> jobs) {
    if (preload.worker.joinable() || jobs.empty()) return;
    // Asked here so that the thread never makes a graphics context of its own.
    (void)largestTextureSide();
    {
        std::lock_guard<std::mutex> lock(preload.mutex);
        for (auto& job : jobs)
            if (!preload.read.count(job.key)) preload.waiting.push_back(std::move(job));
    }
    preload.worker = std::thread(preloadLoop, std::ref(preload));
}

KivaFigureSheetPictures takeFigureSheetPictures(KivaFigureSheetPreload& p, const KivaFigureSheetJob& job) {
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        const auto queued = std::find_if(p.waiting.begin(), p.waiting.end(),
                                         [&](const KivaFigureSheetJob& j) { return j.key == job.key; });
        if (queued != p.waiting.end()) p.waiting.erase(queued);
        p.changed.wait(lock, [&] { return !(p.reading && p.readingKey == job.key); });
        if (const auto done = p.read.find(job.key); done != p.read.end() && done->second.count == job.count) {
            KivaFigureSheetPictures out = std::move(done->second);
            p.read.erase(done);
            return out;
        }
    }
    return readFigureSheetPictures(job);
}

bool takeAnyReadFigureSheets(KivaFigureSheetPreload& p, KivaFigureSheetPictures& out,
                             std::optional<std::uint32_t> key) {
    std::lock_guard<std::mutex> lock(p.mutex);
    const auto found = key ? p.read.find(*key) : p.read.begin();
    if (found == p.read.end()) return false;
    out = std::move(found->second);
    p.read.erase(found);
    return true;
}

void keepReadFigureSheets(KivaFigureSheetPreload& p, KivaFigureSheetPictures pictures) {
    std::lock_guard<std::mutex> lock(p.mutex);
    const std::uint32_t key = pictures.key;
    p.read[key] = std::move(pictures);
}
