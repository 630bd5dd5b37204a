#pragma once
// The game screen's entries: everything the application calls on the game
// once the installers ran. The application owns the window, the frame loop
// and the order of the event chain; each entry below is one game step at
// its place in them. Each is defined beside its subject in this folder.

#include "game/commands/screen_envs.hpp"
#include "game/core/server_event_context.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
class RenderWindow;
}  // namespace sf
class KivaGameSession;
struct KivaChatState;
struct KivaCharacterItems;
struct KivaEntryReplies;
struct KivaGame;
struct KivaInputEvent;
struct KivaItemActionContext;
struct KivaItemDragState;
struct KivaLoginFields;
struct KivaMap;
struct KivaPlayerStats;
struct KivaRefreshResults;
struct KivaSpellRuntimeContext;
struct KivaUiFontSet;
struct KivaUiGameDrawContext;
struct KivaUiGameFrameInputs;
struct KivaUiPointerEnv;
struct KivaUiProfile;
struct KivaUiRuntime;
struct KivaUiWindowDefinition;
struct KivaUiZoneDefinition;
struct KivaEnumChoice;

// ---- Entering and leaving the game screen (game_screen.cpp) ----

// The chat becomes this player's: the same character of the same account
// finds the histories as it left them, the recall lines follow the
// character, anyone else finds them empty. Claimed again by the same player
// it keeps everything.
void claimChatForPlayer(KivaGame& game, std::string_view account, std::string_view characterName);
// The game side of entering the game screen: the chat views, the chat
// claimed for the player, and the inventory-received flag.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName);
// What a connection filled goes with it: the targets, the magic eye, the
// bag it sent, the team, the trade windows' contents and the friends list.
void endGameConnection(KivaGame& game);
// The login asks the connected session for the friends list.
void requestEntryFriendsList(KivaGame& game);
// The login's autoloot (the switches from its reply and the settings, the
// rarities from the character's file) and the character's spell HUD, placed
// in `gameArea` of a `viewSize` screen.
void enterGameAfterLogin(KivaGame& game, const KivaLoginFields& login, const std::filesystem::path& root,
                         std::string_view characterName, KivaGameSession* session, sf::Vector2u viewSize,
                         const sf::FloatRect& gameArea);
// The offline character's spell HUD, from its binding file or the default
// panel placed in `gameArea` of a `viewSize` screen, as a login places it.
void enterOfflineSpellHud(KivaGame& game, const std::filesystem::path& root, std::string_view characterName,
                          sf::Vector2u viewSize, const sf::FloatRect& gameArea);
// The stats of the entry: a new character's allocation starts empty, then
// takes them.
void takeEntryStats(KivaGame& game, const KivaPlayerStats& stats);
// The login asks for attack mode 2; the mode follows when it is accepted.
void requestEntryAttackMode(KivaGame& game, KivaGameSession& session);
// A reconnect's entry replies, taken by the frame loop: the friends list,
// the known spells and the attack mode, each kept only when it came.
void takeEntryReplies(KivaGame& game, const KivaEntryReplies& replies);
// The game side of leaving: the recall lines kept for the character that
// was in game, the chat views forgotten (the lines wait for the next entry
// to decide), its autoloot file written and the autoloot reset.
void leaveGameScreen(KivaGame& game, const std::filesystem::path& root, bool inGame, std::string_view characterName);
// After the login's first snapshot: the equipment view follows the worn items.
void refreshGameAfterSnapshot(KivaGame& game);
// The player's death and return to life: at death the macro stops and every
// window closes; while dead the restore window is open, and it closes once
// the player lives again.
void followPlayerLife(KivaGame& game, KivaUiRuntime& runtime, int hp, int previousHp);
// A press outside the open death window reaches nothing behind it (the side
// panel's "Акк" among them): a notice tells the player to rise first.
void explainPressBehindDeathWindow(KivaGame& game, const KivaUiRuntime& runtime, sf::Vector2f point);
// The player starts to move: the magic eye's timer starts, and offline the
// playing macro stops.
void onPlayerStartsMoving(KivaGame& game, std::uint64_t nowMs, bool online);
// The attack mode the server accepted (0..2).
void setAttackMode(KivaGame& game, int mode);

// ---- One frame's work (game_frame_work.cpp, chat_drag_guard.cpp) ----

