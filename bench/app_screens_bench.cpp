// One frame of the title screen and of the game screen, drawn in-process
// into the client's real window; start-up to the title screen; the idle
// title screen's CPU; the frames that each action against a distant server
// holds (needs a display: run under xvfb-run).
#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "app/title_tools.hpp"
#include "render/camera.hpp"
#include "render/layer_cache.hpp"
#include "base/logical_screen.hpp"
#include "app/walking.hpp"
#include "app/event_routing.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/player_stats.hpp"
#include "demo/demo_registry.hpp"
#include "game/features/stat_allocation.hpp"
#include "game/features/trade_actions.hpp"
#include "game/items/ground_view.hpp"
#include "game/items/item_actions.hpp"
#include "net/game_session.hpp"
#include "support/wire_peer.hpp"

#include <benchmark/benchmark.h>

#include "demo_client.hpp"

#include "process_cpu.hpp"
#include "temp_root.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kBenchFigureId = 900000;  // above any demo figure's id

// A fresh demo root under the temporary folder, made the working folder
// (the client reads its data from there) until the run ends; with
// `demoProfile`, the demo's interface profile selected, as the demo plays.
struct FreshDemoRoot {
    fs::path root, saved;
    bool ready = false;
    explicit FreshDemoRoot(const char* name, bool demoProfile = false) {
        root = bench::freshTempRoot(name);
        std::error_code ec;
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(root, error)) return;
        if (demoProfile && !tavri::demo::writeDemoInterfaceSelection(root, error)) return;
        saved = fs::current_path(ec);
        fs::current_path(root, ec);
        setStartupLogPathForTesting(root / "startup.log");
        ready = true;
    }
    ~FreshDemoRoot() {
        std::error_code ec;
        if (ready) fs::current_path(saved, ec);
        fs::remove_all(root, ec);
    }
};

// A client started in the working folder; none when the start-up failed.
std::unique_ptr<KivaApplication> startedFresh() {
    auto owned = std::make_unique<KivaApplication>();
    if (runStartup(*owned) != 0) return nullptr;
    return owned;
}

// Closing is not what is measured: the client and its sheet reader end
// untimed, and the settings go back to their defaults.
void closeUntimed(benchmark::State& state, std::unique_ptr<KivaApplication>& owned) {
    state.PauseTiming();
    shutdownApplication(*owned);
    owned.reset();
    resetSettingsToDefaults();
    state.ResumeTiming();
}

// A started client on a fresh demo root, shared by both benchmarks.
KivaApplication* startedClient() {
    static KivaApplication* const app = startDemoBenchClient("tavri_app_bench_root");
    return app;
}

void BM_TitleScreenFrame(benchmark::State& state) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    app->inGame = false;
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawTitle(*app);
    }
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GameScreenFrame(benchmark::State& state) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    enterGame(*app, true);
    // Argument 1: a playfield larger than the game area, drawn through the
    // off-screen texture and scaled down.
    applySetting("cell_px", state.range(0) == 1 ? "40" : "20");
    sf::FloatRect area = gameAreaRect(app->runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    area.width = std::max(2.f, std::floor(area.width / 2.f) * 2.f);
    area.height = std::max(2.f, std::floor(area.height / 2.f) * 2.f);
    placePlayfield(*app, area);
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawGame(*app);
    }
    state.counters["offscreen"] = playfieldDrawnOffscreen(*app) ? 1 : 0;
    applySetting("cell_px", "20");
}
BENCHMARK(BM_GameScreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Places the playfield in the game area, rounded as the frame loop rounds it.
void placeRoundedPlayfield(KivaApplication& app) {
    sf::FloatRect area = gameAreaRect(app.runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    area.width = std::max(2.f, std::floor(area.width / 2.f) * 2.f);
    area.height = std::max(2.f, std::floor(area.height / 2.f) * 2.f);
    placePlayfield(app, area);
}

// `count` figures standing around the player, the same for every run.
void placeFigures(KivaApplication& app, int count) {
    std::vector<KivaVrEntity>& entities = app.world.snapshot.entities;
    entities.erase(
        std::remove_if(entities.begin(), entities.end(), [](const KivaVrEntity& e) { return e.id >= kBenchFigureId; }),
        entities.end());
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> dx(-14, 14), dy(-10, 10), dir(0, 7);
    for (int i = 0; i < count; ++i) {
        KivaVrEntity e;
        e.id = kBenchFigureId + i;
        e.name = "Figure" + std::to_string(i);
        e.tileX = app.world.walk.tileX + dx(rng);
        e.tileY = app.world.walk.tileY + dy(rng);
        e.dir = dir(rng);
        e.hp = 40 + i % 60;
        e.maxHp = 100;
        e.race = i % 3;
        entities.push_back(e);
    }
}

// One frame of a walk 4 cells east and back: the camera's tick and the
// drawn position it drives, as the walk step gives them.
struct BenchWalk {
    int homeX = 0, homeY = 0, toward = 1;
    void begin(KivaApplication& app) {
        homeX = app.world.walk.tileX;
        homeY = app.world.walk.tileY;
    }
    void tick(KivaApplication& app) {
        KivaCamera& camera = app.world.camera;
        KivaLocalWalkState& w = app.world.walk;
        const int halfX = std::max(1, getVisSizeX()), halfY = std::max(1, getVisSizeY());
        if (camera.remaining <= 0) {
            const int from = w.tileX;
            if (from >= homeX + 4) toward = -1;
            if (from <= homeX - 4) toward = 1;
            w.walkFromX = w.walkToX = from + toward;
            beginCameraScroll(camera, from, homeY, from + toward, homeY, halfX, halfY);
        }
        cameraTick(camera);
        const sf::Vector2f p = cameraDrivenPosition({w.drawX, w.drawY}, camera);
        w.drawX = p.x;
        w.drawY = p.y;
        w.moving = true;
        w.tileX = static_cast<int>(std::lround(w.drawX - 0.5f));
        w.tileY = static_cast<int>(std::lround(w.drawY - 0.5f));
    }
    void end(KivaApplication& app) {
        KivaLocalWalkState& w = app.world.walk;
        while (app.world.camera.remaining > 0) cameraTick(app.world.camera);
        resetViewState(app.world.camera, homeX, homeY, std::max(1, getVisSizeX()), std::max(1, getVisSizeY()));
        w.tileX = w.walkFromX = w.walkToX = homeX;
        w.tileY = w.walkFromY = w.walkToY = homeY;
        w.drawX = static_cast<float>(homeX) + 0.5f;
        w.drawY = static_cast<float>(homeY) + 0.5f;
        w.moving = false;
    }
};

// The game screen's pixels with the least work: the terrain's cached layer
// images, every figure as one quad of its drawn size in one draw, every
// window's cached image, one draw each, then shown.
struct GameScreenFloor {
    sf::VertexArray figures{sf::Quads};
    void draw(KivaApplication& app) {
        sf::RenderWindow& window = *app.window;
        window.clear(sf::Color(30, 30, 36, 255));
        const sf::Vector2u logical = logicalTargetSize(window);
        const sf::FloatRect area = app.gameArea;
        window.setView(gameAreaView(app.world.camera, static_cast<int>(area.width), static_cast<int>(area.height),
                                    static_cast<int>(logical.x), static_cast<int>(logical.y),
                                    static_cast<int>(area.left), static_cast<int>(area.top)));
        const KivaLayerCaches& caches = *app.layerCaches;
        const sf::Texture* terrain = nullptr;
        if (caches.mapCacheValid && caches.mapCacheHasTexture) {
            window.draw(caches.mapCacheSprite);
            terrain = &caches.mapCache->getTexture();
        }
        for (const KivaLayerBuffer& b : caches.buffers) {
            if (!b.valid || !b.hasTexture) continue;
            for (int i = 0; i < b.pieceCount; ++i) window.draw(b.pieces[static_cast<std::size_t>(i)]);
            if (!terrain) terrain = &b.texture->getTexture();
        }
        figures.clear();
        for (const KivaVrEntity& e : app.world.snapshot.entities) {
            const float x = static_cast<float>(e.tileX) * kCellPixels - 10.f;
            const float y = static_cast<float>(e.tileY) * kCellPixels - 30.f;
            const float w = 40.f, h = 50.f;
            figures.append(sf::Vertex({x, y}, {0.f, 0.f}));
            figures.append(sf::Vertex({x + w, y}, {w, 0.f}));
            figures.append(sf::Vertex({x + w, y + h}, {w, h}));
            figures.append(sf::Vertex({x, y + h}, {0.f, h}));
        }
        if (figures.getVertexCount() > 0) window.draw(figures, sf::RenderStates(terrain));
        resetViewToLogicalSize(window);
        std::vector<KivaUiOpenSurface> surfaces;
        collectOpenSurfaces(app.runtime, surfaces);
        sortOpenSurfaces(surfaces);
        for (const KivaUiOpenSurface& surface : surfaces) {
            const auto it = app.runtime.surfaceCache.find(surfaceKey(app.runtime, surface));
            if (it == app.runtime.surfaceCache.end() || !it->second || it->second->dirty) continue;
            sf::Sprite image(it->second->texture.getTexture());
            image.setPosition(std::round(surface.rect.left), std::round(surface.rect.top));
            image.setScale(
                static_cast<float>(it->second->logicalWidth) / static_cast<float>(std::max(1u, it->second->pixelWidth)),
                static_cast<float>(it->second->logicalHeight) /
                    static_cast<float>(std::max(1u, it->second->pixelHeight)));
            window.draw(image);
        }
        window.display();
    }
};

// Standing still (or walking) in game with the demo profile and a number of
// figures around, each frame shown (the game screen's drawing ends by
// showing it), CPU of the whole process and of the main thread per frame.
// Argument 0: the interface surface cache on (1) or off (0); argument 1:
// figures. The floors draw the same screen's pixels with the least work.
void runGameScreen(benchmark::State& state, bool walking, bool floor) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    enterGame(*app, true);
    setUiSurfaceDrawCache(state.range(0) != 0);
    placeRoundedPlayfield(*app);
    placeFigures(*app, static_cast<int>(state.range(1)));
    BenchWalk walk;
    walk.begin(*app);
    for (int warm = 0; warm < 3; ++warm) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawGame(*app);
    }
    GameScreenFloor least;
    const bench::CpuMark cpu;
    for (auto _ : state) {
        if (walking) walk.tick(*app);
        if (floor) {
            least.draw(*app);
        } else {
            app->window->clear(sf::Color(30, 30, 36, 255));
            drawGame(*app);  // shows the frame
        }
    }
    bench::reportCpu(state, cpu);
    if (walking) walk.end(*app);
    placeFigures(*app, 0);
    setUiSurfaceDrawCache(true);
}

