/*
 * Finds the item shown at a point of a zone and gathers the popups that are open. Recipe lists and
 * the autoloot table work out their own row and build an item from its index; other zones, and
 * misses in those two, go to the shared hit test. That test knows nothing of the game, so it gets
 * a plain description of the zone and callbacks that look up items, offsets and table rows. Popups
 * are appended in stacking order, each part of the game adding its own.
 */
#include "game/commands/interface_slots.hpp"

#include "game/commands/zone_item_providers.hpp"
#include "game/core/feature_context.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_zones.hpp"
#include "game/spells/spell_hud_popups.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/item_zone_class.hpp"
#include "world/item_zone_cells.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/zone_popups.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/text_field_view.hpp"

namespace {

// The runtime's own catalog comes first, the condition catalog second. The result is null when
// neither is set.
const KivaItemCatalog* gameItemCatalog(const KivaUiRuntime& rt) {
    return rt.itemCatalog ? rt.itemCatalog : rt.conditionItemCatalog;
}

// Recipes and autoloot rows carry just an item index, so an instance with a count of 1 is built
// around it. The other fields keep their defaults.
KivaItemInstance itemOfIndex(int index) {
    KivaItemInstance item;
    item.StdIdx = index;
    item.Count = 1;
    return item;
}

KivaItemZoneInfo zoneInfoOf(const KivaUiZoneDefinition& zone) {
    KivaItemZoneInfo info;
    info.kind = itemZoneClassOf(zone.kind);
    info.systemName = zone.system_name;
    info.inventoryIndex = parseIndexSuffix(zone.system_name, "inv_");
    info.columns = zone.inventory_cols;
    info.rows = zone.inventory_rows;
    info.source = zone.inventory_source;
    info.wearSlot = zone.wear_slot;
    return info;
}

// These two window types show the other character's items; the rest show the player's.
bool showsViewedItems(const KivaUiWindowDefinition& window) {
    return window.type == KivaUiWindowType::steal_bag || window.type == KivaUiWindowType::equip_view;
}

// The autoloot row under the point, through the zone's filter when it has a list state.
std::optional<KivaItemInstance> autolootItemAt(KivaFeatureContext& c, const KivaUiWindowDefinition& window,
                                               const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                               sf::Vector2f point) {
    std::string filter;
    float offset = 0.f;
    bool filterShown = false;
    // The state is looked up without creating one. With no states, or none for this table, the
    // filter stays empty, the offset 0 and the filter line hidden.
    if (const KivaUiRuntime& rt = c.runtime; rt.listScrollStates) {
        const auto found = rt.listScrollStates->find(tableKeyOf(window, zone));
        if (found != rt.listScrollStates->end()) {
            filter = found->second.filterField.text;
            offset = found->second.verticalRange.offset;
            // The filter counts as shown while it is being edited, even when still empty, and
            // afterwards for as long as it holds text.
            filterShown = found->second.filterEditing || !filter.empty();
        }
    }
    // A context local to this call is enough, since it just has to carry the row source into
    // filterAutolootRows. Its callback refers to c and must not outlive the call.
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.autolootRows = [&c] { return collectAutolootRows(c.game, gameItemCatalog(c.runtime)); };
    const auto rows = filterAutolootRows(ctx, filter);
    const int row = autolootRowAtPointer(zone, zoneRect, point, offset, static_cast<int>(rows.size()), filterShown);
    // The row counts within the filtered list, not the full one. With three rows left by the
    // filter, rows 0 to 2 give an item, while -1 or 3 gives none.
    if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
    return itemOfIndex(rows[static_cast<std::size_t>(row)].itemIndex);
}

// What the item zones' hit test reads of the game: both characters' items
// and, for a table, the row selection a press makes.
KivaItemZoneContext itemZoneContext(KivaFeatureContext& c, const KivaUiWindowDefinition& window,
                                    const KivaUiZoneDefinition& zone) {
    KivaGame& game = c.game;
    // The callbacks set below hold the game, window and zone by reference, so the context may be
    // used only while those live. itemAtZonePoint passes it straight to the hit test.
    KivaItemZoneContext context;
    context.characterItems = game.appLinks.playerItems;
    context.openContainer = game.appLinks.openContainer;
    context.firstIndexFor = [&game](const std::string& windowName, const std::string& zoneName) {
        return quickInventoryOffset(game.itemViews, windowName, zoneName);
    };
    // The window name passed in is ignored: the captured window's type chooses whose items are
    // read.
    context.itemsForWindow = [&game, &window](const std::string&) -> const KivaCharacterItems* {
        return showsViewedItems(window) ? game.appLinks.otherItems : game.appLinks.playerItems;
    };
    context.selectTableRowAt = [&game, rt = &c.runtime, &window, &zone](const std::string&, const KivaItemZoneInfo&,
                                                                        const sf::FloatRect& rect, sf::Vector2f pointer,
                                                                        int& itemIndex) {
        // The hook needs a scroll state to work on, so without the hook or the states no row is
        // selected.
        if (!rt->gameHooks.selectTableRowAt || !rt->listScrollStates) return false;
        KivaUiListZoneScrollState& state = listScrollStateFor(*rt->listScrollStates, tableKeyOf(window, zone));
        int row = -1;
        std::string key;
        // itemIndex is written only after the hook has accepted a row; on failure the caller's
        // value stays as it was.
        if (!rt->gameHooks.selectTableRowAt(window, zone, rect, pointer.x, pointer.y, state, row, key)) return false;
        itemIndex = tableRowItemIndex(game, window, zone, key);
        return true;
    };
    return context;
}

}  // namespace

