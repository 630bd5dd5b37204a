#include "app/item_drag.hpp"

#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "game/items/item_actions.hpp"
#include "game/items/item_drag.hpp"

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

bool armItemDrag(KivaApplication& app, float x, float y) {
    return armItemDrag(app.routing.drag, itemActionContext(app), x, y);
}

void beginItemDragOnMove(KivaApplication& app, float x, float y) {
    beginItemDragOnMove(app.routing.drag, itemActionContext(app), x, y);
}

void dropDraggedItem(KivaApplication& app, float x, float y) {
    dropDraggedItem(app.routing.drag, itemActionContext(app), x, y);
}
