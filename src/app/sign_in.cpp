// Sign-in, entering the game, reconnecting and leaving. The account call and
// the logins run in the background; the frame loop only ever polls them.
#include "app/sign_in.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "base/text_util.hpp"
#include "app/world_replies.hpp"
#include "game/features/trade_state.hpp"
#include "net/last_account.hpp"
#include "net/world_requests.hpp"
#include "world/figures.hpp"
#include "base/logical_screen.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/title_choices.hpp"
#include "net/client_command.hpp"
#include "net/local_walk_requests.hpp"
#include "net/world_refresh.hpp"
#include "render/layer_cache.hpp"
#include "render/playfield_services.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_stack.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace {

constexpr int kVisibleHalfX = 20;
constexpr int kVisibleHalfY = 12;
constexpr unsigned kReconnectConnectTimeoutMs = 5000;

void stopWorkers(KivaShellState& shell) {
    stopVrPollWorker(shell.vrPoller);
    stopMoveWorker(shell.mover);
}

// Before the quit request: a worker may hold the session for a whole reply
// wait, and the quit must not queue behind it. A request that a prompt
// server answers within the quit's time-out finishes; one still on the wire
// after it is cut off, which closes the connection.
void stopWorkersForQuit(KivaShellState& shell) {
    const int graceMs = shell.session ? std::min(shell.session->replyTimeoutMs, shell.session->quitTimeoutMs) : 0;
    stopVrPollWorker(shell.vrPoller, graceMs);
    stopMoveWorker(shell.mover, graceMs);
}

void startWorkers(KivaShellState& shell) {
    startVrPollWorker(shell.vrPoller, shell.session.get());
    startMoveWorker(shell.mover, shell.session.get());
}

void resetWalkAt(KivaShellState& shell, int x, int y) {
    KivaLocalWalkState& w = shell.walk;
    w.tileX = w.serverTileX = w.walkFromX = w.walkToX = x;
    w.tileY = w.serverTileY = w.walkFromY = w.walkToY = y;
    w.drawX = static_cast<float>(x) + 0.5f;
    w.drawY = static_cast<float>(y) + 0.5f;
    w.moving = false;
    w.slide = 0.f;
    shell.holdWalk = false;
    shell.mouseFollow = false;
    shell.walkedLastFrame = false;
    resetViewState(shell.camera, x, y, kVisibleHalfX, kVisibleHalfY);
}

void stopWorkersAndResetWalk(KivaShellState& shell) {
    stopWorkers(shell);
    resetWalkAt(shell, shell.walk.serverTileX, shell.walk.serverTileY);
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

void closeSession(KivaShellState& shell) {
    stopWorkers(shell);
    if (shell.session) shell.session->closeConnection();
    shell.session.reset();
}

void teardownGameSession(KivaApplication& app) {
    closeSession(app.shell);
    app.inGame = false;
    app.shell.reconnect.reconnecting = false;
    app.shell.reconnect.attemptNumber = 0;
    app.shell.combatQuitOpen = false;
    clearStatusFeedStickyLine(app.statusFeed);
    clearBubbles(app.bubbles);
    app.floatTexts = {};
    clearCastEffects(app.castEffects);
    clearCombatEffects(app.combatEffects);
    clearMonsterEffects(app.monsterEffects);
    resetTradeState(app.game.trade);
}

bool returnToAccountScreen(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!shell.characterName.empty()) saveLastCharacter(app.dataRoot, shell.accountName, shell.characterName);
    teardownGameSession(app);
    app.screen = 0;
    shell.characters.clear();
    shell.selectedRow = 0;
    writeStartupLog("[startup] back to account screen");
    return true;
}

void onConnectionGivenUp(KivaApplication& app) {
    app.shell.errorText = tr("game.msg.connection_lost", "Потеряна связь с сервером.");
    returnToAccountScreen(app);
    app.shell.reconnect.failedAttempts = 0;
}

void abortReconnect(KivaShellState& shell) {
    KivaReconnectJob& job = shell.reconnect;
    retireAttempt(job.attempt, job.thread, job.retired);
}

bool reconnectThreadRunning(const KivaShellState& shell) {
    const auto& a = shell.reconnect.attempt;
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
    KivaShellState& shell = app.shell;
    abortReconnect(shell);
    shell.leaving = false;
    auto attempt = std::make_shared<KivaLoginAttempt>();
    shell.reconnect.attempt = attempt;
    shell.reconnect.thread = std::thread(runLoginAttempt, attempt, shell.selectedCharacter, shell.password,
                                         kReconnectConnectTimeoutMs, delayMs, &shell.leaving);
}

