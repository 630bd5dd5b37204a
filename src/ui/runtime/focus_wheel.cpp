#include "ui/runtime/focus_wheel.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <optional>

#include "base/logical_screen.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surface_cache.hpp"
#include "ui/runtime/tab_host_input.hpp"
#include "ui/runtime/zone_action.hpp"
#include "widgets/text_field_view.hpp"

namespace {
const sf::Font* zoneFontOf(const KivaUiFontSet* fonts, const KivaUiZoneDefinition& z) {
    if (!fonts) return nullptr;
    return fontByNameStr(*fonts, z.font_id.empty() ? std::string("default") : z.font_id);
}

bool onBarTrack(const KivaScrollBar& bar, float x, float y) {
    return (sf::FloatRect(bar.x, bar.y, bar.w, bar.h)).contains(x, y);
}

// Moves a bar by the wheel and copies its offset into the range.
void wheelBar(KivaScrollBar& bar, KivaScrollRange& range, float delta) {
    bar.offset -= delta * 24.f;
    clampScrollBar(bar);
    range.offset = bar.offset;
}

// Moves a range by the wheel and keeps its bar in step; false when it cannot scroll.
bool wheelRange(KivaScrollRange& range, KivaScrollBar& bar, float delta, float step) {
    if (!scrollRangeByWheel(range, delta, step)) return false;
    bar.offset = range.offset;
    clampScrollBar(bar);
    range.offset = bar.offset;
    return true;
}
}  // namespace

namespace {
// The focused text area's binding; none when its zone is gone or no longer
// copyable (the focus is then dropped).
std::optional<KivaTextFieldBinding> focusedZoneBinding(KivaUiRuntime& rt, const KivaUiFontSet* fonts) {
    if (rt.focusedZoneKey.empty()) return std::nullopt;
    const KivaUiZoneDefinition* found = nullptr;
    sf::FloatRect rect;
    std::vector<KivaUiOpenSurface> surfaces;
    collectOpenSurfaces(rt, surfaces);
    for (const auto& s : surfaces) {
        if (!s.window) continue;
        for (const auto& z : s.window->zones) {
            if (found) break;
            if (surfaceZoneKey(rt, s, z.system_name) == rt.focusedZoneKey) {
                found = &z;
                rect = computeZoneRect(rt.contentSizes, s.rect, z, *s.window);
                break;
            }
            if (z.kind == KivaUiZoneKind::tabs) {
                forEachTabPageZone(
                    rt, *s.window, s.rect, z, s.item,
                    [&](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& pz, const sf::FloatRect& r) {
                        if (!found && surfaceZoneKey(rt, s, pz.system_name) == rt.focusedZoneKey) {
                            found = &pz;
                            rect = r;
                        }
                    });
            }
        }
        if (found) break;
    }
    if (!found || !found->text_allow_copy) {
        rt.focusedZoneKey.clear();
        return std::nullopt;
    }
    KivaTextFieldBinding binding;
    binding.field = &zoneTextField(rt, rt.focusedZoneKey);
    binding.x = rect.left;
    binding.y = rect.top;
    binding.w = rect.width;
    binding.h = rect.height;
    binding.fontSize = static_cast<unsigned>(found->font_px > 0 ? found->font_px : 14);
    binding.font = zoneFontOf(fonts, *found);
    binding.multiline = false;
    binding.wrapWidth = std::max(rect.width, 8.f);
    return binding;
}
}  // namespace

void tickFocusedZoneTextField(KivaUiRuntime& rt, const KivaUiFontSet* fonts) {
    if (const auto binding = focusedZoneBinding(rt, fonts)) (void)tickTextFieldBinding(*binding);
}

