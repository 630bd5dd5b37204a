/*
 * Builds the friends list's popup menu, enters it among the interface's popups and turns a click
 * into a call of the installed handler. The items carry action values as ids, and the popup's
 * callback maps a clicked index back to such an id. Menu, handler and friend's name all live in
 * KivaFriendsState; opening the menu leaves contextName as it is, so the name has to be set
 * separately.
 */
#include "game/features/friends_state.hpp"

#include "base/localisation.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <utility>

void openFriendsContextMenu(KivaFriendsState& friends, float x, float y, unsigned areaWidth, unsigned areaHeight,
                            bool hasRow) {
    KivaPopupMenu request;
    request.x = x;
    request.y = y;
    request.areaWidth = areaWidth;
    request.areaHeight = areaHeight;
    request.closeOnChoose = true;
    KivaPopupMenuItem add;
    add.label = tr("game.friends.ctx.add", "Добавить в друзья");
    add.id = static_cast<int>(KivaFriendsCtxAction::add);
    KivaPopupMenuItem remove;
    remove.label = tr("game.friends.ctx.delete", "Удалить");
    remove.id = static_cast<int>(KivaFriendsCtxAction::remove);
    remove.enabled = hasRow;
    request.items = {add, remove};
    openPopupMenu(friends.contextMenu, std::move(request));
}

void setFriendsContextHandler(KivaFriendsState& friends, KivaFriendsContextHandler handler) {
    friends.contextActionHook = std::move(handler);
}

void runFriendsContextAction(KivaFriendsState& friends, int id) {
    // The handler may reset the state: take what it needs first.
    const KivaFriendsContextHandler handler = friends.contextActionHook;
    const std::string name = friends.contextName;
    closePopupMenu(friends.contextMenu);
    // Calling an empty std::function would throw; the menu is closed by now either way.
    if (!handler) return;
    // Adding passes an empty name, since the choice concerns no listed friend; removing without a
    // name does nothing.
    if (id == static_cast<int>(KivaFriendsCtxAction::add))
        handler(KivaFriendsCtxAction::add, {});
    else if (id == static_cast<int>(KivaFriendsCtxAction::remove) && !name.empty())
        handler(KivaFriendsCtxAction::remove, name);
}

void addFriendsContextMenuTransient(KivaFriendsState& friends, KivaUiTransientList& list) {
    if (!friends.contextMenu.open) return;
    addContextMenuTransient(
        list, friends.contextMenu, "friends.list.context_menu", "window", "friends",
        [&friends] { closePopupMenu(friends.contextMenu); },
        [&friends](int index) {
            const auto& items = friends.contextMenu.items;
            const bool known = index >= 0 && static_cast<std::size_t>(index) < items.size();
            // An index outside the items becomes id 0, which no action has: the menu closes and
            // the handler is not called.
            runFriendsContextAction(friends, known ? items[static_cast<std::size_t>(index)].id : 0);
        });
}