void showReconnectProgress(KivaApplication& app) {
    std::string line = formatNumbers("game.msg.reconnecting", "Переподключение к серверу... (%d/%d)",
                                     {std::max(1, app.shell.reconnect.attemptNumber), getOnlineReconnectMax()}, 255);
    setStatusFeedStickyLine(app.statusFeed, line);
    pushAppNotice(app, std::move(line));
}

bool canReconnect(const KivaShellState& shell) {
    return getOnlineReconnectMax() > 0 && !shell.selectedCharacter.name.empty() && !shell.password.empty();
}

// The stats of the entry: the local view, a corrected tile, a corrected map.
void applyEntryStats(KivaApplication& app, const KivaPlayerStats& stats) {
    KivaShellState& shell = app.shell;
    shell.stats = stats;
    copyPlayerStatsToLocalView(shell.walk, stats);
    const auto tileX = static_cast<std::int32_t>(stats.values[kStatTileX]);
    const auto tileY = static_cast<std::int32_t>(stats.values[kStatTileY]);
    if (tileX > 0 || tileY > 0) {
        resetWalkAt(shell, tileX, tileY);
        snapLocalPlayerToTile(shell.walk);
    }
    const auto mapId = static_cast<std::int32_t>(stats.values[kStatMapId]);
    if (mapId > 0 && mapId != shell.walk.mapId) {
        auto map = std::make_unique<KivaMap>();
        if (loadMap(app.dataRoot, mapId, *map)) {  // a map that fails to load keeps the login's
            applyDarkMapRule(app.ambience, *map);
            app.map = std::move(map);
            shell.walk.mapId = mapId;
            invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
        }
    }
}

// Up to four world requests in a row; the first that shows the local player
// puts it on the server's tile. True when one did.
bool takeFirstWorldSnapshot(KivaApplication& app) {
    constexpr int kAttempts = 4;
    KivaShellState& shell = app.shell;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        KivaWorldApplyContext context = buildWorldApplyContext(app);
        shell.localRecord.valid = false;
        (void)requestWorldRefreshSync(*shell.session, shell.snapshot, context.motion, localEntityId(app),
                                      shell.characterName, shell.walk.tileX, shell.walk.tileY, &shell.localRecord,
                                      context.events ? &context.events : nullptr);
        if (!shell.localRecord.valid) continue;
        acceptMoveResultTile(shell.walk, shell.localRecord);
        setLocalTileToServerTile(shell.walk);
        snapLocalPlayerToTile(shell.walk);
        return true;
    }
    return false;
}

// The call runs on a thread of its own that shares only the future's state
// and the cancel record, so leaving never has to wait for a stalled service:
// the socket is shut down and the thread finishes on its own.
void startAccountJob(KivaShellState& shell) {
    KivaAccountService service = configuredAccountService();
    service.port = shell.accountServicePort;
    service.timeoutMs = shell.accountCallTimeoutMs;
    auto cancel = std::make_shared<HttpCancel>();
    std::promise<KivaHttpFetchResult> promise;
    shell.accountJob = promise.get_future();
    shell.accountCancel = cancel;
    std::thread([promise = std::move(promise), cancel, service = std::move(service), account = shell.accountName,
                 pass = shell.password]() mutable {
        KivaHttpFetchResult result;
        result.error = fetchAccountCharacters(account, pass, true, result.characters, service, cancel.get());
        promise.set_value(std::move(result));
    }).detach();
}

// At the way out: cut the call short and give its thread a moment to end
// (longer only while it still looks up or connects to the host).
void cancelAccountJob(KivaShellState& shell) {
    constexpr auto kGrace = std::chrono::milliseconds(250);
    if (shell.accountCancel) shell.accountCancel->cancel();
    if (shell.accountJob.valid()) (void)shell.accountJob.wait_for(kGrace);
    shell.accountJob = {};
    shell.accountCancel.reset();
}

void hideCombatQuitWindow(KivaApplication& app) {
    app.shell.combatQuitOpen = false;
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
    app.shell.notice = std::move(text);
}

bool isConnected(const KivaShellState& shell) { return shell.session && shell.session->isOpen(); }

const std::string& lastNotice(const KivaApplication& app) { return app.shell.notice; }

bool accountJobRunning(const KivaApplication& app) { return app.shell.accountJob.valid(); }
bool loginJobRunning(const KivaApplication& app) { return app.shell.loginAttempt != nullptr; }

