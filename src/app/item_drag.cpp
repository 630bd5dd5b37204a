/*
 * Lends the item actions pointers into the application; the session may be null, and the context
 * must not outlive the application its notice callback captures.
 */
#include "app/item_drag.hpp"

#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "game/items/item_action_context.hpp"

KivaItemActionContext itemActionContext(KivaApplication& app) {
    KivaItemActionContext c;
    c.game = &app.game;
    c.session = app.connection.session.get();
    c.items = &app.playerItems;
    c.container = &app.world.openContainer;
    c.runtime = &app.runtime;
    c.catalog = app.itemCatalog.get();
    c.notice = [&app](const std::string& text) { pushAppNotice(app, text); };
    return c;
}