void BM_GameScreenStill(benchmark::State& state) { runGameScreen(state, false, false); }
void BM_GameScreenStillFloor(benchmark::State& state) { runGameScreen(state, false, true); }
void BM_GameScreenWalk(benchmark::State& state) { runGameScreen(state, true, false); }
void BM_GameScreenWalkFloor(benchmark::State& state) { runGameScreen(state, true, true); }

void gameScreenArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"cache", "figures"});
    for (const int figures : {0, 50, 200}) b->Args({1, figures});
    // Timed by the wall: a floor's main thread waits on the renderer most of a frame.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_GameScreenStill)->Apply(gameScreenArgs)->Args({0, 0});
BENCHMARK(BM_GameScreenStillFloor)->Apply(gameScreenArgs);
BENCHMARK(BM_GameScreenWalk)->Apply(gameScreenArgs);
BENCHMARK(BM_GameScreenWalkFloor)->Apply(gameScreenArgs);

// One client started afresh and run through its frame loop: `enter` is
// asked each frame from the second on until it brings the client into the
// game; from then on `inGame` sees every frame in the game with the frames
// since the entry and the last frame's wall time (the frame loop's pacing
// wait included), and may close the window. The loop ends after
// `frameLimit` frames in any case, and the client closes untimed. False (the
// benchmark skipped) when the client did not start.
bool runClientInGame(benchmark::State& state, const std::function<bool(KivaApplication&)>& enter, int frameLimit,
                     const std::function<void(KivaApplication&, int sinceEntry, double frameMs)>& inGame) {
    std::unique_ptr<KivaApplication> owned = startedFresh();
    if (!owned) {
        state.SkipWithError("client did not start");
        return false;
    }
    int frame = 0, inFrame = -1;
    sf::Clock frameClock;
    KivaAppRunOptions run;
    run.onFrame = [&](KivaApplication& a) {
        const double frameMs = frameClock.restart().asMicroseconds() / 1000.0;
        ++frame;
        if (inFrame < 0 && frame >= 2 && enter(a)) inFrame = frame;
        if (frame > frameLimit) a.window->close();
        if (inFrame < 0 || !a.inGame) return;
        inGame(a, frame - inFrame, frameMs);
    };
    runFrameLoop(*owned, run);
    closeUntimed(state, owned);
    return true;
}