void enterGame(KivaApplication& app) {
    if (app.window)
        applyInterfaceProfileChoice(app.runtime, logicalTargetSize(*app.window), app.shell.profileNotice,
                                    &app.transients);
    enterGameScreen(app.game);
    resetWindowStates(app.runtime, false);
    app.inGame = true;
    app.screen = 0;
    app.shell.previousHp = 1;
    if (!isConnected(app.shell)) resetWalkAt(app.shell, app.shell.walk.tileX, app.shell.walk.tileY);
    writeStartupLog("[startup] enter game screen");
    countSuccessfulEntry(app.dataRoot);
}

void pressPlay(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!app.mapImagesReady || accountJobRunning(app) || loginJobRunning(app)) return;
    shell.accountName = shell.accountField.text;
    shell.password = shell.passwordField.text;
    if (!shell.accountName.empty() && !shell.password.empty()) {
        writeStartupLog("[startup] play online — fetch character list");
        saveLastAccount(app.dataRoot, shell.accountName);
        startAccountJob(shell);
        return;
    }
    writeStartupLog("[startup] play offline (empty credentials)");
    enterGame(app);
}

void collectAccountJobResult(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!shell.accountJob.valid() || shell.accountJob.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    KivaHttpFetchResult result = shell.accountJob.get();
    shell.accountCancel.reset();
    if (!result.error.empty()) {
        writeStartupLog("[startup] http_chars fail errLen=" + std::to_string(result.error.size()));
        shell.errorText = result.error;
    } else if (!result.characters.empty()) {
        writeStartupLog("[startup] http_chars ok count=" + std::to_string(result.characters.size()));
        shell.characters = std::move(result.characters);
        std::string remembered;
        readLastCharacter(app.dataRoot, shell.accountName, remembered);
        const int row = remembered.empty() ? -1 : findCharacterIndex(shell.characters, remembered);
        shell.selectedRow = row >= 0 ? row : 0;
        app.screen = 1;
        saveLastAccount(app.dataRoot, shell.accountName);
    } else {
        writeStartupLog("[startup] http_chars ok but empty list");
        shell.errorText = tr("title.no_characters", "На этом аккаунте нет персонажей");
    }
}

void enterSelectedCharacter(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!app.mapImagesReady || shell.characters.empty() || loginJobRunning(app)) return;
    shell.selectedRow = std::clamp(shell.selectedRow, 0, static_cast<int>(shell.characters.size()) - 1);
    shell.selectedCharacter = shell.characters[static_cast<std::size_t>(shell.selectedRow)];
    shell.characterName = nameWithoutGuild(shell.selectedCharacter.name);
    saveLastCharacter(app.dataRoot, shell.accountName, shell.characterName);
    auto attempt = std::make_shared<KivaLoginAttempt>();
    shell.loginAttempt = attempt;
    shell.loginThread = std::thread(runLoginAttempt, attempt, shell.selectedCharacter, shell.password, 0u, 0, nullptr);
}

void collectLoginJobResult(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!shell.loginAttempt || !shell.loginAttempt->ready.load()) return;
    if (shell.loginThread.joinable()) shell.loginThread.join();
    KivaLoginFetchResult result;
    {
        std::lock_guard<std::mutex> lock(shell.loginAttempt->mutex);
        result = std::move(shell.loginAttempt->result);
    }
    shell.loginAttempt.reset();
    if (!result.error.empty()) {
        writeStartupLog("[startup] login fail errLen=" + std::to_string(result.error.size()));
        shell.errorText = result.error;
        return;
    }
    writeStartupLog("[startup] login session open — apply map/session");
    shell.session = std::make_unique<KivaGameSession>(std::move(result.session));
    shell.loginFields = result.fields;
    if (applyOnlineSessionAfterLogin(app)) {
        writeStartupLog("[startup] applyOnlineSessionAfterLogin ok");
        shell.reconnect.failedAttempts = 0;
        saveLastCharacter(app.dataRoot, shell.accountName, shell.characterName);
        if (app.mapImagesReady) {
            enterGame(app);
            app.screen = 0;
        } else {
            writeStartupLog("[startup] waiting mapimg preload before enter");
            app.enterWhenReady = true;
        }
        saveLastAccount(app.dataRoot, shell.accountName);
        return;
    }
    writeStartupLog("[startup] FAIL applyOnlineSessionAfterLogin mapId=" + std::to_string(shell.loginFields.mapId));
    shell.errorText =
        formatNumbers("game.msg.map_load_failed", "Не удалось загрузить карту: %d", {shell.loginFields.mapId}, 191);
    closeSession(shell);
}

