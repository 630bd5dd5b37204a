/*
 * Reacts to a window having just opened by asking for the data its zones show and then placing the
 * caret in its focus zone. The window is scanned once: known spells are requested during the scan,
 * while friends and stats are only noted and requested afterwards. Friends and spells are asked
 * for only with a connected session. A window picked out by hasStatsWithoutSetstatPos takes a
 * short path that refreshes the stats and does nothing else.
 */
#include "game/commands/interface_slots.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/commands/window_refresh_requests.hpp"

#include "game/core/notices.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/features/friends_actions.hpp"
#include "game/game.hpp"
#include "game/spells/spell_catalog.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_text.hpp"

namespace {

// tableRowItemIndex compares table_content_source with the same 0 for spell rows, so the two must
// change together.
constexpr int kKnownSpellsSource = 0;

struct KivaOpenedWindowWants {
    bool friends = false;
    bool perks = false;
    bool knownSpells = false;
};

// Walks the zones: the friends list and perks are noted, each known-spells
// table asks for the spells itself.
KivaOpenedWindowWants scanOpenedWindow(KivaGame& game, const KivaUiWindowDefinition& window) {
    KivaOpenedWindowWants wants;
    // The window type alone is enough to want the friends list; a friends_list zone in a window of
    // another type asks for it too.
    wants.friends = window.type == KivaUiWindowType::friends || window.type == KivaUiWindowType::friends_add;
    for (const KivaUiZoneDefinition& zone : window.zones) {
        if (zone.kind == KivaUiZoneKind::friends_list) wants.friends = true;
        if (zone.kind == KivaUiZoneKind::perks) wants.perks = true;
        // The source number counts only on zones with the sourcedTable trait, so a 0 on another
        // kind of zone sends no request.
        if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::sourcedTable) &&
            zone.table_content_source == kKnownSpellsSource && isSessionConnected(game)) {
            if (KivaGameSession* session = connectedGameSession(game))
                (void)requestKnownSpells(*session, game.knownSpells);
            wants.knownSpells = true;  // the list changed, loaded or not
        }
    }
    return wants;
}

// The first zone with the focus name decides. If it is not editable or has no entity id, the
// result is null and a later zone of the same name is not tried.
const KivaUiZoneDefinition* focusZoneOf(const KivaUiWindowDefinition& window) {
    if (window.focus_zone.empty()) return nullptr;
    for (const KivaUiZoneDefinition& zone : window.zones)
        if (zone.system_name == window.focus_zone) return zone.editable && !zone.entity_id.empty() ? &zone : nullptr;
    return nullptr;
}

// The caret goes where a press at the centre of the zone's text would put it.
void focusZoneOnOpen(KivaGame& game, const KivaUiWindowDefinition& window) {
    const KivaUiZoneDefinition* zone = focusZoneOf(window);
    const std::optional<KivaFeatureContext> c = featureContext(game);
    // Focusing is optional: without a focus zone, a feature context or an edit callback the window
    // simply opens with no caret.
    if (!zone || !c || !game.appLinks.beginFocusZoneEdit) return;
    const std::optional<sf::FloatRect> rect = findZoneRect(c->runtime, window.system_name, zone->system_name);
    if (!rect) return;
    const sf::FloatRect text = zoneTextRect(*zone, *rect, nullptr, {});
    // For a text box at left 100 and top 40, 60 wide and 20 high, the press lands at 130, 50.
    game.appLinks.beginFocusZoneEdit(window, *zone, *rect, text.left + text.width / 2.f, text.top + text.height / 2.f);
}

}  // namespace

void onWindowOpened(KivaGame& game, const KivaUiWindowDefinition& window) {
    if (hasStatsWithoutSetstatPos(window)) {
        refreshStatsSoon(game);
        return;
    }
    // This call already sends the spell requests, so it must run once per opening.
    const KivaOpenedWindowWants wants = scanOpenedWindow(game, window);
    if (wants.perks) refreshStatsSoon(game);
    if (wants.knownSpells) markGameChanged(game, 0);
    if (wants.friends && isSessionConnected(game)) {
        requestFriendsListSoon(game);
        markGameChanged(game, 0);
    }
    if (window.type == KivaUiWindowType::friends_add) {
        prepareFriendsAdd(game);
        markGameChanged(game, 0);
    }
    // Comes last, so that prepareFriendsAdd has run before editing starts in that window.
    focusZoneOnOpen(game, window);
}
