#include "render/install_render.hpp"

#include "render/status_feed.hpp"
#include "ui/runtime/draw_context.hpp"
#include "widgets/fonts.hpp"

void installRender(KivaUiGameDrawHooks& drawHooks, const KivaStatusFeed& feed, const KivaUiFontSet& fonts) {
    drawHooks.statusFeedLines = [&feed, &fonts](const KivaUiZoneDefinition& zone) {
        return statusFeedLines(feed, zone, fonts);
    };
}
