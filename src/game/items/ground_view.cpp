/*
 * Shows what lies in a ground container, depot or another player's bag, and handles the requests
 * that go with it. A ground reply passes through applyGroundViewReply when the player asked for
 * it, or through showGroundRefreshReply when it renews an open view; both fill the shared open
 * container by way of fillContainer. Depot pages are switched on the server first, then re-read,
 * and selectDepotTab brings the window's buttons or tabs into line. For players, viewedPlayer has
 * to be set before their data or bag can be asked for, and viewOtherBag sets the target that
 * stealItem needs.
 */
#include "game/items/ground_view.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/notices.hpp"
#include "game/core/window_types.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "net/view_replies.hpp"
#include "net/view_requests.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/item_instance.hpp"
#include "world/open_container.hpp"

#include <optional>
#include <string>

namespace {

// The page number is appended to this prefix, so page 2 is looked up as "game:depot_tab_2". The
// buttons in the window definitions must carry the same command.
constexpr std::string_view kDepotTabCommand = "game:depot_tab_";

KivaUiWindowType windowTypeOf(int kind) { return static_cast<KivaUiWindowType>(containerWindowType(kind)); }

// Step shared by every VG answer: fill the container, mark a change only when
// something the player sees changed.
void fillContainer(KivaGame& game, KivaOpenContainer& container, int x, int y, int kind,
                   const KivaContainerReply& reply) {
    // Taken before parsing overwrites the container. A refresh that brings the same items at the
    // same place then gives an equal value and marks no change.
    const std::uint64_t before = containerFingerprint(container);
    // The capacity for the kind is used as it is when there is no interface context; otherwise the
    // profile can give another count for this window type.
    int cells = containerCapacity(kind);
    if (const std::optional<KivaFeatureContext> c = featureContext(game))
        cells = groundItemsCellCount(c->runtime.profile, windowTypeOf(kind), cells);
    parseContainerContents(reply, container, cells);
    container.kind = kind;
    container.x = x;
    container.y = y;
    container.open = 1;
    if (containerFingerprint(container) != before) markGameChanged(game);
}

std::string vgErrorText(int code) {
    switch (code) {
        case 1:
            return tr("game.msg.vg_err1", "Too far away");
        case 2:
            return tr("game.msg.vg_err2", "Locked");
        case 3:
            return tr("game.msg.vg_err3", "Kill all monsters first");
        default:
            return tr("game.msg.vg_err0", "Cannot view items here");
    }
}

std::string vgFailedText() { return tr("game.msg.vg_failed", "Failed to view items on the ground (VG)"); }

}  // namespace

