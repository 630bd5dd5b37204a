/*
 * An input event is offered to the chat zones of the open windows in turn until one handles it;
 * the pointer's hit or the keyboard focus decides which zones are asked. View states are found by
 * surface zone key, and the same key is built into the popup ids, so a hit on a popup leads back
 * to its view. Window moving and resizing are settled here as well, because a chat may keep its
 * window's border for itself or hold the window still during a drag.
 */
#include "game/chat/chat_view_input.hpp"

#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_window.hpp"
#include "game/core/feature_context.hpp"
#include "game/game.hpp"
#include "platform/input_checks.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/drag_permission.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/resize_handles.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <vector>

namespace {

// Popup ids are one of these prefixes plus the view's key. addChatPopupTransients builds them and
// parseChatTransientId takes them apart, so both must use the same constants.
constexpr std::string_view kMessagesPrefix = "chat.messages.";
constexpr std::string_view kInputPrefix = "chat.input.";

bool isPointer(const KivaInputEvent& e) {
    return e.kind == KivaInputKind::MouseWheel || e.kind == KivaInputKind::MouseButtonPressed ||
           e.kind == KivaInputKind::MouseButtonReleased || e.kind == KivaInputKind::MouseMoved;
}

struct ChatZoneRef {
    KivaUiOpenSurface surface;
    // Borrowed from the window's definition; a reference is built for one event and not kept.
    const KivaUiZoneDefinition* zone = nullptr;
    sf::FloatRect rect;
    std::string key;
    bool firstOfWindow = false;  // takes what hits its window outside every chat zone
};

bool visible(const KivaUiRuntime& rt, const KivaUiOpenSurface& s, const KivaUiZoneDefinition& zone) {
    return zoneKindHas(zone.kind, KivaUiZoneKindTrait::chatView) && !zone.archived &&
           isZoneVisible(zone, makeZoneConditionContext(rt, *s.window, s.item));
}

// The chat zones of open windows that are not copies, topmost first.
std::vector<ChatZoneRef> chatZonesTopDown(const KivaUiRuntime& rt) {
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    sortOpenSurfaces(surfaces);
    std::vector<ChatZoneRef> out;
    // The sorted list ends with the topmost surface, hence the walk from the back.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        // handleChatZoneEvent indexes the runtime's windows with windowIndex, so a surface with a
        // negative one must not get through.
        if (!it->window || it->copyIndex >= 0 || it->windowIndex < 0) continue;
        bool first = true;
        for (const KivaUiZoneDefinition& zone : it->window->zones) {
            if (!visible(rt, *it, zone)) continue;
            out.push_back({*it, &zone, computeZoneRect(rt.contentSizes, it->rect, zone, it->window),
                           surfaceZoneKey(rt, *it, zone.system_name), first});
            // Cleared only after a visible zone, so when a window's first chat zone is hidden the
            // next visible one takes over its border.
            first = false;
        }
    }
    return out;
}

// The pointer lies in one of the chat zones of the window it hits.
bool overChatZone(const std::vector<ChatZoneRef>& zones, const KivaUiHitTarget& hit, sf::Vector2f p) {
    // Comparing the window as well keeps a zone of a covered window from counting when its
    // rectangle happens to lie under the pointer.
    for (const ChatZoneRef& z : zones)
        if (z.surface.window == hit.window && z.rect.contains(p)) return true;
    return false;
}

