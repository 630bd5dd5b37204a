#pragma once
// Sign-in and the session's life: Play, the account and login jobs and
// their collection, entering and leaving the game, reconnecting after a lost
// connection and the quit request.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

struct KivaApplication;
struct KivaEntryReplies;
struct KivaPlayerStats;

// Play on the title screen (button or key 1 with empty fields).
void pressPlay(KivaApplication& app);
// The offline game the player chose, or a logged-in game once the session
// is applied (whatever its socket's state by then).
void enterGame(KivaApplication& app, bool offline);
// Offline the player starts as a fresh client's does, wherever a server left
// him and whatever it made of him: the starting map's start cell, alive, the
// first figure, in daylight, and no login's player id.
void startOfflineWorld(KivaApplication& app);
// Selects the account's last played character on the character list (the
// first row when none is remembered or it is gone).
void restoreLastCharacterSelection(KivaApplication& app);
void enterSelectedCharacter(KivaApplication& app);
void backToTitle(KivaApplication& app);
// A stats reply's guild joins the character's name.
void takeGuildFromStats(KivaApplication& app, const KivaPlayerStats& stats);
bool accountJobRunning(const KivaApplication& app);
bool loginJobRunning(const KivaApplication& app);

void collectAccountJobResult(KivaApplication& app);
void collectLoginJobResult(KivaApplication& app);
void collectReconnect(KivaApplication& app);

// Loads the login's map, places the player and starts the session workers;
// false when the map cannot be loaded. A reconnect leaves the entry's
// requests to the refresh sender.
bool applyOnlineSessionAfterLogin(KivaApplication& app);
// The replies to a reconnect's entry requests, as the first login keeps them.
void takeReconnectEntryReplies(KivaApplication& app, const KivaEntryReplies& replies);
// True when the game waits for its connection to come back.
bool isConnectionInterrupted(const KivaApplication& app);
void checkConnectionLost(KivaApplication& app);
// A loss while the last reconnect has not settled yet counts as a failed
// attempt (`runReconnectLoop`).
void startReconnect(KivaApplication& app);
void runReconnectLoop(KivaApplication& app);
// Once the world has answered a reconnect: announces it when the player is
// in the world, else ends the reconnect without the notice.
void checkReconnectSettled(KivaApplication& app);
// Ends a reconnect once the world shows the player and the camera rests;
// only then do the failed attempts and the growing pause start again from
// nothing.
void announceReconnectSettled(KivaApplication& app);
// mode 1: back to the account screen; mode 2: close the program window.
// On a live connection the request on the wire first runs to its reply (by
// its own reply time), the frames going on; the session holds back every
// other request meanwhile and `continueQuitToAccount` sends the quit once it
// is answered, after the answers the workers hold are applied. The quit waits
// only its own time-out; a refusal opens the combat-quit window, and in mode
// 2 a quit that fails or times out still closes the window, as a second close
// during the wait does at once.
void requestQuitToAccount(KivaApplication& app, int mode);
// Every frame in game: the quit waiting for the requests under way goes out
// once they are answered, or ends as a lost connection when it is gone.
void continueQuitToAccount(KivaApplication& app);
// While "Акк" waits: the notice that what the player asked did not go out.
void tellLeavingGame(KivaApplication& app);
// The combat-quit window's answers: leave as the quit asked, or stay.
void confirmCombatQuit(KivaApplication& app);
void cancelCombatQuit(KivaApplication& app);
// Window close: in game the quit request first, otherwise at once.
void handleWindowClose(KivaApplication& app);
// The way out: background jobs aborted (sockets shut down) and joined,
// workers stopped, then the session closed. A stalled account call is cut
// off too; nothing here waits for a service's time-out.
void stopSessionAndJobs(KivaApplication& app);
// A timed notice on the game screen.
void pushAppNotice(KivaApplication& app, std::string text);
// A translated text with its "%d" marks filled by our own code (the default
// text when the marks do not match), cut to `cap` bytes.
std::string formatNumbers(std::string_view key, std::string_view fallback, std::initializer_list<long long> numbers,
                          std::size_t cap);