bool applyOnlineSessionAfterLogin(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!shell.session) return false;
    const KivaLoginFields& f = shell.loginFields;
    if (f.mapId != shell.walk.mapId || !app.map || app.map->width <= 0) {
        auto map = std::make_unique<KivaMap>();
        if (!loadMap(app.dataRoot, f.mapId, *map)) return false;
        app.map = std::move(map);
    }
    setLightLevel(app.ambience, f.fifth);
    applyDarkMapRule(app.ambience, *app.map);
    invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", "");
    resetWorldForLogin(app);
    clearMagicEyeState(app.game.magicEye);
    // No session here: the stand phase goes out once, below.
    resetLocalPlayerToServerTile(shell.walk, nullptr);
    resetWalkAt(shell, f.tileX, f.tileY);
    shell.walk.stopPhase = -1;
    shell.walk.mapId = f.mapId;
    shell.leaving = false;
    KivaGameSession& session = *shell.session;
    resetGameForEntry(app.game, &session, shell.characterName, localEntityId(app));
    markUiChanged(app.runtime, 2);
    loadBuffPanelOptions(app.game.buffState, app.game.buffOptions);
    persistToggleStates(app.runtime);

    // Each request below may fail; a failure leaves its own state as it was.
    KivaPlayerStats stats;
    if (requestPlayerStats(session, stats)) applyEntryStats(app, stats);
    resetWalkAt(shell, shell.walk.tileX, shell.walk.tileY);
    (void)setStopPhase(session, shell.walk, 0);
    (void)takeFirstWorldSnapshot(app);

    shell.worldPollClock.restart();
    startWorkers(shell);
    KivaWireReply attack;
    sendSessionCommand(session, attack, KivaClientCommand::AM, "2", 1);
    if (attack.ok && !attack.rejected) setAttackMode(app.game, 2);
    return true;
}

void backToTitle(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    app.screen = 0;
    shell.showPassword = false;
    shell.characters.clear();
    shell.selectedRow = 0;
}

bool isConnectionInterrupted(const KivaApplication& app) {
    const KivaShellState& shell = app.shell;
    if (shell.leaving) return false;
    const bool online = !shell.selectedCharacter.name.empty() && shell.session != nullptr;
    return shell.reconnect.reconnecting || reconnectThreadRunning(shell) || (online && !isConnected(shell));
}

void checkLostConnection(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (shell.selectedCharacter.name.empty() || loginJobRunning(app) || reconnectThreadRunning(shell) ||
        shell.leaving || shell.reconnect.reconnecting)
        return;
    if (shell.session && !isConnected(shell)) startReconnect(app);
}

void startReconnect(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (reconnectThreadRunning(shell) || loginJobRunning(app) || shell.leaving || isConnected(shell)) return;
    if (shell.reconnect.reconnecting) {
        // The last reconnect logged in but lost its connection before it
        // settled: a failed attempt, so the pause grows and the limit holds
        // against a server that drops every connection after the login.
        closeSession(shell);
        runReconnectLoop(app);
        return;
    }
    stopWorkersAndResetWalk(shell);
    if (!canReconnect(shell)) {
        onConnectionGivenUp(app);
        return;
    }
    writeStartupLog("[startup] connection lost — reconnect");
    if (shell.session) {
        stopWorkers(shell);
        if (shell.session->isOpen()) {
            (void)requestQuit(*shell.session);
            shell.session->closeConnection();
        }
        shell.session.reset();
    }
    stopWorkersAndResetWalk(shell);
    shell.reconnect.reconnecting = true;
    shell.reconnect.attemptNumber += 1;
    showReconnectProgress(app);
    startReconnectThread(app, 0);
}

void runReconnectLoop(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    shell.reconnect.failedAttempts += 1;
    if (!canReconnect(shell) || shell.reconnect.failedAttempts >= getOnlineReconnectMax()) {
        onConnectionGivenUp(app);
        return;
    }
    stopWorkersAndResetWalk(shell);
    shell.reconnect.reconnecting = true;
    shell.reconnect.attemptNumber += 1;
    showReconnectProgress(app);
    startReconnectThread(app, std::min(400 * shell.reconnect.failedAttempts, 5000));
}