// A pointer event on a chat window belongs to its chat: to the chat zone
// under the pointer, and elsewhere on the window (its border, its other
// zones) to its first chat zone, which leaves what it does not use to them.
bool takesEvent(const KivaGame& game, const ChatZoneRef& ref, const KivaInputEvent& e,
                const std::optional<std::string>& busy, const KivaUiHitTarget& hit, bool overChat) {
    const KivaChatViewState& v = lookupChatViewState(game.chat, ref.key);
    if (isPointer(e)) {
        // A busy view gets each pointer event wherever it happens, so a drag goes on when the
        // pointer leaves the window, and no other view reacts meanwhile.
        if (busy) return *busy == ref.key;
        // A press on one of the chat's own popups belongs to its view.
        if (hit.kind == KivaUiHitKind::Transient && hit.entry)
            if (const auto owner = parseChatTransientId(hit.entry->id)) return *owner == ref.key;
        if (v.contextMenu.open) return true;  // an outside press closes it
        if (hit.window != ref.surface.window) return false;
        const sf::Vector2f p(static_cast<float>(e.x), static_cast<float>(e.y));
        return ref.rect.contains(p) || (ref.firstOfWindow && !overChat && ref.surface.rect.contains(p));
    }
    // Escape is taken only by a view with the caret; otherwise it stays free for the rest of the
    // interface.
    if (e.kind == KivaInputKind::KeyPressed && e.key == sf::Keyboard::Escape) return v.inputFocused;
    return true;
}

// Focused views first, then the one focused last, then the rest.
std::vector<ChatZoneRef> keyOrder(const KivaChatState& chat, std::vector<ChatZoneRef> zones) {
    std::vector<ChatZoneRef> out;
    for (const ChatZoneRef& z : zones)
        if (lookupChatViewState(chat, z.key).inputFocused) out.push_back(z);
    // The lists are alternatives, not a sequence: with any view focused only the focused ones are
    // offered the key, otherwise just the last focused one if it is open, otherwise just the
    // topmost.
    if (!out.empty()) return out;
    for (const ChatZoneRef& z : zones)
        if (z.key == chat.lastFocusedViewKey) return {z};
    if (!zones.empty()) out.push_back(zones.front());
    return out;
}

}  // namespace

bool handleChatZoneEvent(KivaGame& game, const KivaInputEvent& event, const KivaChatZoneEnv& env) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (!env.active || !c || (!isPointer(event) && !isKeyOrText(event))) return false;
    KivaUiRuntime* rt = &c->runtime;
    // Kept for clearMainChatOnCommand, which gets no environment of its own and needs the height
    // to maximise the window.
    game.chat.screenHeight = env.screenHeight;
    std::vector<ChatZoneRef> zones = chatZonesTopDown(*rt);
    if (isKeyOrText(event)) zones = keyOrder(game.chat, std::move(zones));
    // Read once before the loop, so a view that starts or ends a drag while handling this event
    // does not change who may take it.
    const std::optional<std::string> busy = activeChatViewKey(game.chat);
    // A key event carries an empty hit, which takesEvent does not read for keys.
    const KivaUiHitTarget hit =
        isPointer(event) ? hitTestPointerAt(*rt, static_cast<float>(event.x), static_cast<float>(event.y), env.pointer)
                         : KivaUiHitTarget{};
    // The border of a window whose chat keeps it is not the window's to
    // resize: the interface neither shows its resize cursor nor starts one.
    if (isPointer(event) && hit.window &&
        chatOwnsWindowEdgeAt(*rt, game.chat, {static_cast<float>(event.x), static_cast<float>(event.y)}))
        setWindowResizable(*rt, hit.window->system_name, false);
    const bool overChat =
        isPointer(event) && overChatZone(zones, hit, {static_cast<float>(event.x), static_cast<float>(event.y)});
    for (const ChatZoneRef& ref : zones) {
        if (!takesEvent(game, ref, event, busy, hit, overChat)) continue;
        // The chat moves and resizes its window by writing to this rectangle through the holder,
        // so the runtime's window list must not be reallocated while the event is handled.
        sf::FloatRect& windowRect = rt->windows[static_cast<std::size_t>(ref.surface.windowIndex)].rect;
        KivaChatWindowHolder holder{&windowRect, env.screenHeight, env.topLimit};
        KivaChatInputEnv input;
        input.keyboardEnabled = isChatInputAllowed(*rt);
        input.fonts = env.fonts;
        input.window = env.window;
        input.trySend = [&game](std::string_view wire, std::string_view user, KivaChatTab tab) {
            return trySendUi(game, wire, user, tab);
        };
        input.holder = &holder;
        input.status = game.noticeFeed;
        input.game = &game;
        const sf::FloatRect before = windowRect;
        const bool handled =
            handleChatInput(game.chat, event, *ref.zone, *ref.surface.window, ref.rect, ref.key, input);
        // The change is reported even when the event counts as unhandled, since the rectangle may
        // have been altered all the same.
        if (windowRect != before) markUiChanged(*rt, 2);
        // A press that puts the caret into the composer gives the chat the
        // keys: the window focused before (one without chat access) keeps
        // them no longer.
        if (handled && event.kind == KivaInputKind::MouseButtonPressed &&
            lookupChatViewState(game.chat, ref.key).inputFocused)
            focusSurface(*rt, ref.surface);
        // A zone that takes the event but makes no use of it lets the next one try.
        if (handled) return true;
    }
    return false;
}

