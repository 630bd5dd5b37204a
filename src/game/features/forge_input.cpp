/*
 * Turns presses, wheel turns and keys on the forge's two zones into changes of game.forge. A press
 * in the recipe zone is claimed first, then goes by its height to the search field, the filter
 * buttons, the scroll bar or a recipe row. Scrolling moves a bar, and its offset is then copied
 * into the state; the copy matters because forgeItemAt reads recipeScroll and not the bar. A press
 * on the search row stores the rectangle that later key events and ticks need.
 */
#include "game/features/forge_input.hpp"
#include "game/features/forge_tooltip.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_links.hpp"
#include "game/features/forge_rows.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "widgets/fonts.hpp"
#include "widgets/text_field_view.hpp"
#include "world/item_catalog.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kForgeSelectOp = 18;

// Built anew for each call, so it follows the current rectangle; it points into the forge state
// and must not be kept beyond it.
KivaTextFieldBinding searchBinding(KivaForgeState& forge, const sf::Font* font, unsigned size) {
    KivaTextFieldBinding binding;
    binding.field = &forge.searchField;
    binding.x = forge.searchRect.left;
    binding.y = forge.searchRect.top;
    binding.w = forge.searchRect.width;
    binding.h = forge.searchRect.height;
    binding.fontSize = size;
    binding.font = font;
    return binding;
}

// Focus alone is not enough: the binding takes its geometry from searchRect, and a rectangle
// without width gives it none.
bool searchTakesEvents(const KivaForgeState& forge) {
    return forge.open && forge.searchFocused && forge.searchRect.width > 0.f;
}

// Buttons 0 and 10 have flags of their own and the rest flip one bit of the mask: button 3 turns
// mask 1 into 5. Callers must rule out -1 first, as it would reach the shift with a negative
// count.
void toggleFilter(KivaForgeState& forge, int button) {
    if (button == 0) {
        forge.haveMaterialsFilter = !forge.haveMaterialsFilter;
    } else if (button == 10) {
        forge.otherFilter = !forge.otherFilter;
    } else {
        // Button b stands for category bit b - 1.
        forge.categoryFilterMask = static_cast<std::uint16_t>(forge.categoryFilterMask ^ (1u << (button - 1)));
    }
}

void recordSelection(KivaGame& game, int product, const KivaItemCatalog& catalog) {
    const KivaForgeState& forge = game.forge;
    KivaMacroStep step;
    step.op = kForgeSelectOp;
    step.std = product;
    // A product the catalogue does not know is still recorded, by its number and without a name.
    if (const KivaItemCatalogEntry* entry = itemCatalogGet(catalog, product))
        step.item = pickLanguageText(entry->rName, entry->eName);
    step.x = forge.forgeCellX;
    step.y = forge.forgeCellY;
    recordMacroStep(game, step);
}

// The list offsets follow their scroll bars.
void syncForgeOffsets(KivaForgeState& forge) {
    forge.recipeScroll = forge.recipeScrollBar.offset;
    forge.materialsScrollOffset = forge.materialsScrollBar.offset;
}

// A bar's drag follows the pointer until the button is let go.
void holdForgeBarDrag(KivaUiRuntime& rt, KivaForgeState& forge, KivaScrollBar& bar) {
    // The closure stays in the runtime after the press has returned, so the forge state and the
    // bar it refers to must live on until the drag is dropped.
    rt.heldDrag = [&forge, &bar](sf::Vector2f p, bool release) {
        if (release)
            endScrollBarDrag(bar);
        else
            dragScrollBar(bar, p.x, p.y);
        syncForgeOffsets(forge);
    };
}

// Forge lists, while the runtime has the items; a modifier sends the press
// on to the bindings.
bool forgePressAllowed(const KivaUiZonePress& p) {
    const KivaUiRuntime& rt = *p.runtime;
    return p.button == 0 && rt.itemCatalog && rt.characterItems && !p.mods.ctrl && !p.mods.alt && !p.mods.shift;
}

bool pressForgeRecipes(KivaGame& game, KivaUiZonePress& p) {
    if (!forgePressAllowed(p)) return false;
    // Claimed before the position is examined, so a press below the last recipe is used up too and
    // does not reach the bindings.
    takeZonePress(p);
    KivaUiRuntime& rt = *p.runtime;
    const KivaUiZoneDefinition& zone = *p.zone;
    const sf::Font* font =
        rt.fonts ? fontByName(*rt.fonts, zone.font_id.empty() ? "default" : zone.font_id.c_str()) : nullptr;
    const unsigned size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : kForgeSearchFontSize;
    bool filterChanged = false;
    if (pressForgeZone(game, p.zoneRect, p.x, p.y, font, size, filterChanged)) {
        // Called after the switch has been made, so the listener sees the new filters.
        if (filterChanged && game.forge.filterChanged) game.forge.filterChanged();
        KivaScrollBar& bar = game.forge.recipeScrollBar;
        // When the bar is not being dragged, a drag left from an earlier press is dropped; it
        // would otherwise go on moving its bar with the pointer.
        if (bar.dragging)
            holdForgeBarDrag(rt, game.forge, bar);
        else
            rt.heldDrag = nullptr;
    }
    redrawPressedWindow(p);
    return true;
}

bool pressForgeMaterials(KivaGame& game, KivaUiZonePress& p) {
    if (!forgePressAllowed(p)) return false;
    takeZonePress(p);
    KivaScrollBar& bar = game.forge.materialsScrollBar;
    if (scrollBarCanScroll(bar) && pressScrollBar(bar, p.x, p.y)) {
        syncForgeOffsets(game.forge);
        if (bar.dragging)
            holdForgeBarDrag(*p.runtime, game.forge, bar);
        else
            p.runtime->heldDrag = nullptr;
    }
    redrawPressedWindow(p);
    return true;
}