void collectReconnect(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    std::shared_ptr<KivaLoginAttempt> attempt = shell.reconnect.attempt;
    if (!attempt || !attempt->ready.exchange(false)) return;
    if (shell.reconnect.thread.joinable()) shell.reconnect.thread.join();
    shell.reconnect.attempt.reset();
    KivaLoginFetchResult result;
    {
        std::lock_guard<std::mutex> lock(attempt->mutex);
        result = std::move(attempt->result);
    }
    if (result.error == "aborted" || shell.leaving) {
        result.session.closeConnection();
        return;
    }
    if (!result.error.empty()) {
        runReconnectLoop(app);
        return;
    }
    shell.session = std::make_unique<KivaGameSession>(std::move(result.session));
    shell.loginFields = result.fields;
    clearBubbles(app.bubbles);
    if (applyOnlineSessionAfterLogin(app)) {
        // The failed attempts count on until the reconnect has settled.
        shell.reconnect.settling = true;
        shell.reconnect.settlePolls = 0;
        announceReconnectSettled(app);
    } else {
        closeSession(shell);
        runReconnectLoop(app);
    }
}

void announceReconnectSettled(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    if (!shell.reconnect.reconnecting || reconnectThreadRunning(shell) || !isConnected(shell)) return;
    // Settled once the world has answered (the player seen, or the settling
    // replies used up), not at the login.
    if (shell.reconnect.settling) return;
    if (shell.walk.tileX != shell.walk.serverTileX || shell.walk.tileY != shell.walk.serverTileY) return;
    shell.reconnect.reconnecting = false;
    shell.reconnect.failedAttempts = 0;
    const int number = shell.reconnect.attemptNumber;
    shell.reconnect.attemptNumber = 0;
    clearStatusFeedStickyLine(app.statusFeed);
    pushAppNotice(app, formatNumbers("game.msg.reconnect_settled", "Подключение восстановлено (%d/%d).",
                                     {std::max(1, number), getOnlineReconnectMax()}, 255));
}

void requestQuitToAccount(KivaApplication& app, int mode) {
    KivaShellState& shell = app.shell;
    shell.leaving = true;
    abortReconnect(shell);
    shell.reconnect.reconnecting = false;
    shell.quitMode = mode;
    hideCombatQuitWindow(app);
    stopWorkersForQuit(shell);
    if (!isConnected(shell)) {
        if (mode == 1) returnToAccountScreen(app);
        if (mode == 2 && app.window) app.window->close();
        shell.quitMode = 0;
        return;
    }
    const KivaQuitResult quit = requestQuit(*shell.session);
    if (quit.status == 0) {
        if (mode == 1) {
            returnToAccountScreen(app);
        } else {
            teardownGameSession(app);
            if (app.window) app.window->close();
        }
        shell.quitMode = 0;
    } else if (quit.status == 1) {
        // The combat-quit window asks the player; the game goes on meanwhile.
        shell.combatQuitOpen = true;
        (void)openWindowOfType(app.runtime, KivaUiWindowType::combat_quit, false, std::nullopt);
        shell.leaving = false;
        startWorkers(shell);
    } else if (mode == 2) {
        // A server that cannot be reached must not keep the window open.
        teardownGameSession(app);
        if (app.window) app.window->close();
        shell.quitMode = 0;
    } else {
        pushAppNotice(app, quit.error.empty() ? tr("game.msg.quit_request_failed", "Не удалось запросить выход (QR)")
                                              : quit.error);
        shell.quitMode = 0;
        shell.leaving = false;
        if (isConnected(shell)) startWorkers(shell);
    }
}

void confirmCombatQuit(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    hideCombatQuitWindow(app);
    shell.leaving = true;  // no reconnect for the connection closed here
    closeSession(shell);
    const int mode = shell.quitMode;
    shell.quitMode = 0;
    if (mode == 1) {
        returnToAccountScreen(app);
    } else if (mode == 2) {
        teardownGameSession(app);
        if (app.window) app.window->close();
    }
}

void cancelCombatQuit(KivaApplication& app) {
    hideCombatQuitWindow(app);
    app.shell.quitMode = 0;
}

void handleWindowClose(KivaApplication& app) {
    if (app.inGame) {
        requestQuitToAccount(app, 2);
        return;
    }
    if (app.window) app.window->close();
}

void stopSessionAndJobs(KivaApplication& app) {
    KivaShellState& shell = app.shell;
    shell.leaving = true;
    retireAttempt(shell.loginAttempt, shell.loginThread, shell.reconnect.retired);
    abortReconnect(shell);
    joinRetired(shell.reconnect.retired);
    stopWorkers(shell);
    if (shell.session) shell.session->closeConnection();
    shell.session.reset();
    cancelAccountJob(shell);
}