// In game, before the events: a container the player walked away from closes.
void beginGameFrame(KivaGame& game);
// Around the drawing of the interface in game: what the game keeps only
// while one of its zones is drawn ends once a drawing leaves that zone out.
void beginGameInterfaceDraw(KivaGame& game);
void endGameInterfaceDraw(KivaGame& game);
// Outside the editors: the magic eye ends when due, and in game the trade
// windows refresh on their timer.
void tickGameTimers(KivaGame& game, std::uint64_t nowMs, float seconds, bool inGame);
// The carets and key repeat of the forge search and the spell panel settings.
void tickGameFields(KivaGame& game, const sf::Font* font);
// The spell HUD follows the game area after a layout.
void placeGameHud(KivaGame& game, const std::filesystem::path& dataRoot, sf::Vector2u logical,
                  const sf::FloatRect& area);
// A window holding a chat view that is being selected or scrolled keeps
// still: it neither moves nor resizes until the chat lets go. The border a
// chat keeps at the pointer (logical) shows no window resize cursor.
void applyChatDragGuard(KivaUiRuntime& runtime, KivaChatState& chat, sf::Vector2f pointer);

// ---- The game's steps in the event chain (screen_input.cpp) ----

// Completes a spell context the application began (session, runtime, data
// root, notices, items, chat): a spell turned into a chat macro saves the
// chat macros, and the game's own fields follow.
void completeSpellContext(KivaGame& game, KivaSpellRuntimeContext& context);
// The spell panels, float icons and the buff panel while it is arranged take
// part in the interface's hit test.
void fillGamePointerEnv(KivaGame& game, KivaUiPointerEnv& env);
// A click pending on the spell HUD casts only on the release that follows
// its own press: any other left press drops it before the event is routed,
// and a left release after it. A press off the spell settings page ends its
// value field's edit before the press reaches anything.
void beforeGameEvent(KivaGame& game, const KivaInputEvent& event);
void afterGameEvent(KivaGame& game, const KivaInputEvent& event);
// The game's part of a key reaching the control bindings: not a key the
// active chat line types, no spell HUD modal, hotkey prompt, macro dialog
// or auto-action prompt open.
bool gameKeyReachesBindings(const KivaGame& game, const KivaInputEvent& key);
bool isMouseFollowKey(const KivaGame& game, const KivaInputEvent& key);
// True while the spell HUD's modal is open: the pointer steers no walk.
bool gameModalOpen(const KivaGame& game);
// The open macro editor; true when it took the event.
bool routeMacroEditorInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// Keys and text for the spell HUD's modal and the auto-action hotkey capture.
bool routeGameModalKeys(const KivaGameInputEnv& env, const KivaInputEvent& event);
// The forge's recipe search while a selection is active.
bool routeForgeSearchInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// True while a spell HUD field types, so the table filters get no keys.
bool gameTextInputActive(const KivaGame& game);
// The chat zones of the open windows; a focused chat line ends the forge
// selection.
bool routeChatZoneInput(const KivaGameInputEnv& env, const KivaInputEvent& event, const KivaUiFontSet* fonts,
                        const KivaUiPointerEnv& pointer);
// The fishing and mining hotkeys on a key press.
bool routeAutoActionHotkey(const KivaGameInputEnv& env, const KivaInputEvent& event, KivaGameSession* session,
                           const std::filesystem::path& dataRoot, const std::string& characterName);
// The spell HUD's modal takes everything; else the spell panel settings.
bool routeSpellPanelInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// The spell HUD keeps the pointer (a drag, a move, a resize): no item drag
// starts and the interface gets no event.
bool gameHoldsPointer(const KivaGame& game);
// The busy spell HUD takes the event; false when it is not busy.
bool routeBusySpellHud(const KivaGameInputEnv& env, const KivaInputEvent& event);
// A spell dragged, or a panel or icon moved, follows the pointer over
// windows too: the panels see its pointer events before the windows.
bool spellHudHoldsPointer(const KivaGame& game);
// The buff panel, then the spell HUD; true when one took the event.
bool routeSpellAndBuffPanels(const KivaGameInputEnv& env, const KivaInputEvent& event,
                             const std::filesystem::path& dataRoot);

// ---- After the interface took an event (routing_hooks.cpp) ----