// Forge lists, while the runtime has the items, keep the wheel.
std::optional<bool> wheelForgeList(KivaGame& game, KivaUiZoneWheel& w, KivaScrollBar& bar) {
    const KivaUiRuntime& rt = *w.runtime;
    // No value leaves the wheel undecided, while the true below keeps it even when the list is too
    // short to scroll.
    if (!rt.itemCatalog || !rt.characterItems) return std::nullopt;
    if (scrollBarCanScroll(bar)) {
        // A delta of 1 takes an offset of 60 to 36. The clamp must come before the copy, or the
        // state would hold an offset outside the bar's range.
        bar.offset -= w.delta * 24.f;
        clampScrollBar(bar);
        syncForgeOffsets(game.forge);
    }
    return true;
}

}  // namespace

// While the search field has the focus it takes the window's events (keys
// and text always); a press outside it drops the focus and is not taken.
bool handleForgeSearchEvent(KivaForgeState& forge, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font, unsigned size) {
    if (!searchTakesEvents(forge)) return false;
    const bool press = event.kind == KivaInputKind::MouseButtonPressed;
    // An open context menu is exempt, because a press on it can fall outside the field and must
    // still reach it.
    if (press && !forge.searchField.contextMenu.open && !forge.searchRect.contains(pointer)) {
        forge.searchFocused = false;
        return false;
    }
    // Kept to tell real edits from events that were used but left the text alone, such as a caret
    // move.
    const std::string before = forge.searchField.text;
    const bool used =
        handleTextFieldBindingEvent(searchBinding(forge, font, size), &forge.searchFocused, event, pointer.x, pointer.y,
                                    logicalSize.x, logicalSize.y, {}, true, true, true, true);
    if (forge.searchField.text != before) {
        // A new search shows its list from the top.
        forge.recipeScrollBar.offset = 0.f;
        forge.recipeScroll = 0.f;
    }
    // Keys the field did not use are claimed all the same, or typing a search could also set off a
    // hotkey.
    return used || event.kind == KivaInputKind::KeyPressed || event.kind == KivaInputKind::TextEntered;
}

void tickForgeSearchField(KivaForgeState& forge, const sf::Font* font, unsigned size) {
    // The same test as for events, so a held key stops repeating as soon as the focus is lost.
    if (searchTakesEvents(forge)) (void)tickTextFieldBinding(searchBinding(forge, font, size));
}

// The distance from the zone's top picks the part: with the top at 100, y 110 is the search row,
// 130 the filter row and 160 the list. A press that returns false inside the zone keeps the
// earlier selection but has already taken the focus from the search field.
bool pressForgeZone(KivaGame& game, const sf::FloatRect& zone, float x, float y, const sf::Font* font, unsigned size,
                    bool& filterChanged) {
    KivaForgeState& forge = game.forge;
    if (!forge.open || !zone.contains(x, y)) return false;
    const float dy = y - zone.top;
    if (dy < kForgeSearchRowHeight) {
        forge.searchFocused = true;
        forge.selectionActive = true;
        // The stored rectangle is in window coordinates, while the press below is passed relative
        // to the field.
        forge.searchRect = sf::FloatRect(zone.left, zone.top, zone.width, kForgeSearchRowHeight);
        pressTextFieldAt(forge.searchField, x - zone.left, dy, zone.width, kForgeSearchRowHeight, size, font);
        return true;
    }
    forge.searchFocused = false;
    if (dy < kForgeListTop) {
        const int button = forgeFilterIndexAt(zone, x, y);
        if (button >= 0) {
            toggleFilter(forge, button);
            filterChanged = true;
        }
        // A press between the buttons is handled as well, only without filterChanged.
        return true;
    }
    KivaScrollBar& bar = forge.recipeScrollBar;
    // The bar comes before the rows, since it covers part of the list.
    if (scrollBarCanScroll(bar) && pressScrollBar(bar, x, y)) {
        forge.recipeScroll = bar.offset;
        return true;
    }
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    const int product = forgeItemAt(forge, zone, x, y, catalog, game.appLinks.playerItems);
    // A product of 0 or more also proves the catalogue is not null, as forgeItemAt answers -1
    // without one; the dereference below rests on that.
    if (product < 0) return false;
    forge.selectedProduct = product;
    recordSelection(game, product, *catalog);
    return true;
}

void installForgeHooks(KivaGame& game, KivaUiRuntime& runtime) {
    using K = KivaUiZoneKind;
    KivaUiZoneKindRow recipes;
    // These handlers hold the game by reference, so it must outlive the runtime's use of them.
    recipes.press = [&game](KivaUiZonePress& p) { return pressForgeRecipes(game, p); };
    recipes.wheel = [&game](KivaUiZoneWheel& w) { return wheelForgeList(game, w, game.forge.recipeScrollBar); };
    recipes.holdsInput = [&game] { return game.forge.open && game.forge.searchFocused; };
    fillGameZoneKindRow(runtime, K::forge_recipe_list, "features", std::move(recipes));
    KivaUiZoneKindRow materials;
    materials.press = [&game](KivaUiZonePress& p) { return pressForgeMaterials(game, p); };
    materials.wheel = [&game](KivaUiZoneWheel& w) { return wheelForgeList(game, w, game.forge.materialsScrollBar); };
    fillGameZoneKindRow(runtime, K::forge_materials, "features", std::move(materials));
}
