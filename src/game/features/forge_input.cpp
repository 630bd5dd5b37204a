#include "game/features/forge_input.hpp"

#include "base/localisation.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/forge_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/fonts.hpp"
#include "widgets/text_field_view.hpp"
#include "world/item_catalog.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kForgeSelectOp = 18;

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

bool searchTakesEvents(const KivaForgeState& forge) {
    return forge.open && forge.searchFocused && forge.searchRect.width > 0.f;
}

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
    if (const KivaItemCatalogEntry* entry = itemCatalogGet(catalog, product))
        step.item = pickLanguageText(entry->rName, entry->eName);
    step.x = forge.forgeCellX;
    step.y = forge.forgeCellY;
    recordMacroStep(game, step);
}

}  // namespace

// While the search field has the focus it takes the window's events (keys
// and text always); a press outside it drops the focus and is not taken.
bool handleForgeSearchEvent(KivaForgeState& forge, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font, unsigned size) {
    if (!searchTakesEvents(forge)) return false;
    const bool press = event.kind == KivaInputKind::MouseButtonPressed;
    if (press && !forge.searchField.contextMenu.open && !forge.searchRect.contains(pointer)) {
        forge.searchFocused = false;
        return false;
    }
    const std::string before = forge.searchField.text;
    const bool used = handleTextFieldBindingEvent(searchBinding(forge, font, size), &forge.searchFocused, event,
                                                  pointer.x, pointer.y, logicalSize.x, logicalSize.y, {}, true, true,
                                                  true, true);
    if (forge.searchField.text != before) {
        // A new search shows its list from the top.
        forge.recipeScrollBar.offset = 0.f;
        forge.recipeScroll = 0.f;
    }
    return used || event.kind == KivaInputKind::KeyPressed || event.kind == KivaInputKind::TextEntered;
}

void tickForgeSearchField(KivaForgeState& forge, const sf::Font* font, unsigned size) {
    if (searchTakesEvents(forge)) (void)tickTextFieldBinding(searchBinding(forge, font, size));
}

bool pressForgeZone(KivaGame& game, const sf::FloatRect& zone, float x, float y, const sf::Font* font, unsigned size,
                    bool& filterChanged) {
    KivaForgeState& forge = game.forge;
    if (!forge.open || !zone.contains(x, y)) return false;
    const float dy = y - zone.top;
    if (dy < kForgeSearchRowHeight) {
        forge.searchFocused = true;
        forge.selectionActive = true;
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
        return true;
    }
    KivaScrollBar& bar = forge.recipeScrollBar;
    if (scrollBarCanScroll(bar) && pressScrollBar(bar, x, y)) {
        forge.recipeScroll = bar.offset;
        return true;
    }
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    const int product = forgeItemAt(forge, zone, x, y, catalog, game.appLinks.playerItems);
    if (product < 0) return false;
    forge.selectedProduct = product;
    recordSelection(game, product, *catalog);
    return true;
}

void installForgeHooks(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.forgeFilterEditing = [&game] { return game.forge.open && game.forge.searchFocused; };
    hooks.forgeRecipeListPress = [&game, &runtime](const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                                   float x, float y, bool& filterChanged) {
        const sf::Font* font = runtime.fonts
                                   ? fontByName(*runtime.fonts, zone.font_id.empty() ? "default" : zone.font_id.c_str())
                                   : nullptr;
        const unsigned size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : kForgeSearchFontSize;
        return pressForgeZone(game, rect, x, y, font, size, filterChanged);
    };
    hooks.forgeRecipeBar = [&game] { return &game.forge.recipeScrollBar; };
    hooks.forgeMaterialsBar = [&game] { return &game.forge.materialsScrollBar; };
    hooks.forgeSyncOffsets = [&game] {
        game.forge.recipeScroll = game.forge.recipeScrollBar.offset;
        game.forge.materialsScrollOffset = game.forge.materialsScrollBar.offset;
    };
}