// A walk's start in the running client, as the frame loop paces it: a
// click 5 cells east of the player after the screen settled, held for three
// frames; the wall time and frames from the press to the first frame that
// drew the figure off its cell, and the longest frame from 5 frames before
// the press to 25 after it, the frame loop's pacing wait included.
// `enter` brings the client into the game (offline or online) and says
// whether it is in.
void measureWalkStart(benchmark::State& state, const char* rootName,
                      const std::function<bool(KivaApplication&)>& enter) {
    const FreshDemoRoot root(rootName);
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    const char* const scroll1px = state.range(0) != 0 ? "1" : "0";
    double toMoveMs = 0.0, toMoveFrames = 0.0, longest = 0.0;
    int longestAt = 0;
    for (auto _ : state) {
        int pressFrame = -1, movedFrame = -1;
        float startX = 0.f;
        sf::Event release{};
        sf::Clock sincePress;
        double worst = 0.0, moveMs = 0.0;
        int worstAt = 0;
        bool scrollSet = false;
        const auto enterScrolling = [&](KivaApplication& a) {
            if (!scrollSet) applySetting("camera_scroll_1px", scroll1px);
            scrollSet = true;
            return enter(a);
        };
        const bool ran =
            runClientInGame(state, enterScrolling, 400, [&](KivaApplication& a, int frame, double frameMs) {
                if (pressFrame < 0 && frame >= 28) {
                    const sf::FloatRect r = gameAreaPlayfieldRect(a);
                    const float cell = kCellPixels * r.width / appCameraViewRect(a).width;
                    const sf::Vector2i at(static_cast<int>(r.left + r.width / 2.f + 5.f * cell),
                                          static_cast<int>(r.top + r.height / 2.f));
                    sf::Event e;
                    e.type = sf::Event::MouseMoved;
                    e.mouseMove = {at.x, at.y};
                    KivaInputEvent input;
                    if (translateSfmlEvent(e, input)) routeWindowEvent(a, input);
                    e.type = sf::Event::MouseButtonPressed;
                    e.mouseButton = {sf::Mouse::Left, at.x, at.y};
                    if (translateSfmlEvent(e, input)) routeWindowEvent(a, input);
                    release = e;
                    release.type = sf::Event::MouseButtonReleased;
                    startX = a.world.walk.drawX;
                    pressFrame = frame;
                    sincePress.restart();
                    return;
                }
                if (pressFrame >= 0 && frame == pressFrame + 3) {  // a click held for three frames
                    KivaInputEvent input;
                    if (translateSfmlEvent(release, input)) routeWindowEvent(a, input);
                }
                if (frame >= 23 && (pressFrame < 0 || frame <= pressFrame + 25) && frameMs > worst) {
                    worst = frameMs;
                    worstAt = pressFrame < 0 ? frame - 28 : frame - pressFrame;
                }
                if (pressFrame >= 0 && movedFrame < 0 && a.world.walk.drawX != startX) {
                    movedFrame = frame;
                    moveMs = sincePress.getElapsedTime().asMicroseconds() / 1000.0;
                }
                if (pressFrame >= 0 && frame > pressFrame + 25) a.window->close();
            });
        if (!ran) break;
        if (movedFrame < 0) {
            state.SkipWithError("the figure did not move");
            break;
        }
        toMoveMs += moveMs;
        toMoveFrames += movedFrame - pressFrame;
        if (worst > longest) {
            longest = worst;
            longestAt = worstAt;
        }
    }
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["press_to_move_ms"] = toMoveMs / n;
    state.counters["press_to_move_frames"] = toMoveFrames / n;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_at"] = longestAt;  // frames after the press (before it: below 0)
}

// Offline (argument: the camera's one-pixel scroll, 46 ticks a second, or
// two pixels, 23 a second).
void BM_GameScreenWalkStart(benchmark::State& state) {
    measureWalkStart(state, "tavri_app_bench_walk_root", [](KivaApplication& app) {
        enterGame(app, true);
        return true;
    });
}
BENCHMARK(BM_GameScreenWalkStart)
    ->ArgName("scroll_1px")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Signs in to the loopback server as Hero at 86:63 on map 50 and enters the
// game, once the map's pictures are ready; false until then or on a failure.
bool enterOnlineAsHero(KivaApplication& app, const tavri::test::WirePeer& peer) {
    if (!app.mapImagesReady) return false;
    app.connection.session = std::make_unique<KivaGameSession>();
    if (!tavri::test::loginToPeer(*app.connection.session, peer).empty()) return false;
    app.signIn.selectedCharacter.name = "Hero";
    app.signIn.characterName = "Hero";
    app.world.loginFields.tileX = 86;
    app.world.loginFields.tileY = 63;
    app.world.loginFields.mapId = 50;
    app.world.loginFields.playerId = 1001;
    if (!applyOnlineSessionAfterLogin(app)) return false;
    enterGame(app, false);
    return true;
}

// Online, signed in to a loopback game server that answers every request
// after a delay (argument 1, milliseconds: the server's distance); the walk
// goes step by step through the server as online play does.
void BM_GameScreenOnlineWalkStart(benchmark::State& state) {
    tavri::test::WirePeer peer;
    const int delay = static_cast<int>(state.range(1));
    // The server's cell of the player, moved by each step it is sent.
    std::atomic<int> x{86}, y{63};
    peer.setHandler([delay, &x, &y](const std::string& line, tavri::test::PeerReply& out) {
        std::string text = "OK";
        if (line.size() > 1 && line[0] == 'D' && line[1] >= '0' && line[1] <= '7') {
            constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
            x += dx[line[1] - '0'];
            y += dy[line[1] - '0'];
        } else if (line.rfind("VR", 0) == 0) {
            const std::string at = std::to_string(x.load()) + ":" + std::to_string(y.load());
            text = tavri::test::worldReplyText("", "P201:Hero:1001:" + at + ":100:100");
        }
        out = tavri::test::PeerReply::ofText(text + "\r\n", delay);
        return true;
    });
    measureWalkStart(state, "tavri_app_bench_online_walk_root",
                     [&peer](KivaApplication& app) { return enterOnlineAsHero(app, peer); });
}
BENCHMARK(BM_GameScreenOnlineWalkStart)
    ->ArgNames({"scroll_1px", "delay_ms"})
    ->Args({0, 0})
    ->Args({0, 40})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The player's actions against a loopback game server that answers every
// request after 200 ms, the server's distance: for each action, the frame
// that runs it (it waits for the action's own answer), the longest frame
// after it until every refresh that follows it shows and the window images
// the refreshes redrew are read back, and the time until the refreshes
// show; and every frame after the action's own until that last read-back
// against the pacing (PresentedFrames). A refresh the frame thread waits
// for holds a frame for a round trip.
constexpr int kServerDelayMs = 200;
constexpr int kSetupAt = 20;             // frames after the entry, once the entry's own requests are answered
constexpr int kActionAt = 40;            // once the setup settled
constexpr int kReadyFrames = 120;        // for the state the action needs
constexpr int kRefreshFrames = 240;      // for the refreshes to show
constexpr int kSettleFrames = 240;       // for the redrawn window images to be read back
constexpr int kActionFrameLimit = 1200;  // start-up, sign-in and all of the above