std::optional<KivaItemInstance> itemAtZonePoint(KivaFeatureContext& c, const KivaUiWindowDefinition& window,
                                                const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                                sf::Vector2f point) {
    KivaGame& game = c.game;
    if (zone.kind == KivaUiZoneKind::forge_recipe_list) {
        // A negative product means no recipe lies under the point, while 0 is a valid item index.
        // On a miss the shared hit test below is still asked.
        if (const int product = forgeRecipeAtPoint(game.forge, zone, zoneRect, point, gameItemCatalog(c.runtime),
                                                   game.appLinks.playerItems);
            product >= 0)
            return itemOfIndex(product);
    } else if (zone.kind == KivaUiZoneKind::autoloot_item_table) {
        if (auto item = autolootItemAt(c, window, zone, zoneRect, point)) return item;
    }
    return zoneItemUnderPointer(window.system_name, zoneInfoOf(zone), itemZoneContext(c, window, zone), zoneRect,
                                point);
}

namespace {

void addFieldMenu(KivaUiTransientList& list, KivaTextField* field, const std::string& id, std::string_view layer,
                  std::string_view owner) {
    // A missing field or a closed menu adds nothing, so callers can pass their links without
    // checking them.
    if (!field || !field->contextMenu.open) return;
    // The close action keeps the field pointer, so the field must live for as long as the list
    // entry can be used.
    addTextFieldTransient(list, *field, id, layer, owner, [field] { closeTextFieldMenu(*field); });
}

}  // namespace

// Later entries lie on top: the order is the stacking order. The spell HUD,
// macro dialogs, buff panel, chat input and friends popups come from their
// panels once those are built; the value drop-down and the reference
// picker are sources of the popup registry itself.
void collectGamePopups(KivaGame& game, KivaUiTransientList& list, float width, float height) {
    const KivaGameTextFieldLinks& w = game.textFields;
    addSpellHudTransients(game.spellHud, list, width, height);
    // These popups need the runtime, which is reached through the feature context and not through
    // the game directly.
    withFeatureContext(game, [&list, width, height](KivaFeatureContext& c) {
        KivaUiRuntime& runtime = c.runtime;
        collectInterfaceLayoutOverlays(runtime, list);
        addEditFieldPopups(runtime, list);
        addTableColumnsPopup(runtime, list, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                             runtime.fonts ? fontByName(*runtime.fonts, "default") : nullptr);
    });
    addAutoActionTransients(game, list, width, height, nullptr);
    addBuffPanelMenuTransient(game.buffState, list);
    // A missing flag counts as not being in a game, so the title screen's login fields still get
    // their menus.
    if (!w.inGame || !*w.inGame) {
        addFieldMenu(list, w.accountField, "title.account", "overlay", "title");
        addFieldMenu(list, w.passwordField, "title.password", "overlay", "title");
    }
    addChatPopupTransients(game, list);
    // The edit is checked for null before its active flag. An edit without a key gets the general
    // owner name, so the popup's owner is never empty.
    if (KivaUiZoneTextEdit* edit = w.zoneEdit; edit && edit->active)
        addFieldMenu(list, &edit->field, "game.editable_manual", "window", edit->key.empty() ? "editable" : edit->key);
    addFriendsContextMenuTransient(game.friends, list);
    // The search field's menu is left out once the forge is closed, even if the field still has it
    // marked open.
    if (game.forge.open) addFieldMenu(list, &game.forge.searchField, "forge.search", "window", "forge");
}