// Casts a clicked spell slot; a click that gave the forge search the keys
// resets the chat composers. The spell context is the event's own.
void afterInterfaceClick(KivaGame& game, KivaSpellRuntimeContext& spells);
// A value chooser or an in-place value edit takes over: every chat composer
// lets go of the keys, its menus and its selection.
void releaseChatComposers(KivaGame& game);
// Turns the picked character preview by `delta` steps; false (and the pick
// dropped) when no preview is picked.
bool rotateCharacterPreview(KivaGame& game, int delta);
// Steps the picked value with choices by `delta` through its choices,
// wrapping at both ends; false when nothing is picked or it has none.
bool applyAdminSetstatValue(KivaGame& game, int delta);
void clearPendingEditState(KivaGame& game);
// A press on a character preview: turns its figure one step and picks it
// for the arrow keys. False when the zone is no preview the press turns
// (the admin's value shows a figure only while it sets the race).
bool turnCharacterPreview(KivaGame& game, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
// A value chosen from its list or picker stays picked for the arrow keys.
void setPendingEditSelection(KivaGame& game, std::string_view windowName, std::string_view zoneName,
                             std::string_view valueKey);
// The named choices of an editable number key (the admin's set-stat value
// by the chosen position); empty for a key without them.
std::vector<KivaEnumChoice> editableValueChoices(const KivaGame& game, std::string_view key);
// The arrows and Escape while a value is picked for them.
bool valueEditTakesKey(const KivaGame& game, const KivaInputEvent& key);
// The focus moved to `focused` (none when empty): the forge selection ends
// outside the forge.
void followFocusedWindow(KivaGame& game, const std::optional<std::string>& focused);
// The value-edit mode's keys: the arrows step the picked value, Escape ends
// the mode. False while the mode is off, a text entry or a value list has
// the keys, or for any other key.
bool valueEditKey(KivaGame& game, const KivaInputEvent& key);

// ---- Keys (key_entry.cpp) ----

// The application's actions: sitting, full screen, combat mode and the
// windows of the equipment, bag, spell book, settings and stats.
void installAppControlRows(KivaGame& game, const KivaGameKeyEnv& env);
// The application's key consumer rows: the layout panel, the value lists,
// the bound control keys, Escape and the settings window.
void installAppKeyRows(KivaGame& game, const KivaGameKeyEnv& env);
// A key nothing before took, through the key consumer rows in order; true
// when one took it. `actsOnce` (when given) is set when the taker's action
// opens, closes or switches something, which a held key does once.
bool runGameKey(KivaGame& game, const KivaInputEvent& key, KivaSpellRuntimeContext& spells, const sf::Font* font,
                bool editorOpen, bool* actsOnce = nullptr);
// The mouse_follow key turns following the pointer on once per press (the
// player stands up, a notice says so); true when the key was it. Any other
// key but a modifier turns following off.
bool mouseFollowKey(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key);
// Escape that ends the value edit or cancels the combat quit; true when it
// did.
bool escapeEndsGameState(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key);
// The open "Assign hotkey" prompt in `area` takes the event; an accepted
// combination is taken from every spell slot too. False when it is closed.
bool routeHotkeyPromptEvent(KivaGame& game, const KivaInputEvent& event, KivaSpellRuntimeContext& spells,
                            const sf::FloatRect& area);
void drawHotkeyPromptIn(const KivaGame& game, sf::RenderTarget& target, const sf::FloatRect& area,
                        const KivaDrawTextFn& drawText);
// The character's profession (from its statistics, null offline) and the
// loaded profile's windows, whose hotkeys the controls resolve.
void passCharacterToControls(KivaGame& game, const KivaPlayerStats* stats,
                             const std::vector<KivaUiWindowDefinition>* windows);
// The controls reset confirmed: the default bindings, the toggles kept.
void resetControlsConfirmed(KivaGame& game, KivaUiRuntime& runtime);

// ---- The playfield and the item drag (playfield_press.cpp, item_drag.cpp) ----

// The game's part of the pointer acting on the playfield: game input
// allowed, no window dragged or holding the press, nothing of the interface
// or the spell HUD under it.
bool playfieldTakesPointer(const KivaGame& game, const KivaUiRuntime& runtime, sf::Vector2f point);
// A left (1), right (2) or middle (3) press on the playfield: an item drag
// armed, the armed tool used on the cell, a sign, an exit or a non-player
// character, or a mouse gesture.
KivaPlayfieldPressOutcome pressPlayfield(KivaGame& game, const KivaPlayfieldPressEnv& env, int button);
// A wheel turn: only a movement gesture counts.
KivaPlayfieldPressOutcome turnPlayfieldWheel(KivaGame& game, float delta, float x, float y);
// Dragging items between the bag, the item creation bench, the open
// container and the equipment; each works on the records `context` lends.
// Arms a drag candidate on the item under the pointer (a filled bench
// entry, a bag slot with an item, a slot of the open container); true when
// one was armed.
bool armItemDrag(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y);
// A pointer move in game with no editor: lifts the armed candidate once the
// pointer is 5 pixels away from the press.
void startItemDragIfMoved(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y);
// The release of a drag at (x, y): the first drop rule that applies decides,
// anything undone goes back to its source.
void dropDraggedItem(KivaItemDragState& drag, KivaItemActionContext context, float x, float y);
// Before the bag goes (the game's end, another character, the offline
// start): the units on the bench and a bag item or bench unit held by the
// pointer go back to it, so the next bag never loses or gains one of them.
void returnItemsTakenFromBag(KivaItemDragState& drag, KivaCharacterItems& items);

// ---- Drawing (game_screen_overlays.cpp, interface_cursor.cpp) ----

// True while a game dialog keeps the interface from the player: the macro
// editor, the punishment confirmation, the busy spell HUD, the hotkey prompt.
bool gameInterfaceBlocked(const KivaGame& game);
// The game's texts, callbacks and map panels; the game's texts go before
// the text provider the context already has.
void fillGameDrawContext(KivaGame& game, const KivaMap* map, KivaUiGameDrawContext& ctx);
// The overlays drawn with the interface: the magic eye, the spell and buff
// panels, the spell HUD's overlays, the forge and table tooltips.
void fillGameFrameOverlays(KivaGame& game, const KivaMap* map, const KivaUiGameDrawContext& ctx,
                           KivaUiGameFrameInputs& in);
// The macro dialogs, drawn below the hotkey prompt and the confirmations.
void drawGameDialogs(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText, const sf::Font* font);
// The punishment confirmation, drawn over everything while it is open.
void drawGameConfirmations(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                           const KivaUiFontSet* fonts, const KivaUiProfile& profile);
// The cursor the interface picks over its windows (chat views being resized
// or held, the spell and buff panels, table dividers, window borders); true
// when some part of it showed one, false leaves the cursor to the playfield.
bool updateInterfaceCursor(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaGame& game, const sf::Font* font,
                           const KivaUiPointerEnv& env);

// ---- The administrator's punishment confirmation (admin_confirm.cpp) ----

void sendAdminBan(KivaGame& game);
void sendAdminSilence(KivaGame& game);
// The open confirmation takes every event: Escape closes it, the wheel and
// the rules list's bars scroll, `press` (where the event landed on the
// panel) closes it, and OK sends the ban or the silence. False when it is
// not open.
bool answerAdminPunishConfirm(KivaGame& game, const KivaInputEvent& event, KivaDialogPress press);

// ---- World replies (world_reactions.cpp) ----

// One pass over a reply's events. `sinks` bring the application's records
// (the player, the feeds, the effects, the world); the game's own sinks are
// added here; `runtime` shows a changed trade showcase. Without a motion
// table the sinks serve as the context.
KivaEventPassRefreshes dispatchWorldEvents(KivaGame& game, KivaUiRuntime& runtime, KivaServerEventSinks sinks,
                                           std::string_view events, KivaMotionTable* motion);
// A server-confirmed step of the local player.
void onLocalPlayerMoved(KivaGame& game);
// Before a teleport to another map, and after any teleport.
void onMapChanging(KivaGame& game);
void onTeleported(KivaGame& game);
// Shows the bag, stats, equipment and own showcase replies the refresh sender got since
// the last frame.
void showRefreshReplies(KivaGame& game, const KivaRefreshResults& replies);

// ---- Commands (dispatcher.cpp) ----

// Runs one "game:" command or "game:setting:" toggle through the command
// rows the features registered, in chain order, behind the dead-player
// gate; true when handled.
bool dispatchGameCommand(KivaGame& game, const std::string& command);
