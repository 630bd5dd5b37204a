/*
 * Connects the UI draw hooks to the status feed and the character preview, and sends map art log
 * lines to the tree wind log.
 */
#include "render/install_render.hpp"

#include "render/character_preview.hpp"
#include "render/status_feed.hpp"
#include "render/tree_wind.hpp"
#include "world/map_art.hpp"
#include "ui/runtime/draw_context.hpp"
#include "widgets/fonts.hpp"

void installRender(KivaUiGameDrawHooks& drawHooks, const KivaStatusFeed& feed, const KivaUiFontSet& fonts,
                   KivaTreeWind& trees) {
    // This writer is not stored in drawHooks, so it still refers to `trees` after the hooks are
    // gone.
    setMapArtLogWriter([&trees](const std::string& line) { writeTreeWindLog(trees.log, line); });
    drawHooks.statusFeedLines = [&feed, &fonts](const KivaUiZoneDefinition& zone) {
        return statusFeedLines(feed, zone, fonts);
    };
    drawHooks.statusFeedHasLines = [&feed](const KivaUiZoneDefinition& zone) { return statusFeedVisible(feed, zone); };
    drawHooks.drawCharacterPreviewZone = drawCharacterPreviewZone;
}