// What follows an action: the refreshes the server is asked for.
enum ActionRefresh : unsigned { kBag = 1, kStats = 2, kGround = 4, kWorn = 8, kShowcase = 16 };

// The pile at the player's cell before any action: three of item 5.
constexpr const char* kPile = "0#5:3";

// The loopback server of the action rows. Its bag, stats, pile, worn items
// and showcase change once the action's own line reached it (or, for an
// action that only asks anew, once it is run), so each refresh shows
// something the client did not have.
struct ActionServer {
    std::string actionCode;    // the action's own line starts so; empty: the action only asks anew
    std::string pileAfter;     // the pile at 86:63 after the action
    std::atomic<int> item{0};  // the usable catalog item the bag holds
    std::atomic<int> hp{100};
    std::atomic<bool> acted{false};

    static constexpr int kGoldBefore = 999, kGoldAfter = 949, kAttackAfter = 7;

    std::string bag() const {
        if (item <= 0) return "0";
        const std::string i = std::to_string(item.load());
        // Two in slot 3 before; one there and one more in slot 5 after.
        return acted ? "0:0#0:0#0:0#" + i + ":1#0:0#" + i + ":1" : "0:0#0:0#0:0#" + i + ":2";
    }
    // Level 7 on map 50 at 86:63; two free stat points and strength 15
    // before, the points spent on strength and 50 gold fewer after.
    std::string stats() const {
        std::vector<long> values(67, 0);  // the 87 fields less the 20 before the values
        values[kStatHp] = 150;
        values[kStatMaxHp] = 200;
        values[kStatGold] = acted ? kGoldAfter : kGoldBefore;
        values[kStatLevel] = 7;
        values[kStatRace] = 1;
        values[kStatStrength] = acted ? 17 : 15;
        values[kStatTileX] = 86;
        values[kStatTileY] = 63;
        values[kStatMapId] = 50;
        values[kStatStatPoints] = acted ? 0 : 2;
        values[kStatDirection] = 4;
        std::string text;
        for (int field = 0; field < 20; ++field) text += "0:";  // the fields before the values
        for (const long v : values) text += std::to_string(v) + ":";
        return text + "Night Owls:10:20:3";
    }
    // Nine empty worn slots, then attack, defence and range.
    std::string worn() const {
        std::string text;
        for (int slot = 0; slot < 9; ++slot) text += "0:0#";
        return text + (acted ? std::to_string(kAttackAfter) + ":8:9:" : "1:2:3:");
    }
    // The own showcase: empty before, the bag's item at 100 in slot 0 after.
    std::string showcase() const {
        std::string text = acted ? "OK:" + std::to_string(item.load()) + ":1#100:" : "OK:-1#0:";
        for (int slot = 1; slot < kTradeShowcaseSlots; ++slot) text += "-1#0:";
        return text;
    }

    std::string answer(const std::string& line) {
        const auto is = [&line](const char* code) { return line.rfind(code, 0) == 0; };
        if (!actionCode.empty() && is(actionCode.c_str())) {
            acted = true;
            if (is("RS")) hp = 100;  // risen
            return is("AS") ? "Ok:0" : "OK";
        }
        if (is("VR")) {
            // A dead player's poll says so (hit points 0); the figure shows his hit points.
            const std::string left = std::to_string(hp.load());
            return tavri::test::worldReplyText(hp > 0 ? "" : "04" + left, "P201:Hero:1001:86:63:" + left + ":100");
        }
        if (is("VB")) return bag();
        if (is("ST")) return stats();
        if (is("VG")) return acted ? pileAfter : kPile;
        if (is("VM")) return worn();
        if (is("VS")) return showcase();
        return "OK";
    }
};

// The running client as the action finds it.
struct ActionScene {
    KivaApplication& app;
    ActionServer& server;
    int item = 0;  // the usable catalog item in bag slot 3
};

// A left click at the middle of a window's zone, as the window's events bring it.
bool clickZone(KivaApplication& app, const char* window, const char* zone) {
    const std::optional<sf::FloatRect> r = findZoneRect(app.runtime, window, zone);
    if (!r) return false;
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {sf::Mouse::Left, static_cast<int>(r->left + r->width / 2.f),
                     static_cast<int>(r->top + r->height / 2.f)};
    KivaInputEvent input;
    if (translateSfmlEvent(e, input)) routeWindowEvent(app, input);
    e.type = sf::Event::MouseButtonReleased;
    if (translateSfmlEvent(e, input)) routeWindowEvent(app, input);
    return true;
}

// One row: the state a player would have, whether the action can run yet,
// the action as the client runs it, and the refreshes that follow it.
struct ActionRow {
    const char* name;
    const char* code;       // the action's own line; empty when it only asks anew
    const char* pileAfter;  // the pile after the action
    unsigned refreshes;     // ActionRefresh bits
    std::function<void(ActionScene&)> setup;
    std::function<bool(const ActionScene&)> ready;
    std::function<bool(ActionScene&)> run;
};

bool dispatch(ActionScene& s, const char* command) { return s.app.runtime.commandDispatcher(command); }

// The pile at the player's cell, opened as a right press on it opens it.
void openPileHere(ActionScene& s) { (void)openGroundAt(s.app.game, 86, 63); }
bool pileOpen(const ActionScene& s) {
    return s.app.world.openContainer.open && isWindowTypeOpen(s.app.runtime, KivaUiWindowType::ground_loot);
}

