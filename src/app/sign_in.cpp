// Sign-in, entering the game, reconnecting and leaving. The account call and
// the logins run in the background; the frame loop only ever polls them.
#include "app/sign_in.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "base/text_util.hpp"
#include "app/game_screen_draw.hpp"
#include "app/routing_support.hpp"
#include "app/world_replies.hpp"
#include "net/failure_text.hpp"
#include "net/last_account.hpp"
#include "net/wire_reply.hpp"
#include "net/world_requests.hpp"
#include "platform/code_pages.hpp"
#include "world/character_items.hpp"
#include "world/figures.hpp"
#include "base/logical_screen.hpp"
#include "game/commands/game_screen.hpp"
#include "game/macros/install_macros.hpp"
#include "app/title_choices.hpp"
#include "app/title_tools.hpp"
#include "app/window_modes.hpp"
#include "net/client_command.hpp"
#include "net/local_walk_requests.hpp"
#include "net/world_refresh.hpp"
#include "render/layer_cache.hpp"
#include "render/status_feed.hpp"
#include "render/playfield_services.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>

namespace {

constexpr int kVisibleHalfX = 20;
constexpr int kVisibleHalfY = 12;
constexpr unsigned kReconnectConnectTimeoutMs = 5000;
// A prompt server answers the request under way within this, and the quit
// ("Акк" or the window's close) asks it to let the character go at once; a
// slower one is waited for with the frames going on.
constexpr int kPromptReplyMs = 200;

void stopWorkers(KivaConnection& connection) {
    stopRefreshWorker(connection.refresher);
    stopVrPollWorker(connection.vrPoller);
    stopMoveWorker(connection.mover);
}

// Before the quit request, once no request is on the wire: what the refresh
// sender was asked, a reconnect's entry among it, waits for the sender's
// start on the same connection, as the server may refuse the quit; an
// answer the world poller or the movement sender holds stays to be taken.
void stopWorkersForQuit(KivaConnection& connection) {
    pauseRefreshWorker(connection.refresher, 0);
    pauseVrPollWorker(connection.vrPoller);
    pauseMoveWorker(connection.mover);
}

// Asks the workers to take no further request, and gives one on the wire
// `graceMs` to be answered; true while one still runs.
bool askWorkersToStop(KivaConnection& connection, int graceMs = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (;;) {
        const bool refresh = askSessionWorkerToStop(connection.refresher);
        const bool poll = askSessionWorkerToStop(connection.vrPoller);
        const bool move = askSessionWorkerToStop(connection.mover);
        if (!(refresh || poll || move)) return false;
        if (std::chrono::steady_clock::now() >= end) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void startWorkers(KivaConnection& connection) {
    if (connection.session) connection.session->markFrontThread();
    startVrPollWorker(connection.vrPoller, connection.session.get());
    startMoveWorker(connection.mover, connection.session.get());
    startRefreshWorker(connection.refresher, connection.session.get());
}

void resetWalkAt(KivaApplication& app, int x, int y) {
    clampTileToMap(app.world.map.get(), x, y);
    KivaLocalWalkState& w = app.world.walk;
    w.tileX = w.serverTileX = w.walkFromX = w.walkToX = x;
    w.tileY = w.serverTileY = w.walkFromY = w.walkToY = y;
    w.drawX = static_cast<float>(x) + 0.5f;
    w.drawY = static_cast<float>(y) + 0.5f;
    w.moving = false;
    w.slide = 0.f;
    app.routing.holdWalk = false;
    app.routing.mouseFollow = false;
    app.world.walkedLastFrame = false;
    resetViewState(app.world.camera, x, y, kVisibleHalfX, kVisibleHalfY);
}

// Puts map `mapId` in the world in place of the loaded one; a map that fails
// to load keeps the loaded one.
bool replaceWorldMap(KivaApplication& app, int mapId) {
    auto map = std::make_unique<KivaMap>();
    if (!loadMap(app.dataRoot, mapId, *map)) return false;
    applyDarkMapRule(app.ambience, *map);
    app.world.map = std::move(map);
    app.world.walk.mapId = mapId;
    invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
    return true;
}

}  // namespace

void startOfflineWorld(KivaApplication& app) {
    app.world.loginFields = KivaLoginFields{};
    endConnectionWorld(app);
    if (app.itemCatalog) app.playerItems = offlineCharacterItems(*app.itemCatalog);
    const int loadedMap = app.world.walk.mapId;
    app.world.walk = KivaLocalWalkState{};
    app.world.walk.mapId = loadedMap;
    app.ambience = KivaAmbienceState{};
    if ((loadedMap != kStartingMapId || !app.world.map) && !replaceWorldMap(app, kStartingMapId))
        writeStartupLog("[startup] WARN starting map not reloaded; the offline game stays on map " +
                        std::to_string(loadedMap));
    if (app.world.map) applyDarkMapRule(app.ambience, *app.world.map);
}

namespace {

void stopWorkersAndResetWalk(KivaApplication& app) {
    stopWorkers(app.connection);
    resetWalkAt(app, app.world.walk.serverTileX, app.world.walk.serverTileY);
}

// Tells a login attempt to stop: its socket is shut down so a blocked
// connect or receive returns; its thread is kept to be joined at the end.
void retireAttempt(std::shared_ptr<KivaLoginAttempt>& attempt, std::thread& thread,
                   std::vector<std::pair<std::shared_ptr<KivaLoginAttempt>, std::thread>>& retired) {
    if (attempt) {
        attempt->aborted = true;
        attempt->session.abortIo();
    }
    if (thread.joinable()) retired.emplace_back(attempt, std::move(thread));
    attempt.reset();
}

// The attempt may store its socket just after an abort looked at it, so the
// shutdown is repeated until the attempt has finished.
void joinRetired(std::vector<std::pair<std::shared_ptr<KivaLoginAttempt>, std::thread>>& retired) {
    for (auto& [attempt, thread] : retired) {
        while (attempt && !attempt->ready.load()) {
            attempt->session.abortIo();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (thread.joinable()) thread.join();
    }
    retired.clear();
}

void closeSession(KivaConnection& connection) {
    connection.quitWaiting = false;  // a quit waiting on this connection ends with it
    stopWorkers(connection);
    if (connection.session) connection.session->closeConnection();
    connection.session.reset();
}

// A login's session: one still there ends first, its workers with it, so no
// worker is left on a session that is gone.
void takeLoginSession(KivaConnection& connection, KivaGameSession&& session) {
    if (connection.session) closeSession(connection);
    connection.session = std::make_unique<KivaGameSession>(std::move(session));
}

void abortReconnect(KivaConnection& connection);

// However a reconnect ends, an attempt still running ends with it (its
// result is never taken), its progress line goes, and the next loss counts
// its attempts from the first again.
void endReconnect(KivaApplication& app) {
    abortReconnect(app.connection);
    KivaReconnectJob& r = app.connection.reconnect;
    r.reconnecting = false;
    r.attemptNumber = 0;
    r.failedAttempts = 0;
    clearStatusFeedStickyLine(app.statusFeed);
}

void teardownGameSession(KivaApplication& app) {
    // The reconnect first: an attempt that outlived its game would log in
    // beside the next one.
    endReconnect(app);
    if (app.inGame) leaveAutoActions(app.game, app.dataRoot, app.signIn.characterName);
    leaveGameScreen(app.game, app.dataRoot, app.inGame, app.signIn.characterName);
    closeSession(app.connection);
    app.inGame = false;
    app.connection.reconnect.shownPlayer = KivaVrEntity{};
    app.connection.combatQuitOpen = false;
    endConnectionWorld(app);
    closePopupWindows(app.runtime);
}

bool returnToAccountScreen(KivaApplication& app) {
    // Only a character of the account's list is remembered; the offline one is none.
    if (findCharacterIndex(app.signIn.characters, app.signIn.characterName) >= 0)
        saveLastCharacter(app.dataRoot, app.signIn.accountName, app.signIn.characterName);
    // The window takes its mode while the game is still there: the spell
    // panels follow the new screen as a frame would, so what they keep for
    // the next entry is made for the size the window has from now on.
    if (app.window) {
        applyWindowMode(*app.window, app.runtime, app.windowModes, true, &app.transients);
        if (app.inGame) placeGameHud(app.game, app.dataRoot, getLogicalSize(), roundedGameArea(app.runtime));
    }
    teardownGameSession(app);
    if (app.signIn.characters.empty()) {
        app.screen = 0;
        app.signIn.selectedRow = 0;
    } else {
        app.screen = 1;
        restoreLastCharacterSelection(app);
    }
    writeStartupLog("[startup] back to account screen");
    return true;
}

void onConnectionGivenUp(KivaApplication& app) {
    app.signIn.errorText = tr("game.msg.connection_lost", "Потеряна связь с сервером.");
    returnToAccountScreen(app);
}

void abortReconnect(KivaConnection& connection) {
    KivaReconnectJob& job = connection.reconnect;
    retireAttempt(job.attempt, job.thread, job.retired);
}

bool reconnectThreadRunning(const KivaConnection& connection) {
    const auto& a = connection.reconnect.attempt;
    return a && !a->ready.load();
}

// The body of a background login: its own record, its own copies.
void runLoginAttempt(std::shared_ptr<KivaLoginAttempt> attempt, KivaAccountCharacter character, std::string password,
                     unsigned connectTimeoutMs, int delayMs, const std::atomic<bool>* leaving) {
    KivaLoginFetchResult result;
    for (int waited = 0; waited < delayMs && !attempt->aborted; waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (attempt->aborted || (leaving && leaving->load())) {
        result.error = "aborted";
    } else {
        result.error = attempt->session.connectAndLogin(character.host, character.port, character.name, password,
                                                        result.fields, connectTimeoutMs);
        if (attempt->aborted || (leaving && leaving->load())) {
            attempt->session.closeConnection();
            result.error = "aborted";
        } else {
            result.session = std::move(attempt->session);
        }
    }
    {
        std::lock_guard<std::mutex> lock(attempt->mutex);
        attempt->result = std::move(result);
    }
    attempt->ready = true;
}

void startReconnectThread(KivaApplication& app, int delayMs) {
    abortReconnect(app.connection);
    app.connection.leaving = false;
    auto attempt = std::make_shared<KivaLoginAttempt>();
    app.connection.reconnect.attempt = attempt;
    app.connection.reconnect.thread =
        std::thread(runLoginAttempt, attempt, app.signIn.selectedCharacter, app.signIn.password,
                    kReconnectConnectTimeoutMs, delayMs, &app.connection.leaving);
}

void showReconnectProgress(KivaApplication& app) {
    std::string line =
        formatNumbers("game.msg.reconnecting", "Переподключение к серверу... (%d/%d)",
                      {std::max(1, app.connection.reconnect.attemptNumber), getOnlineReconnectMax()}, 255);
    setStatusFeedStickyLine(app.statusFeed, line);
    pushAppNotice(app, std::move(line));
}

bool canReconnect(const KivaSignInState& signIn) {
    return getOnlineReconnectMax() > 0 && !signIn.selectedCharacter.name.empty() && !signIn.password.empty();
}

// The stats of the entry: the local view, a corrected tile, a corrected map.
void applyEntryStats(KivaApplication& app, const KivaPlayerStats& stats) {
    app.world.stats = stats;
    takeEntryStats(app.game, stats);
    copyPlayerStatsToLocalView(app.world.walk, stats);
    const auto mapId = static_cast<std::int32_t>(stats.values[kStatMapId]);
    if (mapId > 0 && mapId != app.world.walk.mapId) (void)replaceWorldMap(app, mapId);
    // The tile after the map, so that it is kept on the map it names.
    const auto tileX = static_cast<std::int32_t>(std::clamp<std::int64_t>(stats.values[kStatTileX], -1, INT32_MAX));
    const auto tileY = static_cast<std::int32_t>(std::clamp<std::int64_t>(stats.values[kStatTileY], -1, INT32_MAX));
    if (tileX > 0 || tileY > 0) {
        resetWalkAt(app, tileX, tileY);
        snapLocalPlayerToTile(app.world.walk);
    }
    takeGuildFromStats(app, stats);
}

// Up to four world requests in a row; the first that shows the local player
// puts it on the server's tile. True when one did.
bool takeFirstWorldSnapshot(KivaApplication& app) {
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        KivaWorldApplyContext context = buildWorldApplyContext(app);
        app.world.localRecord.valid = false;
        (void)requestWorldRefreshSync(*app.connection.session, app.world.snapshot, context.motion, localEntityId(app),
                                      app.signIn.characterName, app.world.walk.tileX, app.world.walk.tileY,
                                      &app.world.localRecord, context.events ? &context.events : nullptr);
        if (!app.world.localRecord.valid) continue;
        acceptMoveResultTile(app.world.walk, app.world.localRecord, app.world.map.get());
        setLocalTileToServerTile(app.world.walk);
        snapLocalPlayerToTile(app.world.walk);
        return true;
    }
    return false;
}

// The call runs on a thread of its own that shares only the future's state
// and the cancel record, so leaving never has to wait for a stalled service:
// the socket is shut down and the thread finishes on its own.
void startAccountJob(KivaSignInState& signIn) {
    KivaAccountService service = configuredAccountService();
    service.port = signIn.accountServicePort;
    service.timeoutMs = signIn.accountCallTimeoutMs;
    auto cancel = std::make_shared<HttpCancel>();
    std::promise<KivaHttpFetchResult> promise;
    signIn.accountJob = promise.get_future();
    signIn.accountCancel = cancel;
    std::thread([promise = std::move(promise), cancel, service = std::move(service), account = signIn.accountName,
                 pass = signIn.password]() mutable {
        KivaHttpFetchResult result;
        result.error = fetchAccountCharacters(account, pass, true, result.characters, service, cancel.get());
        promise.set_value(std::move(result));
    }).detach();
}

// At the way out: cut the call short and give its thread a moment to end
// (longer only while it still looks up or connects to the host).
void cancelAccountJob(KivaSignInState& signIn) {
    constexpr auto kGrace = std::chrono::milliseconds(250);
    if (signIn.accountCancel) signIn.accountCancel->cancel();
    if (signIn.accountJob.valid()) (void)signIn.accountJob.wait_for(kGrace);
    signIn.accountJob = {};
    signIn.accountCancel.reset();
}

void hideCombatQuitWindow(KivaApplication& app) {
    app.connection.combatQuitOpen = false;
    for (const KivaUiWindowDefinition& window : app.runtime.profile.windows)
        if (window.type == KivaUiWindowType::combat_quit)
            setWindowVisible(app.runtime, window.system_name, false, false);
}

}  // namespace

namespace {

// Puts one number into a translated text without using it as a format.
std::string substituteNumbers(const std::string& pattern, std::initializer_list<long long> numbers) {
    std::string out;
    auto it = numbers.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && it != numbers.end()) {
            out += std::to_string(*it++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string formatNumbers(std::string_view key, std::string_view fallback, std::initializer_list<long long> numbers,
                          std::size_t cap) {
    const std::string& pattern = tr(key, fallback);
    std::size_t marks = 0;
    for (std::size_t p = pattern.find("%d"); p != std::string::npos; p = pattern.find("%d", p + 2)) ++marks;
    std::string out = substituteNumbers(marks == numbers.size() ? pattern : std::string(fallback), numbers);
    if (out.size() > cap) out.resize(utf8SafePrefixLength(out, cap));  // a long translation, cut between letters
    return out;
}

void pushAppNotice(KivaApplication& app, std::string text) {
    appendStatusFeedLine(app.statusFeed, text);
    app.notice = std::move(text);
}

bool accountJobRunning(const KivaApplication& app) { return app.signIn.accountJob.valid(); }
bool loginJobRunning(const KivaApplication& app) { return app.signIn.loginAttempt != nullptr; }

namespace {

// The game area the spell HUD is placed in at the entry: the layout's,
// or the whole screen while the layout has none. The interface is laid out
// first as the game screen's frames will lay it out: before the first of
// them the windows stand at their profile sizes, not at the screen's.
sf::FloatRect loginGameArea(KivaApplication& app) {
    const sf::Vector2u view = getLogicalSize();
    setDockingLayoutEnabled(app.runtime, !editorOpen(app));
    setScreenSize(app.runtime, view.x, view.y);
    sf::FloatRect area = gameAreaRect(app.runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    if (!(area.width >= 2.f && area.height >= 2.f))
        area = {0.f, 0.f, static_cast<float>(view.x), static_cast<float>(view.y)};
    return area;
}

}  // namespace

void enterGame(KivaApplication& app, bool offline) {
    if (app.window)
        applyInterfaceProfileChoice(app.runtime, logicalTargetSize(*app.window), app.signIn.profileNotice,
                                    &app.transients);
    // Offline is the player's choice, never a socket's state: a connection
    // lost during the entry is lost as in game, and the reconnect follows.
    // Offline the player walks as the offline character, name tag and all.
    app.offlineGame = offline;
    if (app.offlineGame) {
        app.signIn.characterName = kOfflineCharacterName;
        startOfflineWorld(app);  // nothing of a server the client was on before
    }
    enterGameScreen(app.game, app.signIn.accountName, app.signIn.characterName);
    passCharacterToControls(app.game, app.world.stats ? &*app.world.stats : nullptr, &app.runtime.profile.windows);
    resetWindowStates(app.runtime, false);
    app.inGame = true;
    if (app.window) {
        applyWindowMode(*app.window, app.runtime, app.windowModes, true, &app.transients);
        (void)applyWindowModeIfChanged(*app.window, app.runtime, app.windowModes, true, &app.transients);
    }
    app.screen = 0;
    app.world.previousHp = 1;
    if (offline) {
        resetWalkAt(app, app.world.walk.tileX, app.world.walk.tileY);
        // Offline too the spell panel stands where a login puts it, not off the screen's left edge.
        enterOfflineSpellHud(app.game, app.dataRoot, app.signIn.characterName, getLogicalSize(), loginGameArea(app));
    }
    writeStartupLog("[startup] enter game screen");
    countSuccessfulEntry(app.dataRoot);
    // The player hears of settings that will not be kept whether or not the
    // entry itself saved them.
    noteUnwritableSettings(app.dataRoot);
}

void pressPlay(KivaApplication& app) {
    if (!app.mapImagesReady || accountJobRunning(app) || loginJobRunning(app)) return;
    app.signIn.accountName = app.signIn.accountField.text;
    app.signIn.password = app.signIn.passwordField.text;
    if (!app.signIn.accountName.empty() && !app.signIn.password.empty()) {
        writeStartupLog("[startup] play online — fetch character list");
        saveLastAccount(app.dataRoot, app.signIn.accountName);
        startAccountJob(app.signIn);
        return;
    }
    writeStartupLog("[startup] play offline (empty credentials)");
    enterGame(app, true);
}

void collectAccountJobResult(KivaApplication& app) {
    if (!app.signIn.accountJob.valid() ||
        app.signIn.accountJob.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    KivaHttpFetchResult result = app.signIn.accountJob.get();
    app.signIn.accountCancel.reset();
    if (!result.error.empty()) {
        writeStartupLog("[startup] http_chars fail errLen=" + std::to_string(result.error.size()));
        app.signIn.errorText = shownFailureText(result.error);
    } else if (!result.characters.empty()) {
        writeStartupLog("[startup] http_chars ok count=" + std::to_string(result.characters.size()));
        app.signIn.characters = std::move(result.characters);
        restoreLastCharacterSelection(app);
        app.screen = 1;
        saveLastAccount(app.dataRoot, app.signIn.accountName);
    } else {
        writeStartupLog("[startup] http_chars ok but empty list");
        app.signIn.errorText = tr("title.no_characters", "На этом аккаунте нет персонажей");
    }
}

void restoreLastCharacterSelection(KivaApplication& app) {
    std::string remembered;
    readLastCharacter(app.dataRoot, app.signIn.accountName, remembered);
    const int row = remembered.empty() ? -1 : findCharacterIndex(app.signIn.characters, remembered);
    app.signIn.selectedRow = row >= 0 ? row : 0;
}

void enterSelectedCharacter(KivaApplication& app) {
    if (!app.mapImagesReady || app.signIn.characters.empty() || loginJobRunning(app)) return;
    app.signIn.selectedRow = std::clamp(app.signIn.selectedRow, 0, static_cast<int>(app.signIn.characters.size()) - 1);
    app.signIn.selectedCharacter = app.signIn.characters[static_cast<std::size_t>(app.signIn.selectedRow)];
    // The login sends the account service's bytes; the game knows the name in UTF-8.
    const std::string& listed = app.signIn.selectedCharacter.name;
    app.signIn.characterName = nameWithoutGuild(cp1251ToUtf8(listed.data(), listed.size()));
    saveLastCharacter(app.dataRoot, app.signIn.accountName, app.signIn.characterName);
    auto attempt = std::make_shared<KivaLoginAttempt>();
    app.signIn.loginAttempt = attempt;
    app.signIn.loginThread =
        std::thread(runLoginAttempt, attempt, app.signIn.selectedCharacter, app.signIn.password, 0u, 0, nullptr);
}

void collectLoginJobResult(KivaApplication& app) {
    if (!app.signIn.loginAttempt || !app.signIn.loginAttempt->ready.load()) return;
    if (app.signIn.loginThread.joinable()) app.signIn.loginThread.join();
    KivaLoginFetchResult result;
    {
        std::lock_guard<std::mutex> lock(app.signIn.loginAttempt->mutex);
        result = std::move(app.signIn.loginAttempt->result);
    }
    app.signIn.loginAttempt.reset();
    if (!result.error.empty()) {
        writeStartupLog("[startup] login fail errLen=" + std::to_string(result.error.size()));
        app.signIn.errorText = shownFailureText(result.error);
        return;
    }
    writeStartupLog("[startup] login session open — apply map/session");
    takeLoginSession(app.connection, std::move(result.session));
    app.world.loginFields = result.fields;
    // The game's window mode and its profile first: the login places the
    // spell panels for the screen the game will show, not for a window sized
    // by hand or the title's profile.
    if (app.window) {
        applyWindowMode(*app.window, app.runtime, app.windowModes, true, &app.transients);
        applyInterfaceProfileChoice(app.runtime, logicalTargetSize(*app.window), app.signIn.profileNotice,
                                    &app.transients);
    }
    if (applyOnlineSessionAfterLogin(app)) {
        writeStartupLog("[startup] applyOnlineSessionAfterLogin ok");
        app.connection.reconnect.failedAttempts = 0;
        saveLastCharacter(app.dataRoot, app.signIn.accountName, app.signIn.characterName);
        if (app.mapImagesReady) {
            enterGame(app, false);
            app.screen = 0;
        } else {
            writeStartupLog("[startup] waiting mapimg preload before enter");
            app.enterWhenReady = true;
        }
        saveLastAccount(app.dataRoot, app.signIn.accountName);
        return;
    }
    writeStartupLog("[startup] FAIL applyOnlineSessionAfterLogin mapId=" + std::to_string(app.world.loginFields.mapId));
    app.signIn.errorText =
        formatNumbers("game.msg.map_load_failed", "Не удалось загрузить карту: %d", {app.world.loginFields.mapId}, 191);
    closeSession(app.connection);
}

bool applyOnlineSessionAfterLogin(KivaApplication& app) {
    if (!app.connection.session) return false;
    const KivaLoginFields& f = app.world.loginFields;
    if (f.mapId != app.world.walk.mapId || !app.world.map || app.world.map->width <= 0) {
        auto map = std::make_unique<KivaMap>();
        if (!loadMap(app.dataRoot, f.mapId, *map)) return false;
        app.world.map = std::move(map);
    }
    setLightLevel(app.ambience, f.fifth);
    applyDarkMapRule(app.ambience, *app.world.map);
    invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
    endConnectionWorld(app);
    // No session here: the stand phase goes out once, below.
    resetLocalPlayerToServerTile(app.world.walk, nullptr);
    resetWalkAt(app, f.tileX, f.tileY);
    app.world.walk.stopPhase = -1;
    app.world.walk.mapId = f.mapId;
    app.connection.leaving = false;
    KivaGameSession& session = *app.connection.session;
    // A reconnect makes the entry's requests from the refresh sender and
    // its first world from the poller's settling requests, in the same order
    // as here: a server that stopped answering them must hold neither the
    // frames nor the window's close, which cuts off a request on a worker.
    const bool reconnect = app.connection.reconnect.reconnecting;
    if (!reconnect) requestEntryFriendsList(app.game);
    enterAutoActionsAfterLogin(app.game, app.dataRoot, app.signIn.characterName);
    app.oneSecondAccumulator = 0.f;
    enterGameAfterLogin(app.game, app.world.loginFields, app.dataRoot, app.signIn.characterName,
                        reconnect ? nullptr : &session, getLogicalSize(), loginGameArea(app));
    markUiChanged(app.runtime, 2);
    loadBuffPanelOptions(app.game.buffState, app.game.buffOptions);
    persistToggleStates(app.runtime);
    if (reconnect) {
        resetWalkAt(app, app.world.walk.tileX, app.world.walk.tileY);
        refreshGameAfterSnapshot(app.game);
        app.world.worldPollClock.restart();
        startWorkers(app.connection);
        (void)queueRefresh(app.connection.refresher, KivaRefreshKind::entry);
        return true;
    }

    // Each request below may fail; a failure leaves its own state as it was.
    KivaPlayerStats stats;
    if (requestPlayerStats(session, stats)) applyEntryStats(app, stats);
    resetWalkAt(app, app.world.walk.tileX, app.world.walk.tileY);
    (void)setStopPhase(session, app.world.walk, 0);
    // The chat is the player's before the first world reply brings lines
    // (the name carries its guild by now); a reconnect keeps it as it is.
    if (!app.inGame) claimChatForPlayer(app.game, app.signIn.accountName, app.signIn.characterName);
    (void)takeFirstWorldSnapshot(app);
    refreshGameAfterSnapshot(app.game);

    app.world.worldPollClock.restart();
    startWorkers(app.connection);
    requestEntryAttackMode(app.game, session);
    return true;
}

void takeReconnectEntryReplies(KivaApplication& app, const KivaEntryReplies& replies) {
    takeEntryReplies(app.game, replies);
    if (replies.statsOk) applyEntryStats(app, replies.stats);
    resetWalkAt(app, app.world.walk.tileX, app.world.walk.tileY);
    if (replies.standOk) app.world.walk.stopPhase = 0;
    markUiChanged(app.runtime, 2);
}

void backToTitle(KivaApplication& app) {
    app.screen = 0;
    app.signIn.showPassword = false;
    app.signIn.characters.clear();
    app.signIn.selectedRow = 0;
}

bool isConnectionInterrupted(const KivaApplication& app) {
    if (app.connection.leaving) return false;
    const bool online = !app.signIn.selectedCharacter.name.empty() && app.connection.session != nullptr;
    return app.connection.reconnect.reconnecting || reconnectThreadRunning(app.connection) ||
           (online && !isConnected(app.connection));
}

void checkConnectionLost(KivaApplication& app) {
    if (app.signIn.selectedCharacter.name.empty() || loginJobRunning(app) || reconnectThreadRunning(app.connection) ||
        app.connection.leaving || app.connection.reconnect.reconnecting)
        return;
    if (app.connection.session && !isConnected(app.connection)) startReconnect(app);
}

void startReconnect(KivaApplication& app) {
    if (reconnectThreadRunning(app.connection) || loginJobRunning(app) || app.connection.leaving ||
        isConnected(app.connection))
        return;
    if (app.connection.reconnect.reconnecting) {
        // The last reconnect logged in but lost its connection before it
        // settled: a failed attempt, so the pause grows and the limit holds
        // against a server that drops every connection after the login.
        closeSession(app.connection);
        runReconnectLoop(app);
        return;
    }
    app.connection.reconnect.shownPlayer = app.world.localRecord.entity;
    stopWorkersAndResetWalk(app);
    if (!canReconnect(app.signIn)) {
        onConnectionGivenUp(app);
        return;
    }
    writeStartupLog("[startup] connection lost — reconnect");
    if (app.connection.session) {
        stopWorkers(app.connection);
        if (app.connection.session->isOpen()) {
            (void)requestQuit(*app.connection.session);
            app.connection.session->closeConnection();
        }
        app.connection.session.reset();
    }
    stopWorkersAndResetWalk(app);
    app.connection.reconnect.reconnecting = true;
    app.connection.reconnect.attemptNumber += 1;
    showReconnectProgress(app);
    startReconnectThread(app, 0);
}

void runReconnectLoop(KivaApplication& app) {
    app.connection.reconnect.failedAttempts += 1;
    if (!canReconnect(app.signIn) || app.connection.reconnect.failedAttempts >= getOnlineReconnectMax()) {
        onConnectionGivenUp(app);
        return;
    }
    stopWorkersAndResetWalk(app);
    app.connection.reconnect.reconnecting = true;
    app.connection.reconnect.attemptNumber += 1;
    showReconnectProgress(app);
    startReconnectThread(app, std::min(400 * app.connection.reconnect.failedAttempts, 5000));
}

void collectReconnect(KivaApplication& app) {
    std::shared_ptr<KivaLoginAttempt> attempt = app.connection.reconnect.attempt;
    if (!attempt || !attempt->ready.exchange(false)) return;
    if (app.connection.reconnect.thread.joinable()) app.connection.reconnect.thread.join();
    app.connection.reconnect.attempt.reset();
    KivaLoginFetchResult result;
    {
        std::lock_guard<std::mutex> lock(attempt->mutex);
        result = std::move(attempt->result);
    }
    // Only the reconnect under way takes its result, and only while the
    // connection it replaces is gone: a game entered since has its own.
    if (result.error == "aborted" || app.connection.leaving || !app.connection.reconnect.reconnecting ||
        app.connection.session) {
        result.session.closeConnection();
        return;
    }
    if (!result.error.empty()) {
        runReconnectLoop(app);
        return;
    }
    takeLoginSession(app.connection, std::move(result.session));
    app.world.loginFields = result.fields;
    clearBubbles(app.bubbles);
    if (applyOnlineSessionAfterLogin(app)) {
        // The failed attempts count on until the reconnect has settled.
        app.connection.reconnect.settling = true;
        app.connection.reconnect.settlePolls = 0;
        announceReconnectSettled(app);
    } else {
        closeSession(app.connection);
        runReconnectLoop(app);
    }
}

void checkReconnectSettled(KivaApplication& app) {
    KivaReconnectJob& r = app.connection.reconnect;
    if (!r.reconnecting || r.settling) return;
    if (app.world.localRecord.valid || r.settlePolls < kSettleReplyLimit) {
        announceReconnectSettled(app);
        return;
    }
    // The world never showed the player: the reconnect ends without its
    // notice.
    endReconnect(app);
    startReconnect(app);
}

void announceReconnectSettled(KivaApplication& app) {
    if (!app.connection.reconnect.reconnecting || reconnectThreadRunning(app.connection) ||
        !isConnected(app.connection))
        return;
    // Settled once the world has answered and shows the player, not at the login.
    if (app.connection.reconnect.settling || !app.world.localRecord.valid) return;
    if (app.world.walk.tileX != app.world.walk.serverTileX || app.world.walk.tileY != app.world.walk.serverTileY ||
        isSlideInProgress(app.world.camera))
        return;
    const int number = app.connection.reconnect.attemptNumber;
    endReconnect(app);
    pushAppNotice(app, formatNumbers("game.msg.reconnect_settled", "Подключение восстановлено (%d/%d).",
                                     {std::max(1, number), getOnlineReconnectMax()}, 255));
}

namespace {

// Ends the program's game without the server's word, and the program.
void leaveProgram(KivaApplication& app) {
    teardownGameSession(app);
    if (app.window) app.window->close();
    app.connection.quitMode = 0;
}

// What the server answered the stopped workers is the game's: the step's
// confirmed tile and the events a reply carried. Whatever applying it would
// ask of the server waits behind the quit.
void applyAnswersHeldForQuit(KivaApplication& app) {
    KivaGameSession& session = *app.connection.session;
    session.holdForQuit(true);
    pollWorldReply(app);
    collectMoveResult(app);
    session.holdForQuit(false);
}

// The quit request once no request is on the wire, and what its answer asks.
void sendQuitRequest(KivaApplication& app, int mode) {
    const bool waited = app.connection.session && app.connection.session->isHeldForQuit();
    stopWorkersForQuit(app.connection);
    if (!isConnected(app.connection)) {
        // A connection that went while the quit waited is a lost one.
        if (mode == 1 && waited)
            onConnectionGivenUp(app);
        else if (mode == 1)
            returnToAccountScreen(app);
        if (mode == 2 && app.window) app.window->close();
        app.connection.quitMode = 0;
        return;
    }
    applyAnswersHeldForQuit(app);
    const KivaQuitResult quit = requestQuit(*app.connection.session);
    if (quit.status == 0) {
        if (mode == 1) {
            returnToAccountScreen(app);
            app.connection.quitMode = 0;
        } else {
            leaveProgram(app);
        }
    } else if (quit.status == 1) {
        // The combat-quit window asks the player; the game goes on meanwhile.
        app.connection.combatQuitOpen = true;
        (void)openWindowOfType(app.runtime, KivaUiWindowType::combat_quit, false, std::nullopt);
        app.connection.leaving = false;
        startWorkers(app.connection);
    } else if (mode == 2) {
        // A server that cannot be reached must not keep the window open.
        leaveProgram(app);
    } else {
        pushAppNotice(app, quit.error.empty() ? tr("game.msg.quit_request_failed", "Не удалось запросить выход (QR)")
                                              : shownFailureText(quit.error));
        app.connection.quitMode = 0;
        app.connection.leaving = false;
        if (isConnected(app.connection)) startWorkers(app.connection);
    }
}

}  // namespace

void tellLeavingGame(KivaApplication& app) {
    // Once for what one press asked: the refused request's own notice may
    // have said it already.
    const std::string text = leavingGameText();
    const auto& lines = app.statusFeed.lines;
    if (!lines.empty() && lines.back().text == text && statusFeedNow() - lines.back().time < 0.5) return;
    pushAppNotice(app, text);
}

void requestQuitToAccount(KivaApplication& app, int mode) {
    KivaConnection& connection = app.connection;
    if (connection.quitWaiting) {
        // One wait at a time: "Акк" again is on its way already; a close
        // makes the wait end the program, and a second close ends it at once,
        // so every close ends the process without the server's help.
        if (mode == 2 && connection.quitMode == 2)
            leaveProgram(app);
        else if (mode == 2)
            connection.quitMode = 2;
        return;
    }
    connection.leaving = true;
    abortReconnect(connection);
    // The player's leaving ends a reconnect; a connection it made stays
    // until the server lets the character go.
    endReconnect(app);
    connection.quitMode = mode;
    hideCombatQuitWindow(app);
    // Leaving asks the server whatever its request on the wire takes: it
    // runs on to its reply while the frames go on, the session holds back
    // every other request, and the quit follows it.
    if (isConnected(connection) && askWorkersToStop(connection, kPromptReplyMs)) {
        connection.quitWaiting = true;
        connection.session->holdForQuit(true);
        connection.quitHeldSeen = connection.session->frontRequestsHeld();
        const std::string& text = tr("game.msg.quit_waiting", "Ожидание ответа сервера...");
        setStatusFeedStickyLine(app.statusFeed, text);
        pushAppNotice(app, text);
        return;
    }
    sendQuitRequest(app, mode);
}

void continueQuitToAccount(KivaApplication& app) {
    KivaConnection& connection = app.connection;
    if (!connection.quitWaiting) return;
    // Until the request on the wire is answered, each by its own reply time
    // (a silent server's ends the connection, and the wait as a lost one);
    // the requests taken after it go nowhere.
    if (isConnected(connection) && askWorkersToStop(connection)) {
        // What the player asked meanwhile was refused unsent: he is told why.
        const int held = connection.session->frontRequestsHeld();
        if (held != connection.quitHeldSeen) {
            connection.quitHeldSeen = held;
            tellLeavingGame(app);
        }
        return;
    }
    connection.quitWaiting = false;
    clearStatusFeedStickyLine(app.statusFeed);
    sendQuitRequest(app, connection.quitMode);
}

void confirmCombatQuit(KivaApplication& app) {
    hideCombatQuitWindow(app);
    app.connection.leaving = true;  // no reconnect for the connection closed here
    closeSession(app.connection);
    const int mode = app.connection.quitMode;
    app.connection.quitMode = 0;
    if (mode == 1)
        returnToAccountScreen(app);
    else if (mode == 2)
        leaveProgram(app);
}

void cancelCombatQuit(KivaApplication& app) {
    hideCombatQuitWindow(app);
    app.connection.quitMode = 0;
}

void handleWindowClose(KivaApplication& app) {
    // An editor asks about unsaved work as its Menu does; once left, its
    // leave callback closes the window.
    if (app.particleEditor.open) {
        requestLeaveParticleEditor(app.particleEditor, true);
        return;
    }
    if (app.interfaceEditorOpen) {
        requestLeaveUiEditor(app.uiEditor, true);
        return;
    }
    if (app.inGame) {
        requestQuitToAccount(app, 2);
        return;
    }
    if (app.window) app.window->close();
}

void stopSessionAndJobs(KivaApplication& app) {
    app.connection.leaving = true;
    retireAttempt(app.signIn.loginAttempt, app.signIn.loginThread, app.connection.reconnect.retired);
    abortReconnect(app.connection);
    joinRetired(app.connection.reconnect.retired);
    stopWorkers(app.connection);
    if (app.connection.session) app.connection.session->closeConnection();
    app.connection.session.reset();
    cancelAccountJob(app.signIn);
}

void takeGuildFromStats(KivaApplication& app, const KivaPlayerStats& stats) {
    // The character's name carries the guild the server knows now.
    const std::string namePart = splitNameAndGuild(app.signIn.characterName).first;
    if (!namePart.empty())
        app.signIn.characterName =
            composeNameWithGuild(namePart, stats.Guild, static_cast<std::int32_t>(stats.values[kStatSex]));
}
