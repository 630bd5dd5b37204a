/*
 * Reads the sheet pictures of figures on a worker thread and hands them to whoever asks. Jobs pass
 * from waiting, through the one being read, to the read map; one mutex guards these and one
 * condition variable announces changes. A job marked ahead may start before the largest texture
 * side is known and then blocks until tellLargestTextureSide supplies it. takeFigureSheetPictures
 * falls back to reading the files itself, so an asker gets an answer even if the thread never had
 * the job.
 */
#include "world/figure_sheet_preload.hpp"

#include "platform/image_file.hpp"

#include <algorithm>
#include <string>
#include <utility>

KivaFigureSheetPreload::~KivaFigureSheetPreload() {
    {
        // Set under the mutex so that a thread between testing its condition and falling asleep
        // cannot miss it. The wake-up below releases a job still waiting for the side, and the
        // join must finish before the members are destroyed.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

namespace {
// The file of one sheet: `folder/<figure>_<sheet>.png`.
std::filesystem::path sheetFile(const KivaFigureSheetJob& job, int sheet) {
    return job.folder / (std::to_string(job.figure) + "_" + std::to_string(sheet) + ".png");
}
}  // namespace

KivaFigureSheetPictures readFigureSheetPictures(const KivaFigureSheetJob& job) {
    KivaFigureSheetPictures out;
    out.key = job.key;
    out.count = job.count;
    // A negative count gives no pictures, and the loop below then does not run.
    out.images.resize(static_cast<std::size_t>(std::max(job.count, 0)));
    for (int i = 0; i < job.count; ++i) {
        const std::filesystem::path file = sheetFile(job, i);
        if (!loadBoundedImageFile(out.images[static_cast<std::size_t>(i)], file)) {
            // One failed sheet drops the whole figure: images is emptied and ok stays false, while
            // key and count still tell which job it was.
            out.images.clear();
            return out;
        }
    }
    out.ok = true;
    return out;
}

namespace {

// A job read ahead: every picture decoded first, then measured against the
// side once the main thread has told it; a picture too large to read ahead,
// or refused, is read again within that side.
KivaFigureSheetPictures readAheadPictures(KivaFigureSheetPreload& p, const KivaFigureSheetJob& job) {
    const auto side = [&p] {
        std::unique_lock<std::mutex> lock(p.mutex);
        // The wait gives up the mutex while it sleeps, so the side can be told. The caller must
        // not hold the mutex already, which is why preloadLoop unlocks before reading.
        p.changed.wait(lock, [&] { return p.largestSide != 0 || p.stopping; });
        return p.largestSide;  // 0 when the store closes: nothing fits
    };
    KivaFigureSheetPictures out;
    out.key = job.key;
    out.count = job.count;
    out.images.resize(static_cast<std::size_t>(std::max(job.count, 0)));
    // A refusal gets its line; a store closing before the side was told
    // leaves the figure unread without one.
    const auto refuse = [&](const std::filesystem::path& file, const std::string& why) {
        if (!why.empty()) reportRefusedImage(file, why);
        out.images.clear();
        return out;
    };
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < job.count; ++i) {
        files.push_back(sheetFile(job, i));
        sf::Image& image = out.images[static_cast<std::size_t>(i)];
        std::string why;
        if (readBoundedImageFile(image, files.back(), kFigureSheetAheadSide, why)) continue;
        // A failure without a reason ends the job. One with a reason may only mean that the
        // picture exceeds the early limit, so it is tried again with the real side: a picture 5000
        // wide fails at 4096 but can pass at 8192.
        if (why.empty()) return refuse(files.back(), why);
        const unsigned maxSide = side();
        if (maxSide == 0) return refuse(files.back(), {});
        if (!readBoundedImageFile(image, files.back(), maxSide, why)) return refuse(files.back(), why);
    }
    // The early limit may be larger than the real one. With a side of 2048, a picture 3000 wide
    // was decoded above and is refused here.
    const unsigned maxSide = side();
    if (maxSide == 0) return refuse({}, {});
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string why;
        if (!imageFitsSide(out.images[i].getSize(), maxSide, &why)) return refuse(files[i], why);
    }
    out.ok = true;
    return out;
}

void preloadLoop(KivaFigureSheetPreload& p) {
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.stopping && !p.waiting.empty()) {
        const KivaFigureSheetJob job = std::move(p.waiting.front());
        p.waiting.pop_front();
        p.reading = true;
        p.readingKey = job.key;
        // Files are read without the mutex, so others can queue jobs or take finished figures
        // meanwhile.
        lock.unlock();
        KivaFigureSheetPictures pictures = job.ahead ? readAheadPictures(p, job) : readFigureSheetPictures(job);
        lock.lock();
        // Stored under the same lock that clears reading, so an asker woken by the notice finds
        // the result in place.
        p.read[job.key] = std::move(pictures);
        p.reading = false;
        p.changed.notify_all();
    }
    // Still under the lock that saw the queue empty. startFigureSheetPreload therefore either adds
    // to a queue the loop will look at again, or sees running false and starts a new thread.
    p.running = false;
}

}  // namespace