const std::vector<ActionRow>& actionRows() {
    static const std::vector<ActionRow> rows = {
        {"item_use", "UI", kPile, kBag | kStats | kShowcase,
         [](ActionScene& s) { (void)openOwnShowcase(s.app.game); },  // a seller keeps the showcase open
         [](const ActionScene& s) { return s.app.game.trade.ownWindowOpen; },
         [](ActionScene& s) {
             KivaItemActionContext context = itemActionContextOf(s.app.game);
             return useItem(context, 3);
         }},
        // Used from the bag with the windows a player keeps open then: the
        // bag, the stats and the worn items, each pressed open on the side panel.
        {"item_use_in_bag", "UI", kPile, kBag | kStats,
         [](ActionScene& s) {
             for (const char* button : {"btn_bag", "btn_stats", "btn_equip"})
                 (void)clickZone(s.app, "side_panel", button);
         },
         [](const ActionScene& s) {
             return isWindowOpen(s.app.runtime, "bag") && isWindowOpen(s.app.runtime, "stats") &&
                    isWindowOpen(s.app.runtime, "equip");
         },
         [](ActionScene& s) {
             KivaItemActionContext context = itemActionContextOf(s.app.game);
             return useItem(context, 3);
         }},
        // The pile gets the 50 gold beside its item.
        {"drop_gold", "DG", "0#5:3#1050", kBag | kStats | kGround,
         [](ActionScene& s) {
             openPileHere(s);
             s.app.dropGoldAmount = 50;
         },
         pileOpen, [](ActionScene& s) { return dispatch(s, "game:drop_gold"); }},
        {"rise", "RS", kPile, kBag | kStats, [](ActionScene& s) { s.server.hp = 0; },
         [](const ActionScene& s) { return isWindowTypeOpen(s.app.runtime, KivaUiWindowType::restore_player); },
         [](ActionScene& s) { return dispatch(s, "game:restore_player"); }},
        {"bench_make", "CI", kPile, kBag | kStats,
         [](ActionScene& s) {
             // One unit of slot 3 dragged onto the bag window's bench.
             setWindowVisible(s.app.runtime, "bag", true, false);
             s.app.routing.drag.bench[0] = {s.item, 3};
             s.app.playerItems.bag[3].Count = 1;
         },
         [](const ActionScene& s) { return isWindowOpen(s.app.runtime, "bag"); },
         [](ActionScene& s) { return dispatch(s, "game:item_creation_ok"); }},
        {"inventory_refresh", "", kPile, kBag | kWorn,
         [](ActionScene& s) { setWindowVisible(s.app.runtime, "bag", true, false); },
         [](const ActionScene& s) { return isWindowOpen(s.app.runtime, "bag"); },
         [](ActionScene& s) { return dispatch(s, "game:inventory_refresh"); }},
        {"view_on_man", "", kPile, kWorn, [](ActionScene& s) { setWindowVisible(s.app.runtime, "equip", true, false); },
         [](const ActionScene& s) { return isWindowOpen(s.app.runtime, "equip"); },
         [](ActionScene& s) { return dispatch(s, "view_on_man"); }},
        // The pile's item taken into the bag.
        {"container_to_bag", "GI", "0#", kBag | kGround, openPileHere, pileOpen,
         [](ActionScene& s) {
             // What a drag from the pile onto the bag runs.
             KivaItemActionContext context = itemActionContextOf(s.app.game);
             return getItemFromGround(context, 0);
         }},
        {"stat_points", "FP", kPile, kStats,
         [](ActionScene& s) {
             // Both free points on strength, as the stats window's plus does.
             setWindowVisible(s.app.runtime, "stats", true, false);
             KivaStatAllocation& allocation = s.app.game.statAllocation;
             (void)applyStatsClick(allocation, KivaStatsClick::selectRow, 0);
             (void)applyStatsClick(allocation, KivaStatsClick::increase, 0);
             (void)applyStatsClick(allocation, KivaStatsClick::increase, 0);
         },
         [](const ActionScene& s) {
             const KivaStatAllocation& allocation = s.app.game.statAllocation;
             return allocation.pending && allocation.freeStatPoints == 0 && isWindowOpen(s.app.runtime, "stats");
         },
         [](ActionScene& s) { return dispatch(s, "game:stats_apply_fp"); }},
        {"showcase_list", "AS", kPile, kShowcase,
         [](ActionScene& s) {
             // Slot 3 pressed in the open showcase, priced at 100.
             (void)openOwnShowcase(s.app.game);
             (void)beginShowcaseListing(s.app.game, 3);
             s.app.game.trade.listPrice = 100;
         },
         [](const ActionScene& s) { return s.app.game.trade.listWindowOpen; },
         [](ActionScene& s) { return dispatch(s, "game:trade_list_confirm"); }},
    };
    return rows;
}

const struct {
    ActionRefresh refresh;
    const char* name;
} kRefreshNames[] = {
    {kBag, "bag"}, {kStats, "stats"}, {kGround, "pile"}, {kWorn, "worn items"}, {kShowcase, "showcase"}};

// The refreshes that show the server's state after the action, as
// ActionRefresh bits; `pileBefore` is the open pile's fingerprint when the
// action ran.
unsigned refreshesShown(const KivaApplication& app, int item, std::uint64_t pileBefore) {
    unsigned shown = 0;
    if (app.playerItems.bag[5].StdIdx == item) shown |= kBag;
    if (app.world.stats && app.world.stats->values[kStatGold] == ActionServer::kGoldAfter) shown |= kStats;
    if (containerFingerprint(app.world.openContainer) != pileBefore) shown |= kGround;
    if (app.itemCounters[0] == ActionServer::kAttackAfter) shown |= kWorn;
    if (!app.game.trade.ownSlots[0].itemText.empty()) shown |= kShowcase;
    return shown;
}

// The refreshes of `refreshes` not among `shown`, named.
std::string refreshesMissing(unsigned refreshes, unsigned shown) {
    std::string missing;
    for (const auto& r : kRefreshNames)
        if ((refreshes & r.refresh) && !(shown & r.refresh))
            missing += (missing.empty() ? "" : ", ") + std::string(r.name);
    return missing;
}

// Window images drawn again and not yet read back: the frames after a reply
// are timed until the last read-back is done.
bool imagesWaiting(const KivaApplication& app) {
    return std::any_of(app.runtime.surfaceCache.begin(), app.runtime.surfaceCache.end(),
                       [](const auto& entry) { return entry.second && entry.second->analysisPending; });
}

// Every frame presented after an action until the last read-back of the
// window images its replies redrew, each timed display to display (the
// frame loop's pacing wait included), against the pacing the loop had set.
// A frame counts as over the pacing when it takes more than a tenth longer
// than the pacing's interval (18.3 ms at 60 frames a second): the pacing
// wait itself ends up to a millisecond late on a busy machine.
constexpr double kPacingTolerance = 1.1;

struct PresentedFrames {
    std::vector<double> ms;
    int overPacing = 0, overTwice = 0;
    double pacingMs = 0.0;

