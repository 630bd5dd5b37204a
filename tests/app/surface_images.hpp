#pragma once
// What a test of the running client reads of its window images: how often
// each was drawn, whether every drawn one has been read back, whether the
// refreshes asked for are shown, and which pixels of zones differ.

#include "app/application.hpp"
#include "net/refresh_worker.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"

#include "app_script.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

namespace tavri::test {

// The times the images of the window were drawn.
inline std::uint64_t imageDraws(const KivaApplication& app, const std::string& window) {
    std::uint64_t draws = 0;
    for (const auto& [key, entry] : app.runtime.surfaceCache)
        if (entry && key.rfind(window + ":", 0) == 0) draws += entry->renderCount;
    return draws;
}

// Every image drawn has been read back.
inline bool imagesSettled(const KivaApplication& app) {
    return std::none_of(app.runtime.surfaceCache.begin(), app.runtime.surfaceCache.end(), [](const auto& entry) {
        return entry.second && (entry.second->analysisPending || entry.second->read.underWay());
    });
}

// No refresh is asked for, under way, or answered and not yet shown.
inline bool refreshesShown(KivaApplication& app) {
    KivaRefreshWorker& worker = app.connection.refresher;
    std::lock_guard<std::mutex> guard(worker.mutex);
    return !worker.busy && !worker.wantBag && !worker.wantStats && !worker.runBag && !worker.runStats &&
           !worker.results.bagArrived && !worker.results.statsArrived;
}

// A bag reply: item 8 five times in the first slot when `filled`, else empty.
inline std::string bagReply(bool filled) {
    std::string bag = filled ? "8:78:5" : "0:1";
    for (int i = 1; i < 30; ++i) bag += "#0:1";
    return bag + "\r\n";
}

// Pixels of the zones' rectangles that differ between two frames.
inline int differingZonePixels(const KivaApplication& app, const sf::Image& a, const sf::Image& b,
                               std::initializer_list<std::pair<const char*, std::string>> zones) {
    int differing = 0;
    for (const auto& [window, zone] : zones) {
        const sf::FloatRect r = zoneRectOf(app, window, zone);
        const unsigned right = std::min(static_cast<unsigned>(r.left + r.width), a.getSize().x);
        const unsigned bottom = std::min(static_cast<unsigned>(r.top + r.height), a.getSize().y);
        for (unsigned y = static_cast<unsigned>(std::max(r.top, 0.f)); y < bottom; ++y)
            for (unsigned x = static_cast<unsigned>(std::max(r.left, 0.f)); x < right; ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) ++differing;
    }
    return differing;
}

}  // namespace tavri::test