void clearMainChatOnCommand(KivaGame& game, const KivaUiOpenSurface& surface, std::string_view command) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (!c || !surface.window || surface.copyIndex >= 0 || !isMainGameChatWindow(*surface.window)) return;
    KivaUiRuntime* rt = &c->runtime;
    const std::optional<std::string> key = findChatZoneKeyOfWindow(*rt, surface);
    if (!key) return;
    // Creates the view if the zone has none yet, so a command works before the chat has ever been
    // used.
    KivaChatViewState& v = chatViewState(game.chat, *key);
    if (command == "chat_clear") {
        // Only the tab this view shows is cleared, but the composers of all views are reset. The
        // return skips the scroll request below.
        clearChatTab(game.chat, v.tab);
        resetAllChatComposers(game.chat);
        return;
    }
    if (command == "chat_expand" && surface.windowIndex >= 0) {
        sf::FloatRect& rect = rt->windows[static_cast<std::size_t>(surface.windowIndex)].rect;
        toggleChatMaximized(v, rect, *surface.window, KivaChatSpan{0.f, game.chat.screenHeight});
        markUiChanged(*rt, 2);
    }
    // Reached by other commands too. A view that was at the bottom asks to be scrolled there
    // again, while one scrolled up has any pending request withdrawn.
    v.scrollToBottomRequest = v.stickToBottom;
}

void addChatPopupTransients(KivaGame& game, KivaUiTransientList& list) {
    KivaChatState& chat = game.chat;
    for (auto& [key, view] : chat.views) {
        // Map nodes do not move, so the pointer holds while other views are added; it dangles once
        // the views are cleared, so the list must not be used after that.
        KivaTextField* composer = &view.composer;
        addTextFieldTransient(list, view.composer, std::string(kInputPrefix) + key, "window", "window",
                              [composer] { closeTextFieldMenu(*composer); });
        if (!view.contextMenu.open) continue;
        const std::string id = std::string(kMessagesPrefix) + key;
        addContextMenuTransient(list, view.contextMenu, id, "window", "window",
                                [&chat, key = key] { closePopupMenu(chatViewState(chat, key).contextMenu); }, {});
        // The menu is known to be in the list only if its id is on the last entry; without this
        // test the handler could land on another popup.
        if (list.empty() || list.back().id != id) continue;
        // The chosen row runs through the chat, which knows the submenu's ids.
        list.back().handleEvent = [&game, key = key](const KivaInputEvent& event, sf::Vector2f p) {
            // The view is looked up when the event arrives, so the handler holds a key and not a
            // reference that clearing the views would invalidate.
            KivaChatViewState& v = chatViewState(game.chat, key);
            return handleChatContextMenuEvent(&game, v, event, p.x, p.y);
        };
    }
}

// "chat.messages.main:log" gives "main:log"; an id with neither prefix belongs to some other popup
// and gives nothing.
std::optional<std::string> parseChatTransientId(std::string_view id) {
    if (id.starts_with(kMessagesPrefix)) return std::string(id.substr(kMessagesPrefix.size()));
    if (id.starts_with(kInputPrefix)) return std::string(id.substr(kInputPrefix.size()));
    return std::nullopt;
}

std::optional<std::string> findChatZoneKeyOfWindow(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface) {
    if (!surface.window) return std::nullopt;
    for (const KivaUiZoneDefinition& zone : surface.window->zones)
        if (visible(rt, surface, zone)) return surfaceZoneKey(rt, surface, zone.system_name);
    return std::nullopt;
}