    void add(double frameMs, unsigned frameLimit) {
        const double pacing = 1000.0 / std::max(1u, frameLimit);
        pacingMs = std::max(pacingMs, pacing);
        ms.push_back(frameMs);
        if (frameMs > pacing * kPacingTolerance) ++overPacing;
        if (frameMs > 2.0 * pacing) ++overTwice;
    }
    // The smallest frame time that `share` of the frames do not exceed.
    double percentile(double share) const {
        if (ms.empty()) return 0.0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    // Counters over all uses of the run: frames timed, frames over the
    // pacing and over twice it (a display missed), and percentiles.
    void report(benchmark::State& state) const {
        state.counters["pacing_ms"] = pacingMs;
        state.counters["frames_after"] = static_cast<double>(ms.size());
        state.counters["over_pacing_frames"] = overPacing;
        state.counters["over_twice_pacing_frames"] = overTwice;
        state.counters["p50_after_ms"] = percentile(0.5);
        state.counters["p90_after_ms"] = percentile(0.9);
        state.counters["p99_after_ms"] = percentile(0.99);
    }
    // The still screen's frames just before the action, at the same load:
    // what the machine alone puts over the pacing.
    void reportBefore(benchmark::State& state) const {
        state.counters["over_pacing_before_frames"] = overPacing;
        state.counters["p90_before_ms"] = percentile(0.9);
    }
};

// The last frames before an action, from a few frames after the setup (the
// windows it opened drawn), kept to compare the frames after it with.
constexpr std::size_t kFramesBefore = 60;
struct FramesBefore {
    std::vector<std::pair<double, unsigned>> last;  // milliseconds, frame limit
    void add(double frameMs, unsigned frameLimit) {
        if (last.size() == kFramesBefore) last.erase(last.begin());
        last.emplace_back(frameMs, frameLimit);
    }
    void addTo(PresentedFrames& frames) const {
        for (const auto& [ms, limit] : last) frames.add(ms, limit);
    }
};

// Which window images a frame drew and which it read back, from the
// images' draw counts and waiting marks since the frame before; the first
// step only takes them as they are.
struct ImageWatch {
    std::unordered_map<std::string, std::pair<std::uint64_t, bool>> seen;
    bool begun = false;
    int drawn = 0;  // images drawn since the first step

