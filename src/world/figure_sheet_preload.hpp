#pragma once
// Figure sheet pictures read from their files on a thread of their own, so
// that a figure met for the first time only has its pictures put on the
// graphics card, a sheet a frame. A figure asked for before the thread
// reached it is read by the asker; one the thread is reading is waited for.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

// The sheets of one figure, held by pointer: textures are not moved.
constexpr int kFigureSheetSlots = 9;
using KivaFigureSheetArray = std::array<sf::Texture, kFigureSheetSlots>;

struct KivaFigureSheetJob {
    std::uint32_t key = 0;
    std::filesystem::path folder;
    int figure = 0;
    int count = 0;
    // Read before the largest texture side is known: pictures within
    // kFigureSheetAheadSide are decoded at once and measured once it is told.
    bool ahead = false;
};

constexpr unsigned kFigureSheetAheadSide = 4096;

struct KivaFigureSheetPictures {
    std::uint32_t key = 0;
    int count = 0;
    bool ok = false;  // every sheet's picture was read
    std::vector<sf::Image> images;
};

struct KivaFigureSheetPreload {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<KivaFigureSheetJob> waiting;
    std::uint32_t readingKey = 0;
    bool reading = false;
    bool stopping = false;
    std::unordered_map<std::uint32_t, KivaFigureSheetPictures> read;
    // The largest texture side the jobs read ahead are measured against; 0
    // until the main thread tells it.
    unsigned largestSide = 0;
    bool running = false;  // the thread is in its loop
    std::thread worker;
    // Main thread only: the figure going onto the card a sheet a frame.
    KivaFigureSheetPictures placing;
    std::unique_ptr<KivaFigureSheetArray> placingSheets;
    int placingNext = 0;

    KivaFigureSheetPreload() = default;
    KivaFigureSheetPreload(const KivaFigureSheetPreload&) = delete;
    KivaFigureSheetPreload& operator=(const KivaFigureSheetPreload&) = delete;
    ~KivaFigureSheetPreload();
};

// The pictures of `count` sheets of one figure, read from
// `folder/<figure>_<sheet>.png` within the largest texture side.
KivaFigureSheetPictures readFigureSheetPictures(const KivaFigureSheetJob& job);
// Starts the thread on the jobs, or adds them to its queue; a thread that
// has run out of jobs starts again.
void startFigureSheetPreload(KivaFigureSheetPreload& preload, std::vector<KivaFigureSheetJob> jobs);
// Tells the thread the largest texture side, which the jobs read ahead wait for.
void tellLargestTextureSide(KivaFigureSheetPreload& preload, unsigned side);
// How the asker gets a figure's pictures: the thread's, waited for when it
// is reading them, or read on the spot when the thread has not reached them.
KivaFigureSheetPictures takeFigureSheetPictures(KivaFigureSheetPreload& preload, const KivaFigureSheetJob& job);
// One figure the thread has finished and nobody has taken, if any; with
// `key`, that figure only.
bool takeAnyReadFigureSheets(KivaFigureSheetPreload& preload, KivaFigureSheetPictures& out,
                             std::optional<std::uint32_t> key = std::nullopt);
// Pictures read elsewhere, kept with the thread's for whoever takes them.
void keepReadFigureSheets(KivaFigureSheetPreload& preload, KivaFigureSheetPictures pictures);