bool isPointerOverChatWindow(const KivaUiRuntime& rt, const KivaUiPointerEnv& env, float x, float y,
                             std::string_view windowName) {
    const KivaUiHitTarget hit = hitTestPointerAt(rt, x, y, env);
    if (hit.kind == KivaUiHitKind::Transient && hit.entry) {
        const std::optional<std::string> key = parseChatTransientId(hit.entry->id);
        if (!key) return false;
        const std::string_view k = *key;
        // The character after the name must be a colon, so for the window "main" the keys "main"
        // and "main:log" match, but "main2:log" does not.
        return k == windowName ||
               (k.starts_with(windowName) && k.size() > windowName.size() && k[windowName.size()] == ':');
    }
    // A chat may sit in a user window as well as in an interface window.
    const bool window = hit.kind == KivaUiHitKind::DefaultWindow || hit.kind == KivaUiHitKind::Window ||
                        hit.kind == KivaUiHitKind::ModalWindow;
    // A popup without a chat id has already been answered with false, so only a direct hit on the
    // named window is left to count.
    return window && hit.window && hit.window->system_name == windowName;
}

void chatOwnsWindowEdge(const KivaUiRuntime& rt, const KivaChatState& chat, const KivaUiOpenSurface& s, sf::Vector2f p,
                        bool& owned) {
    // `owned` is both input and result: once a surface has set it, the remaining ones of a walk
    // are skipped and cannot take it back.
    if (owned || !s.window) return;
    if (resizeHandleAt(s.rect, p.x, p.y, 5.f) == 0) return;
    // Lying on the border is not enough, since another window may cover it there; the hit test
    // confirms that this window is the one under the pointer.
    if (!isPointerOverChatWindow(rt, {}, p.x, p.y, s.window->system_name)) return;
    for (const KivaUiZoneDefinition& zone : s.window->zones) {
        if (!visible(rt, s, zone)) continue;
        const KivaChatViewState& view = lookupChatViewState(chat, surfaceZoneKey(rt, s, zone.system_name));
        // The chat keeps the border either to resize the window itself or, when pinned or
        // maximised, to stop it from being resized.
        if (zone.chat_allow_resize || view.pinned || view.maximized) {
            owned = true;
            return;
        }
    }
}

bool chatOwnsWindowEdgeAt(const KivaUiRuntime& rt, const KivaChatState& chat, sf::Vector2f pointer) {
    bool owned = false;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) { chatOwnsWindowEdge(rt, chat, s, pointer, owned); });
    return owned;
}

void holdWindowWhileChatBusy(KivaUiRuntime& rt, const KivaChatState& chat, const KivaUiOpenSurface& s,
                             sf::Vector2f pointer) {
    if (!s.window) return;
    bool hasChat = false, held = false;
    for (const KivaUiZoneDefinition& zone : s.window->zones) {
        // Unlike visible(), this ignores the zone's display conditions, so a chat zone hidden in
        // the middle of a drag still holds its window.
        if (!zoneKindHas(zone.kind, KivaUiZoneKindTrait::chatView) || zone.archived) continue;
        hasChat = true;
        held = held || isChatViewBusy(lookupChatViewState(chat, surfaceZoneKey(rt, s, zone.system_name)));
    }
    // Set on each call, for windows without a chat too, so the definition's own flag comes back as
    // soon as the drag ends.
    setWindowDragAllowed(rt, s.window->system_name, !held && s.window->draggable);
    // Windows without a chat keep whatever resize permission they have.
    if (!hasChat) return;
    // A chat window's edges stay still too while its chat is busy, and the
    // border its chat keeps under the pointer is not the window's to resize.
    bool owned = false;
    chatOwnsWindowEdge(rt, chat, s, pointer, owned);
    // This also lifts the ban set by handleChatZoneEvent: once the chat is idle and the pointer
    // has left the border it keeps, the definition's flag applies again.
    setWindowResizable(rt, s.window->system_name, !held && !owned && s.window->resizable);
}