std::uint64_t containerFingerprint(const KivaOpenContainer& c) {
    // FNV-1a over the fields the player sees.
    std::uint64_t h = 1469598103934665603ull;
    // Eight bytes go in for each value, lowest first. 258 is mixed as 2, 1 and then six zeros, so
    // the result does not depend on the machine's byte order.
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // The cast to 32 bits keeps a negative number from filling the upper half with ones: -1 goes
    // in as 0x00000000ffffffff.
    mix(static_cast<std::uint32_t>(c.kind));
    mix(static_cast<std::uint32_t>(c.x));
    mix(static_cast<std::uint32_t>(c.y));
    mix(static_cast<std::uint32_t>(c.id));
    // The order of the items counts as well, so moving an item to another place normally changes
    // the result even though the contents are the same.
    for (const KivaItemInstance& item : c.items) {
        mix(static_cast<std::uint32_t>(item.StdIdx));
        mix(static_cast<std::uint32_t>(item.Count));
    }
    for (unsigned char ch : c.name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

bool applyGroundViewReply(KivaGame& game, int x, int y, const KivaContainerReply& reply) {
    KivaOpenContainer* container = game.appLinks.openContainer;
    // A refusal is handled first because it carries a code with a more exact text than the general
    // failure below.
    if (reply.rejected) {
        pushNotice(game, vgErrorText(reply.rejectCode));
        return false;
    }
    if (!reply.ok || !container) {
        pushNotice(game, vgFailedText());
        return false;
    }
    // A reply without a kind is treated as kind 1 here, while a refresh keeps the kind that the
    // container already has.
    const int kind = reply.kind == 0 ? 1 : reply.kind;
    fillContainer(game, *container, x, y, kind, reply);
    if (!container->name.empty()) pushNotice(game, corpseLookLine(container->name));
    if (kind == 3)
        pushNotice(game, tr("game.msg.guild_depot_stub", "Guild depot is in development and will be available later"));
    // Only kinds 2 and 3 have pages, and the container's id is the page number for them.
    if (kind == 2 || kind == 3) selectDepotTab(game, kind, container->id);
    return true;
}

bool refreshGroundView(KivaGame& game) {
    const KivaOpenContainer* container = game.appLinks.openContainer;
    KivaGameSession* session = connectedGameSession(game);
    // Kind 0 means that no container is shown, so there is no position to ask about.
    if (!container || !container->open || container->kind == 0 || !session) return false;
    // The position asked for is kept and handed on with the reply, which is compared with the
    // container again before it is shown.
    const int x = container->x, y = container->y;
    return showGroundRefreshReply(game, x, y, requestGroundItems(*session, x, y));
}

void refreshGroundViewSoon(KivaGame& game) {
    const KivaOpenContainer* container = game.appLinks.openContainer;
    // The queue is used only when a refresh could succeed now. In the other cases the direct call
    // is made, which returns early by itself if there is no session or open container.
    if (game.appLinks.queueGroundRefresh && isSessionConnected(game) && container && container->open &&
        container->kind != 0)
        game.appLinks.queueGroundRefresh(container->x, container->y);
    else
        (void)refreshGroundView(game);
}

bool showGroundRefreshReply(KivaGame& game, int x, int y, const KivaContainerReply& reply) {
    KivaOpenContainer* container = game.appLinks.openContainer;
    // The player closed it, or opened another, since the asking.
    if (!container || !container->open || container->kind == 0 || container->x != x || container->y != y) return false;
    if (!reportRequestResult(game, reply, "game.msg.vg_failed", "Failed to view items on the ground (VG)"))
        return false;
    // Kind 0 in the reply keeps the current kind, so a refresh does not turn a depot into an
    // ordinary container.
    fillContainer(game, *container, x, y, reply.kind == 0 ? container->kind : reply.kind, reply);
    return true;
}

bool openGroundAt(KivaGame& game, int x, int y) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // A refused or failed view ends here, so it records no macro step and opens no window.
    if (!applyGroundViewReply(game, x, y, requestGroundItems(*session, x, y))) return false;
    KivaMacroStep step;
    step.op = 4;
    step.x = x;
    step.y = y;
    recordMacroStep(game, step);
    if (const KivaOpenContainer* container = game.appLinks.openContainer) {
        (void)openGameWindow(game, windowTypeOf(container->kind));
        // A depot's window may open only now: its page's toggle shows the page.
        selectDepotTab(game, container->kind, container->id);
    }
    return true;
}

bool viewItemsOnGround(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaItemViewState& views = game.itemViews;
    const KivaOpenContainer* container = game.appLinks.openContainer;
    int x = 0, y = 0;
    // A pending position goes before the open container; without either there is nothing to view.
    if (views.groundPending) {
        x = views.pendingX;
        y = views.pendingY;
    } else if (container && container->open && container->kind != 0) {
        x = container->x;
        y = container->y;
    } else {
        return false;
    }
    // Cleared before the request, so a position is used once even if the server refuses it. The
    // next call then falls back to the open container.
    views.groundPending = false;
    return applyGroundViewReply(game, x, y, requestGroundItems(*session, x, y));
}

bool showDepotPage(KivaGame& game, int page) {
    KivaOpenContainer* container = game.appLinks.openContainer;
    KivaGameSession* session = connectedGameSession(game);
    // The result is true although nothing was done, as it is on every other path through this
    // function.
    if (!session || !container || !container->open || (container->kind != 2 && container->kind != 3)) return true;
    const int kind = container->kind;
    // The server is told which depot is meant by a flag: 1 for kind 3, 0 for kind 2.
    const KivaWireReply reply = requestDepotTab(*session, kind == 3 ? 1 : 0, page);
    if (!isReplyAccepted(reply)) {
        // The click may already have moved the button or tab, so it is put back to the page that
        // the container still shows.
        selectDepotTab(game, kind, container->id);
        (void)reportRequestResult(game, reply, "game.msg.cannot_do_action", "Вы не можете этого сделать");
        return true;
    }
    // Set once the server has accepted the page, because applyGroundViewReply selects the tab by
    // this id.
    container->id = page;
    selectDepotTab(game, kind, page);
    const int x = container->x, y = container->y;
    if (applyGroundViewReply(game, x, y, requestGroundItems(*session, x, y)))
        (void)openGameWindow(game, windowTypeOf(container->kind));
    else
        selectDepotTab(game, kind, container->id);
    return true;
}

void selectDepotTab(KivaGame& game, int kind, int page) {
    std::optional<KivaFeatureContext> c = featureContext(game);
    // Pages run from 0 to 4. Callers pass the container's kind and id unchecked, so other kinds
    // are expected here and ignored.
    if (!c || page < 0 || page > 4 || (kind != 2 && kind != 3)) return;
    KivaUiRuntime* rt = &c->runtime;
    const std::string command = std::string(kDepotTabCommand) + std::to_string(page);
    const KivaUiWindowType type = windowTypeOf(kind);
    for (const KivaUiRuntimeWindow& w : rt->windows) {
        if (!w.open || !w.definition || w.definition->type != type) continue;
        const KivaUiWindowDefinition& window = *w.definition;
        // The page's tab button shows the page the depot shows, also after
        // the server refused another one.
        if (const KivaUiZoneDefinition* toggle = findToggleZoneWithClientCmd(window, command)) {
            // The toggle flips the button, so it is called only for one that is off; otherwise
            // selecting the current page again would switch it off.
            if (!isToggleOn(*rt, window, *toggle)) toggleButtonOnOff(*rt, window, *toggle);
            return;
        }
        for (const KivaUiZoneDefinition& host : window.zones) {
            if (!zoneKindHas(host.kind, KivaUiZoneKindTrait::tabHost)) continue;
            // The tab is found by the command on it, not by its position. If the button for page 2
            // lies on the first tab, index 0 is activated.
            for (std::size_t p = 0; p < host.tab_pages.size(); ++p)
                for (const KivaUiZoneDefinition& z : host.tab_pages[p].zones)
                    if (zoneHasClientCmd(z, command)) {
                        setActiveTab(rt->tabStates, tabWindowKey(window.system_name), host.system_name,
                                     static_cast<std::int32_t>(p));
                        return;
                    }
        }
    }
}

bool viewOtherBag(KivaGame& game) {
    KivaItemViewState& views = game.itemViews;
    KivaGameSession* session = connectedGameSession(game);
    if (!views.viewedPlayer || !session) return false;
    const KivaBagReply reply = requestViewOtherBag(*session, *views.viewedPlayer);
    if (!isReplyAccepted(reply)) {
        // This code in the reply text has its own notice; other refusals share the general one.
        if (reply.reply.find("-ERR1") != std::string::npos)
            pushNotice(game, tr("game.msg.too_far", "Слишком далеко"));
        else
            showCannotDoAction(game);
        return false;
    }
    if (game.appLinks.otherItems) parseBagItems(reply.slots, game.appLinks.otherItems->bag);
    // Stealing keeps its own copy of the target, which stealItem clears after a success. A refused
    // attempt leaves it set, so the player can try again.
    views.stealTarget = views.viewedPlayer;
    withFeatureContext(game, [](KivaFeatureContext& c) {
        closeWindowOfType(c.runtime, KivaUiWindowType::equip_view);
        // An empty result means that no window of this type was opened. The bag has been read by
        // then, so the function still returns true.
        if (openWindowOfType(c.runtime, KivaUiWindowType::steal_bag, false, std::nullopt).empty())
            pushNotice(c.game, tr("game.msg.steal_bag_missing", "Окно воровства (steal_bag) не найдено в UI"));
        markUiChanged(c.runtime, 3);
    });
    return true;
}

bool stealItem(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    KivaItemViewState& views = game.itemViews;
    const KivaUiCommandSource* source = currentCommandSource(c.runtime);
    // The slot is worked out from the click point inside the zone, so the window, zone, point and
    // rectangle are all needed.
    const bool complete = source && source->window && source->zone && source->hasPoint && source->hasZoneRect;
    if (!views.stealTarget || !complete) {
        clearCommandSource(c.runtime);
        return true;
    }
    // Must be read before the source is cleared on the next line, since the pointer refers to the
    // runtime's current source.
    const std::optional<int> slot = inventorySlotOfSource(*source, game.appLinks.otherItems);
    clearCommandSource(c.runtime);
    KivaGameSession* session = c.session;
    if (!slot || !session) return true;
    const KivaWireReply reply = requestStealItem(*session, *views.stealTarget, *slot);
    if (!isReplyAccepted(reply)) {
        showCannotDoAction(game);
        return true;
    }
    pushNotice(game, tr("game.msg.steal_ok", "Вы украли вещь"));
    closeWindowOfType(c.runtime, KivaUiWindowType::steal_bag);
    views.stealTarget.reset();
    // The stolen item is now expected in the own bag, which has to be asked for again to show it.
    refreshBagSoon(game);
    return true;
}

bool viewPlayerData(KivaGame& game) {
    KivaItemViewState& views = game.itemViews;
    KivaGameSession* session = connectedGameSession(game);
    if (!views.viewedPlayer || !session) return false;
    KivaViewedPlayerReply reply = requestViewPlayer(*session, *views.viewedPlayer);
    if (!isReplyAccepted(reply)) {
        pushNotice(game, tr("game.msg.view_player_failed", "Не удалось получить данные игрока"));
        return false;
    }
    // The record is replaced only by an accepted reply; after a failure the earlier one stays. The
    // reply is moved and must not be used after this.
    views.viewedPlayerRecord = std::move(reply);
    markGameChanged(game);
    return true;
}

void closeStaleContainer(KivaFeatureContext& c) {
    KivaOpenContainer* container = c.game.appLinks.openContainer;
    if (!container || container->kind == 0) return;
    const auto type = static_cast<KivaUiWindowType>(containerWindowType(container->kind));
    // The window may have been closed without the container being told. Emptying the record then
    // keeps later refreshes from asking about a view that nobody sees.
    if (!isWindowTypeOpen(c.runtime, type)) *container = KivaOpenContainer{};
}

void closeStaleContainer(KivaGame& game) {
    withFeatureContext(game, [](KivaFeatureContext& c) { closeStaleContainer(c); });
}