    std::string step(const KivaApplication& app) {
        std::string drew, read;
        for (const auto& [key, entry] : app.runtime.surfaceCache) {
            if (!entry) continue;
            const auto before = seen.find(key);
            const std::uint64_t renders = before == seen.end() ? 0 : before->second.first;
            if (begun && entry->renderCount > renders) {
                drew += (drew.empty() ? "" : ",") + key;
                drawn += static_cast<int>(entry->renderCount - renders);
            }
            if (before != seen.end() && before->second.second && !entry->analysisPending)
                read += (read.empty() ? "" : ",") + key;
            seen[key] = {entry->renderCount, entry->analysisPending};
        }
        begun = true;
        std::string marks;
        if (!drew.empty()) marks += " drew=" + drew;
        if (!read.empty()) marks += " read_back=" + read;
        return marks;
    }
};

// With TAVRI_BENCH_FRAME_TIMES naming a file, each timed frame is appended
// to it as one line: benchmark, use (counted over the process), frame (1:
// the action's or click's own), milliseconds, the pacing's interval, and
// what the frame did.
struct FrameTimesFile {
    std::ofstream out;
    FrameTimesFile() {
        if (const char* path = std::getenv("TAVRI_BENCH_FRAME_TIMES")) out.open(path, std::ios::app);
    }
    static int nextUse() {
        static int uses = 0;
        return ++uses;
    }
    void write(const std::string& benchmarkName, int use, int frame, double frameMs, unsigned frameLimit,
               const std::string& marks) {
        if (!out.is_open()) return;
        out << benchmarkName << ' ' << use << ' ' << frame << ' ' << frameMs << ' ' << 1000.0 / std::max(1u, frameLimit)
            << marks << '\n';
    }
};

// The first usable catalog item that is used from the bag, not aimed at the map.
int usableCatalogItem(const KivaApplication& app) {
    for (const KivaItemCatalogEntry& e : app.itemCatalog->entries)
        if (itemCatalogEntryExists(e) && e.index > 0 && e.fields[kItemUse] != 0 && e.fields[kItemUseOnMap] == 0)
            return e.index;
    return 0;
}

void BM_GameScreenOnlineAction(benchmark::State& state, const ActionRow* row) {
    const FreshDemoRoot root("tavri_app_bench_action_root", true);
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    ActionServer server;
    server.actionCode = row->code;
    server.pileAfter = row->pileAfter;
    tavri::test::WirePeer peer;
    // When the last request's answer leaves the server: the session carries
    // one exchange at a time, so an action asked before then waits for it.
    using Steady = std::chrono::steady_clock;
    std::atomic<Steady::rep> answerDue{0};
    peer.setHandler([&server, &answerDue](const std::string& line, tavri::test::PeerReply& out) {
        answerDue = (Steady::now() + std::chrono::milliseconds(kServerDelayMs)).time_since_epoch().count();
        out = tavri::test::PeerReply::ofText(server.answer(line) + "\r\n", kServerDelayMs);
        return true;
    });
    const std::string named = std::string(row->name) + ": ";
    const std::string benchmarkName = "BM_GameScreenOnlineAction/" + std::string(row->name);
    double actionMs = 0.0, longestAfterMs = 0.0, refreshedMs = 0.0, inFlightMs = 0.0, statsReplyMs = 0.0,
           bagReplyMs = 0.0;
    PresentedFrames presented, quiet;
    FrameTimesFile frameTimes;
    int imagesDrawn = 0;
    for (auto _ : state) {
        server.acted = false;
        server.hp = 100;
        server.item = 0;
        std::string failure;
        int actionFrame = -1, shownFrame = -1;
        bool shown = false;
        double action = 0.0, worstAfter = 0.0, toRefresh = 0.0, inFlight = 0.0, statsReply = 0.0, bagReply = 0.0;
        unsigned shownBefore = 0;
        std::uint64_t pileBefore = 0;
        sf::Clock sinceAction;
        std::optional<ActionScene> scene;
        ImageWatch images;
        FramesBefore before;
        const int use = FrameTimesFile::nextUse();
        const auto enter = [&peer](KivaApplication& a) { return enterOnlineAsHero(a, peer); };
        const bool ran =
            runClientInGame(state, enter, kActionFrameLimit, [&](KivaApplication& a, int frame, double frameMs) {
                const auto stop = [&](std::string why) {
                    failure = std::move(why);
                    a.window->close();
                };
                if (actionFrame < 0 && frame > kSetupAt + 2) before.add(frameMs, a.frameRateLimit);
                if (frame == kSetupAt) {
                    // The bag a player brings: two of a usable item in slot 3, slot 5 free.
                    scene.emplace(ActionScene{a, server, usableCatalogItem(a)});
                    server.item = scene->item;
                    a.playerItems.bag[3] = KivaItemInstance{};
                    a.playerItems.bag[3].StdIdx = scene->item;
                    a.playerItems.bag[3].Count = 2;
                    a.playerItems.bag[5] = KivaItemInstance{};
                    if (scene->item <= 0) return stop("no usable item in the catalog");
                    row->setup(*scene);
                    return;
                }
                if (!scene) return;
                if (actionFrame < 0) {
                    if (frame < kActionAt) return;
                    // On a settled screen: the images the setup drew are read back.
                    if (!row->ready(*scene) || imagesWaiting(a)) {
                        if (frame > kActionAt + kReadyFrames) stop("the state the action needs did not come");
                        return;
                    }
                    pileBefore = containerFingerprint(a.world.openContainer);
                    (void)images.step(a);
                    before.addTo(quiet);
                    // An action that only asks anew finds the server's state changed already.
                    if (server.actionCode.empty()) server.acted = true;
                    sinceAction.restart();
                    // The part of the action's frame spent behind a background
                    // request (the world poll, a refresh) still on the wire.
                    const Steady::duration due{answerDue.load() - Steady::now().time_since_epoch().count()};
                    inFlight = std::max(0.0, std::chrono::duration<double, std::milli>(due).count());
                    if (!row->run(*scene)) return stop("the action did not run");
                    actionFrame = frame;
                    return;
                }
                std::string marks = images.step(a);
                if (frame == actionFrame + 1) {
                    action = frameMs;
                    marks += " action";
                } else {
                    // The action's own frame waits for its answer by design.
                    worstAfter = std::max(worstAfter, frameMs);
                    presented.add(frameMs, a.frameRateLimit);
                }
                const auto logFrame = [&] {
                    frameTimes.write(benchmarkName, use, frame - actionFrame, frameMs, a.frameRateLimit, marks);
                };
                if (shown) {
                    logFrame();
                    // Until the redrawn images are read back.
                    if (!imagesWaiting(a)) return a.window->close();
                    if (frame > shownFrame + kSettleFrames) stop("the window images were not read back");
                    return;
                }
                // The frames that showed the stats' and the bag's replies first.
                const unsigned showing = refreshesShown(a, scene->item, pileBefore) & row->refreshes;
                if (showing & ~shownBefore & kStats) {
                    statsReply = frameMs;
                    marks += " stats_reply";
                }
                if (showing & ~shownBefore & kBag) {
                    bagReply = frameMs;
                    marks += " bag_reply";
                }
                if (showing & ~shownBefore & ~(kStats | kBag)) marks += " other_reply";
                shownBefore = showing;
                logFrame();
                const std::string missing = refreshesMissing(row->refreshes, showing);
                if (missing.empty()) {
                    shown = true;
                    shownFrame = frame;
                    toRefresh = sinceAction.getElapsedTime().asMicroseconds() / 1000.0;
                } else if (frame > actionFrame + kRefreshFrames) {
                    stop("no refreshed " + missing + " within " + std::to_string(kRefreshFrames) +
                         " frames of the action");
                }
            });
        if (!ran) break;
        if (!shown || !failure.empty()) {
            if (failure.empty()) failure = "the client left the game before the action's refreshes showed";
            state.SkipWithError((named + failure).c_str());
            break;
        }
        actionMs = std::max(actionMs, action);
        longestAfterMs = std::max(longestAfterMs, worstAfter);
        refreshedMs = std::max(refreshedMs, toRefresh);
        inFlightMs = std::max(inFlightMs, inFlight);
        statsReplyMs = std::max(statsReplyMs, statsReply);
        bagReplyMs = std::max(bagReplyMs, bagReply);
        imagesDrawn += images.drawn;
    }
    state.counters["action_frame_ms"] = actionMs;
    state.counters["behind_in_flight_ms"] = inFlightMs;
    state.counters["longest_after_ms"] = longestAfterMs;
    state.counters["refreshed_after_ms"] = refreshedMs;
    if (row->refreshes & kStats) state.counters["stats_reply_frame_ms"] = statsReplyMs;
    if (row->refreshes & kBag) state.counters["bag_reply_frame_ms"] = bagReplyMs;
    state.counters["images_drawn"] = imagesDrawn;
    presented.report(state);
    quiet.reportBefore(state);
}

// One benchmark an action: BM_GameScreenOnlineAction/<row>.
[[maybe_unused]] const bool kActionRowsRegistered = [] {
    for (const ActionRow& row : actionRows())
        benchmark::RegisterBenchmark(("BM_GameScreenOnlineAction/" + std::string(row.name)).c_str(),
                                     BM_GameScreenOnlineAction, &row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(2);
    return true;
}();

// The bag window opened for the first time in a session, by its button on
// the side panel, against the loopback server 200 ms away: the frame that
// draws the window first (its request goes out after it), the longest frame
// after it until the window images the reply redrew are read back, the
// frame that shows the reply, and every frame from the click until that
// last read-back against the pacing (PresentedFrames).
void BM_GameScreenOnlineBagOpen(benchmark::State& state) {
    const FreshDemoRoot root("tavri_app_bench_bag_open_root", true);
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    ActionServer server;
    tavri::test::WirePeer peer;
    peer.setHandler([&server](const std::string& line, tavri::test::PeerReply& out) {
        out = tavri::test::PeerReply::ofText(server.answer(line) + "\r\n", kServerDelayMs);
        return true;
    });
    double firstOpenMs = 0.0, longestAfterMs = 0.0, replyMs = 0.0;
    PresentedFrames presented, quiet;
    FrameTimesFile frameTimes;
    int imagesDrawn = 0;
    for (auto _ : state) {
        std::string failure;
        int clickFrame = -1, shownFrame = -1;
        bool shown = false;
        double firstOpen = 0.0, worstAfter = 0.0, reply = 0.0;
        ImageWatch images;
        FramesBefore before;
        const int use = FrameTimesFile::nextUse();
        const auto enter = [&peer](KivaApplication& a) { return enterOnlineAsHero(a, peer); };
        const bool ran =
            runClientInGame(state, enter, kActionFrameLimit, [&](KivaApplication& a, int frame, double frameMs) {
                const auto stop = [&](std::string why) {
                    failure = std::move(why);
                    a.window->close();
                };
                if (clickFrame < 0 && frame > kSetupAt + 2) before.add(frameMs, a.frameRateLimit);
                if (frame == kSetupAt) {
                    server.item = usableCatalogItem(a);
                    if (server.item <= 0) stop("no usable item in the catalog");
                    return;
                }
                if (clickFrame < 0) {
                    if (frame < kActionAt) return;
                    if (isWindowOpen(a.runtime, "bag")) return stop("the bag window was open before its button");
                    if (imagesWaiting(a)) {
                        if (frame > kActionAt + kReadyFrames) stop("the window images were not read back");
                        return;
                    }
                    (void)images.step(a);
                    before.addTo(quiet);
                    if (!clickZone(a, "side_panel", "btn_bag")) return stop("no bag button on the side panel");
                    if (!isWindowOpen(a.runtime, "bag")) return stop("the bag button did not open the bag");
                    clickFrame = frame;
                    return;
                }
                // Every frame from the click on, the window's first one too.
                presented.add(frameMs, a.frameRateLimit);
                std::string marks = images.step(a);
                const auto logFrame = [&] {
                    frameTimes.write("BM_GameScreenOnlineBagOpen", use, frame - clickFrame, frameMs, a.frameRateLimit,
                                     marks);
                };
                if (frame == clickFrame + 1) {
                    firstOpen = frameMs;
                    marks += " first_open";
                    logFrame();
                    return;
                }
                if (shown) {
                    logFrame();
                    // Until the redrawn images are read back.
                    worstAfter = std::max(worstAfter, frameMs);
                    if (!imagesWaiting(a)) return a.window->close();
                    if (frame > shownFrame + kSettleFrames) stop("the window images were not read back");
                    return;
                }
                if (a.playerItems.bag[3].StdIdx == server.item) {
                    shown = true;
                    shownFrame = frame;
                    reply = frameMs;
                    marks += " bag_reply";
                    logFrame();
                    return;
                }
                logFrame();
                worstAfter = std::max(worstAfter, frameMs);
                if (frame > clickFrame + kRefreshFrames) stop("the bag's reply did not show");
            });
        if (!ran) break;
        if (!shown || !failure.empty()) {
            state.SkipWithError(failure.empty() ? "the client left the game before the bag showed" : failure.c_str());
            break;
        }
        firstOpenMs = std::max(firstOpenMs, firstOpen);
        longestAfterMs = std::max(longestAfterMs, worstAfter);
        replyMs = std::max(replyMs, reply);
        imagesDrawn += images.drawn;
    }
    state.counters["first_open_frame_ms"] = firstOpenMs;
    state.counters["longest_after_ms"] = longestAfterMs;
    state.counters["bag_reply_frame_ms"] = replyMs;
    state.counters["images_drawn"] = imagesDrawn;
    presented.report(state);
    quiet.reportBefore(state);
}
BENCHMARK(BM_GameScreenOnlineBagOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Start-up from nothing to the title screen's first frame.
void BM_StartupToTitle(benchmark::State& state) {
    const FreshDemoRoot root("tavri_app_bench_startup_root");
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    const bench::CpuMark cpu;
    for (auto _ : state) {
        std::unique_ptr<KivaApplication> owned = startedFresh();
        if (!owned) {
            state.SkipWithError("client did not start");
            break;
        }
        KivaApplication& app = *owned;
        KivaAppRunOptions once;
        once.closeAfterFrames = 1;
        runFrameLoop(app, once);
        closeUntimed(state, owned);
    }
    bench::reportCpu(state, cpu);
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// What an idle screen used, summed over the runs: cores (process CPU over
// wall time), the main thread's share, passes of the loop and frames drawn
// per second.
struct IdleUse {
    double cores = 0.0, mainCores = 0.0, passes = 0.0, frames = 0.0;
    void add(const bench::CpuMark& mark, const sf::Clock& wall, int passCount, double frameCount) {
        const double elapsed = std::max(1e-6, static_cast<double>(wall.getElapsedTime().asSeconds()));
        cores += (bench::processCpuSeconds() - mark.process) / elapsed;
        mainCores += (bench::threadCpuSeconds() - mark.thread) / elapsed;
        passes += passCount / elapsed;
        frames += frameCount / elapsed;
    }
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        state.counters["cores"] = cores / n;
        state.counters["main_cores"] = mainCores / n;
        state.counters["passes_per_s"] = passes / n;
        state.counters["frames_per_s"] = frames / n;
    }
};

// The title screen left alone from start-up for a while of wall time
// (argument 1, seconds): cores used (process CPU over wall time), the main
// thread's share, passes of the loop and frames drawn per second. Argument
// 0: 0, a hook asks for every frame, as the loop drew before; 1, the loop
// as it runs.
void BM_IdleTitleScreen(benchmark::State& state) {
    const bool everyPass = state.range(0) == 0;
    const float seconds = static_cast<float>(state.range(1));
    const FreshDemoRoot root("tavri_app_bench_idle_root");
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    IdleUse use;
    for (auto _ : state) {
        std::unique_ptr<KivaApplication> owned = startedFresh();
        if (!owned) {
            state.SkipWithError("client did not start");
            break;
        }
        KivaApplication& app = *owned;
        const bench::CpuMark mark;
        sf::Clock wall;
        int pass = 0;
        KivaAppRunOptions idle;  // the first frames show the title; then nothing changes
        idle.onFrameAsksNoFrame = !everyPass;
        idle.onFrame = [&](KivaApplication& a) {
            ++pass;
            if (wall.getElapsedTime().asSeconds() >= seconds) a.window->close();
        };
        const std::uint64_t drawnBefore = app.redraw.drawn;
        runFrameLoop(app, idle);
        use.add(mark, wall, pass, static_cast<double>(everyPass ? pass : app.redraw.drawn - drawnBefore));
        closeUntimed(state, owned);
    }
    use.report(state);
}
BENCHMARK(BM_IdleTitleScreen)
    ->Args({0, 2})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The interface editor opened from the title and left alone: after two
// seconds for the opening, its cores and frames over a while of wall time
// (argument 1, seconds), to set beside the idle title screen's of the same
// run. Argument 0: 0, a hook asks for every frame, as the editor drew
// before it rested (a drawn frame's cost with no rest between frames); 1,
// the loop as it runs.
void BM_IdleInterfaceEditor(benchmark::State& state) {
    const bool everyPass = state.range(0) == 0;
    const float seconds = static_cast<float>(state.range(1));
    const FreshDemoRoot root("tavri_app_bench_idle_editor_root");
    if (!root.ready) {
        state.SkipWithError("demo root not written");
        return;
    }
    IdleUse use;
    for (auto _ : state) {
        std::unique_ptr<KivaApplication> owned = startedFresh();
        if (!owned) {
            state.SkipWithError("client did not start");
            break;
        }
        KivaApplication& app = *owned;
        std::optional<bench::CpuMark> mark;
        sf::Clock opened, wall;
        int pass = 0, idlePasses = 0;
        std::uint64_t skippedAtMark = 0;
        KivaAppRunOptions idle;
        idle.onFrameAsksNoFrame = !everyPass;
        idle.onFrame = [&](KivaApplication& a) {
            ++pass;
            if (!a.interfaceEditorOpen) {
                if (a.mapImagesReady) {
                    enterInterfaceEditorOffline(a);
                    opened.restart();
                } else if (pass > 20000) {
                    a.window->close();
                }
                return;
            }
            if (!mark) {
                if (opened.getElapsedTime().asSeconds() < 2.f) return;
                mark.emplace();
                wall.restart();
                skippedAtMark = a.redraw.skipped;
                return;
            }
            ++idlePasses;
            if (wall.getElapsedTime().asSeconds() >= seconds) a.window->close();
        };
        runFrameLoop(app, idle);
        if (!mark) {
            state.SkipWithError("the editor did not open");
            break;
        }
        use.add(*mark, wall, idlePasses,
                static_cast<double>(idlePasses - static_cast<int>(app.redraw.skipped - skippedAtMark)));
        closeUntimed(state, owned);
    }
    use.report(state);
}
BENCHMARK(BM_IdleInterfaceEditor)
    ->Args({0, 2})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