void startFigureSheetPreload(KivaFigureSheetPreload& preload, std::vector<KivaFigureSheetJob> jobs) {
    // Asked here so that the thread never makes a graphics context of its own.
    if (std::any_of(jobs.begin(), jobs.end(), [](const KivaFigureSheetJob& j) { return !j.ahead; }))
        (void)largestTextureSide();
    std::lock_guard<std::mutex> lock(preload.mutex);
    for (auto& job : jobs) {
        // A key already read, being read or queued is skipped, which also drops duplicates within
        // jobs.
        const bool known = preload.read.count(job.key) || (preload.reading && preload.readingKey == job.key) ||
                           std::any_of(preload.waiting.begin(), preload.waiting.end(),
                                       [&](const KivaFigureSheetJob& j) { return j.key == job.key; });
        if (!known) preload.waiting.push_back(std::move(job));
    }
    if (preload.running || preload.stopping || preload.waiting.empty()) return;
    // Assigning to a joinable std::thread would end the program. Joining with the mutex held
    // cannot block on the old loop, which clears running as its last act under that mutex.
    if (preload.worker.joinable()) preload.worker.join();  // its loop has ended
    preload.running = true;
    preload.worker = std::thread(preloadLoop, std::ref(preload));
}

void tellLargestTextureSide(KivaFigureSheetPreload& preload, unsigned side) {
    {
        std::lock_guard<std::mutex> lock(preload.mutex);
        preload.largestSide = side;
    }
    preload.changed.notify_all();
}

KivaFigureSheetPictures takeFigureSheetPictures(KivaFigureSheetPreload& p, const KivaFigureSheetJob& job) {
    // A job read ahead may be waiting for the side: the asker knows it.
    if (p.largestSide == 0) tellLargestTextureSide(p, largestTextureSide());
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        const auto queued = std::find_if(p.waiting.begin(), p.waiting.end(),
                                         [&](const KivaFigureSheetJob& j) { return j.key == job.key; });
        // Taken out of the queue so that the thread does not read the same figure again after the
        // asker has.
        if (queued != p.waiting.end()) p.waiting.erase(queued);
        p.changed.wait(lock, [&] { return !(p.reading && p.readingKey == job.key); });
        // A finished entry with a different sheet count does not serve this job; the files are
        // then read here. A matching entry is handed over even if its reading failed, so ok needs
        // checking.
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
    // Without a key this is whichever entry the unordered map lists first, not the oldest. On
    // false, out is left untouched.
    const auto found = key ? p.read.find(*key) : p.read.begin();
    if (found == p.read.end()) return false;
    out = std::move(found->second);
    p.read.erase(found);
    return true;
}

void keepReadFigureSheets(KivaFigureSheetPreload& p, KivaFigureSheetPictures pictures) {
    std::lock_guard<std::mutex> lock(p.mutex);
    const std::uint32_t key = pictures.key;
    // Replaces an entry with the same key. No wait depends on the contents of read, so no notice
    // is needed.
    p.read[key] = std::move(pictures);
}