bool handleFocusedZoneEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                            const KivaUiFontSet* fonts) {
    const auto found = focusedZoneBinding(rt, fonts);
    if (!found) return false;
    const KivaTextFieldBinding& binding = *found;
    KivaTextField& field = *binding.field;
    sf::Vector2f pointer(0.f, 0.f);
    sf::Vector2f size(1.f, 1.f);
    if (window) {
        pointer = pointerNow(rt, window);
        const auto ws = logicalWindowSize(*window);
        size = {static_cast<float>(ws.x), static_cast<float>(ws.y)};
    } else if (rt.input.pointer) {
        pointer = rt.input.pointer();
    }
    bool keepFocus = true;
    if (handleTextFieldBindingEvent(
            binding, &keepFocus, event, pointer.x, pointer.y, static_cast<unsigned>(size.x),
            static_cast<unsigned>(size.y), [] {}, true, true, true, false)) {
        if (!keepFocus) rt.focusedZoneKey.clear();
        return true;
    }
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        rt.focusedZoneKey.clear();
        closeTextFieldMenu(field);
        return true;
    }
    return field.contextMenu.open || field.dragSelecting;
}

bool handleMouseWheel(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                      const KivaUiFontSet* fonts, KivaUiEventPass pass) {
    if (event.kind != KivaInputKind::MouseWheel) return false;
    const float delta = event.wheelDelta;
    const sf::Vector2f p = pointerNow(rt, window);
    const auto sorted = sortedOpenSurfaces(rt);
    const KivaUiOpenSurface* target = nullptr;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (!it->window || windowTypeOf(*it->window) == kGameArea || !it->rect.contains(p.x, p.y)) continue;
        if (!eventPassAdmits(pass, it->window->interface_default)) continue;
        if (isPointTransparentInWindow(rt, *it, p.x, p.y)) continue;
        target = &*it;
        break;
    }
    if (!target) return false;
    const auto& s = *target;
    const KivaUiZoneDefinition* zone = zoneAtPoint(rt, *s.window, s.rect, p.x, p.y, s.item);
    if (!zone) return false;
    const KivaUiWindowDefinition* owner = s.window;
    const KivaUiWindowDefinition* layoutOwner = s.window;
    sf::FloatRect base = s.rect;
    KivaUiTabZoneHit pageHit;
    if (zone->kind == KivaUiZoneKind::tabs) {
        const auto hostRect = computeZoneRect(rt.contentSizes, s.rect, *zone, *s.window);
        if (tabHostStripWheel(rt, *s.window, *zone, hostRect, p.x, p.y, delta)) return true;
        if (tabPageZoneAtPoint(rt, *s.window, s.rect, *zone, p.x, p.y, rt.profile.windows, fonts, s.item, pageHit) &&
            pageHit.zone && pageHit.window) {
            zone = pageHit.zone;
            owner = pageHit.window;
            layoutOwner = pageHit.inlinePage ? &pageHit.pageWindow : pageHit.linkedWindow;
            base = pageHit.pageRect;
        }
    }
    const KivaUiZoneKind kind = zone->kind;
    const sf::FloatRect zr = computeZoneRect(rt.contentSizes, base, *zone, *layoutOwner);
    auto& hooks = rt.gameHooks;

    // Character preview: the wheel turns the figure.
    if (isRaceBoundGraphicZone(*zone)) {
        auto* editable = findWindowDefinitionMutable(rt, owner->system_name);
        KivaUiZoneDefinition* target = nullptr;
        if (editable)
            for (auto& z : editable->zones)
                if (z.system_name == zone->system_name) target = &z;
        KivaUiZoneDefinition* turned = target ? target : const_cast<KivaUiZoneDefinition*>(zone);
        const int dir = ((turned->graphic_figure_dir % 8) + 8) % 8;
        turned->graphic_figure_dir = delta <= 0.f ? (dir + 1) % 8 : (dir + 7) % 8;
        rt.pendingZoneRequest = true;
        rt.pendingZoneWindow = owner ? owner->system_name : std::string();
        rt.pendingZoneName = zone->system_name;
        return true;
    }
    const std::string key = owner ? listKey(*owner, *zone) : std::string();
    if (kind == KivaUiZoneKind::npc_talk_answers && zone->text_scroll && rt.zoneScrollMap && owner) {
        auto& state = (*rt.zoneScrollMap)[key];
        state.range.view = zr.height;
        if (scrollBarCanScroll(state.bar) && onBarTrack(state.bar, p.x, p.y))
            wheelBar(state.bar, state.range, delta);
        else
            wheelRange(state.range, state.bar, delta, 24.f);
        return true;
    }
    if (kind == KivaUiZoneKind::table_content && rt.listScrollStates && owner) {
        const sf::FloatRect inner(zr.left + 2.f, zr.top + 2.f, std::max(zr.width - 4.f, 8.f),
                                  std::max(zr.height - 4.f, 8.f));
        if (inner.contains(p.x, p.y)) {
            auto& state = listScrollStateFor(*rt.listScrollStates, key);
            if (hooks.tableContentWheel) hooks.tableContentWheel(*owner, *zone, zr, p.x, p.y, delta, state);
            return true;
        }
    }
    if (kind == KivaUiZoneKind::interface_layout && owner) {
        return scrollInterfaceLayoutZone(rt, *zone, zr, delta);
    }
    if (kind == KivaUiZoneKind::perks && owner && hooks.scrollPerksPanel) {
        if (hooks.scrollPerksPanel(*zone, zr, p.x, p.y, delta, owner->system_name)) {
            markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, s));
            return true;
        }
    }
    const bool listKind = kind == KivaUiZoneKind::rarity_loot_list || kind == KivaUiZoneKind::autoloot_item_table ||
                          kind == KivaUiZoneKind::punishment_rules_list || kind == KivaUiZoneKind::string_list ||
                          kind == KivaUiZoneKind::friends_list;
    if (listKind && rt.listScrollStates && owner) {
        auto& state = listScrollStateFor(*rt.listScrollStates, key);
        state.verticalRange.view = zr.height;
        if ((kind == KivaUiZoneKind::friends_list || zone->text_scroll) && scrollBarCanScroll(state.verticalBar) &&
            onBarTrack(state.verticalBar, p.x, p.y)) {
            wheelBar(state.verticalBar, state.verticalRange, delta);
            return true;
        }
        if (scrollRangeCanScroll(state.verticalRange)) {
            wheelRange(state.verticalRange, state.verticalBar, delta, 24.f);
            return true;
        }
        if (kind == KivaUiZoneKind::friends_list) return false;
        if (zone->text_scroll) return true;
    }
    if ((kind == KivaUiZoneKind::forge_recipe_list || kind == KivaUiZoneKind::forge_materials) && rt.forgeState &&
        rt.itemCatalog && rt.characterItems) {
        const auto& barFn = kind == KivaUiZoneKind::forge_recipe_list ? hooks.forgeRecipeBar : hooks.forgeMaterialsBar;
        if (KivaScrollBar* bar = barFn ? barFn() : nullptr; bar && scrollBarCanScroll(*bar)) {
            bar->offset -= delta * 24.f;
            clampScrollBar(*bar);
            if (hooks.forgeSyncOffsets) hooks.forgeSyncOffsets();
        }
        return true;
    }
    if (zone->entity_id == "Client.Admin.ChatHistoryPreview" && rt.listScrollStates && owner &&
        hooks.adminChatHistoryLineCount) {
        const std::size_t lines = hooks.adminChatHistoryLineCount();
        if (lines > 0) {
            const float lineHeight = static_cast<float>(zone->font_px > 0 ? zone->font_px : 12) + 2.f;
            auto& state = listScrollStateFor(*rt.listScrollStates, key);
            resizeScrollRange(state.verticalRange, static_cast<float>(lines) * lineHeight, zr.height);
            scrollRangeByWheel(state.verticalRange, delta, lineHeight);
            return true;
        }
    }
    if ((kind == KivaUiZoneKind::text_area || kind == KivaUiZoneKind::text_area_item_param) && zone->text_scroll) {
        const std::string zoneKey = surfaceZoneKey(rt, s, zone->system_name);
        auto& field = zoneTextField(rt, zoneKey);
        scrollTextFieldByWheel(field, delta, zr, static_cast<unsigned>(zone->font_px > 0 ? zone->font_px : 14),
                               zoneFontOf(fonts, *zone));
        markSurfaceDirty(rt.surfaceCache, surfaceKeyOfZoneKey(zoneKey));
        return true;
    }
    return false;
}
