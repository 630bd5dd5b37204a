/*
 * Prepares the context that zone drawers receive and answers questions about it, such as the
 * target, the content sizes and the zone conditions. For a preview, prepareEditorDrawContext
 * blanks the context, sets the runtime, creates the samples if needed and fills the rest from
 * them. The context owns little of its data: it holds plain pointers, and its callbacks capture
 * more of them, so the catalog, texture store, samples and window must outlive its use.
 */
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/editor_preview_states.hpp"

#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"
#include "world/open_container.hpp"
#include "world/player_stats.hpp"
#include "world/texture_store.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "widgets/rect_draw.hpp"

// Drops every pointer, callback and flag set before, so it has to run ahead of the binding and
// filling functions.
void initGameDrawContext(KivaUiGameDrawContext& ctx) { ctx = KivaUiGameDrawContext{}; }

sf::RenderTarget* drawContextTarget(const KivaUiGameDrawContext& ctx) {
    // The override goes first, so drawing can be sent elsewhere while the window stays set. The
    // result is null when neither is set.
    if (ctx.renderTargetOverride) return ctx.renderTargetOverride;
    return ctx.window;
}

namespace {

// The editor preview has no map to show: a framed panel marks where it lies.
void drawMapPlaceholder(const KivaUiGameDrawContext& ctx, const sf::FloatRect& r, sf::Color fill) {
    sf::RenderTarget* t = drawContextTarget(ctx);
    if (!t) return;
    drawOutlinedRect(*t, r, fill, sf::Color(80, 90, 110, 255), -1.f);
}

}  // namespace

void bindGameDataToDrawContext(KivaUiGameDrawContext& ctx, const KivaItemCatalog* catalog,
                               const KivaItemGraphics* graphics, KivaTextureStore* store) {
    // Nothing is cleared here: a null or not yet loaded argument leaves what the context already
    // held.
    const bool catalogLoaded = catalog && catalog->loaded;
    if (catalogLoaded) ctx.itemCatalog = catalog;
    if (graphics && graphics->loaded) ctx.itemGraphics = graphics;
    if (store && catalogLoaded) {
        ctx.itemTextureFor = [store](int sprite) { return itemTexture(*store, sprite); };
        ctx.itemSpriteIndexFor = [catalog](int index) {
            const KivaItemCatalogEntry* e = itemCatalogGet(*catalog, index);
            // An index without a catalog entry gives sprite 0.
            return e ? static_cast<int>(e->fields[kItemImage]) : 0;
        };
        ctx.textureStore = store;
    }
}

// Sample data of the editor's previews; the runtime keeps one for its life,
// since preview contexts point into it.
struct KivaUiPreviewSamples {
    std::vector<int> bag = [] {
        std::vector<int> v(30, 0);
        // The first 8 of the 30 slots hold items 100 to 107; the others stay 0.
        for (int i = 0; i < 8; ++i) v[static_cast<std::size_t>(i)] = 100 + i;
        return v;
    }();
    std::array<std::int32_t, 9> equip{105, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<std::int32_t, 3> tattoo{110, 0, 0};
    std::array<int, 3> bench{101, 0, 103};
    KivaOpenContainer container = [] {
        KivaOpenContainer c;
        c.open = 1;
        c.kind = 1;
        KivaItemInstance a, b;
        a.StdIdx = 101;
        b.StdIdx = 102;
        c.items = {a, b};
        return c;
    }();
    KivaPlayerStats stats = [] {
        KivaPlayerStats s;
        s.values[kStatHp] = 650;
        s.values[kStatMaxHp] = 1000;
        s.values[kStatMana] = 220;
        s.values[kStatMaxMana] = 500;
        s.values[kStatLevel] = 12;
        s.values[kStatGold] = 1500;
        // Each value is 10 plus the stat's own index, so neighbouring stats show different
        // numbers.
        for (int i = kStatStrength; i <= kStatAlchemist; ++i) s.values[static_cast<std::size_t>(i)] = 10 + i;
        s.values[kStatStatPoints] = 8;
        return s;
    }();
    std::string statsError;
    KivaUiListScrollStateMap listStates;
};

void fillEditorPreviewContext(KivaUiGameDrawContext& ctx, KivaUiPreviewSamples& s, sf::RenderWindow* window,
                              const KivaUiFontSet* fonts, KivaDrawTextFn drawText) {
    ctx.window = window;
    ctx.fonts = fonts;
    ctx.drawText = std::move(drawText);
    // These four repeat the health and mana in the sample stats; change both together, or the
    // preview shows two different values.
    ctx.hp = 650;
    ctx.hpMax = 1000;
    ctx.mana = 220;
    ctx.manaMax = 500;
    ctx.bagItemIndices = &s.bag;
    ctx.equipIndices = &s.equip;
    ctx.tattooIndices = &s.tattoo;
    ctx.openContainer = &s.container;
    ctx.playerStats = &s.stats;
    ctx.playerStatsLoaded = true;
    ctx.statsErrorText = &s.statsError;
    ctx.listScrollStateFor = [&s](std::string_view key) -> KivaUiListZoneScrollState& {
        return editorListScrollState(s.listStates, key);
    };
    // Both map callbacks refer to this very context, so it must stay alive and in place while
    // they, or copies of them, can run. The target is looked up at the call, so an override set
    // later is followed.
    ctx.drawMinimap = [&ctx](const sf::FloatRect& r) { drawMapPlaceholder(ctx, r, sf::Color(20, 24, 32, 200)); };
    ctx.drawFullMap = [&ctx](const sf::FloatRect& r) { drawMapPlaceholder(ctx, r, sf::Color(18, 22, 30, 200)); };
    ctx.flagProvider = [](std::string_view) { return false; };
    ctx.barProvider = [](std::string_view, std::string_view, const KivaUiWindowDefinition&) {
        // Whatever value a bar asks for, it shows 600 of 1000, which is 60 percent full.
        return std::pair<int, int>(600, 1000);
    };
    ctx.quickRows = 0;
    ctx.itemCreation = &s.bench;
    // The editor shows where every zone lies, bordered or not.
    ctx.previewMode = true;
    ctx.bordersForced = true;
}

void prepareEditorDrawContext(KivaUiGameDrawContext& ctx, sf::RenderWindow* window, KivaUiRuntime& runtime,
                              const KivaUiFontSet* fonts, KivaDrawTextFn drawText) {
    // Must come first, as it would wipe the runtime and cache settings made below.
    initGameDrawContext(ctx);
    ctx.runtime = &runtime;
    ctx.surfaceCacheEnabled = false;
    // Created once and then reused, so list scroll positions last from one preview frame to the
    // next.
    if (!runtime.previewSamples) runtime.previewSamples = std::make_shared<KivaUiPreviewSamples>();
    fillEditorPreviewContext(ctx, *runtime.previewSamples, window, fonts, std::move(drawText));
}

KivaUiListScrollStateMap& editorPreviewTableStates(KivaUiRuntime& runtime) {
    // The tables may be asked for before a preview was prepared; whichever comes first creates the
    // samples, and both then share one scroll map.
    if (!runtime.previewSamples) runtime.previewSamples = std::make_shared<KivaUiPreviewSamples>();
    return runtime.previewSamples->listStates;
}

const KivaUiContentSizes& drawContextContentSizes(const KivaUiGameDrawContext& ctx) {
    // Static, so that the returned reference stays valid after the call.
    static const KivaUiContentSizes kNoSizes;
    return ctx.runtime ? ctx.runtime->contentSizes : kNoSizes;
}

const KivaUiZoneKindTable& drawContextZoneKinds(const KivaUiGameDrawContext& ctx) {
    return ctx.runtime ? ctx.runtime->zoneKinds : builtInZoneKindTable();
}

KivaUiZoneConditionContext drawConditionContext(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                                const KivaItemInstance* item) {
    KivaUiZoneConditionContext c;
    // The window is kept by address here and in the providers below, so it must outlive the
    // returned context.
    c.window = &window;
    c.zones = &window.zones;
    const KivaUiRuntime* rt = ctx.runtime;
    if (item && rt && rt->gameHooks.itemKeyHolds) {
        // The item is copied into the provider, which therefore does not depend on the caller's
        // item; the catalog is still held by pointer.
        const KivaItemInstance shown = *item;
        const KivaItemCatalog* catalog = ctx.itemCatalog;
        auto holds = rt->gameHooks.itemKeyHolds;
        c.item_key_provider = [holds, shown, catalog](std::string_view key) { return holds(key, shown, catalog); };
    }
    if (ctx.flagProvider) {
        // Each callback is copied, so the result does not refer back to ctx. A provider missing in
        // ctx leaves its slot in the result untouched.
        auto flags = ctx.flagProvider;
        c.flag_provider = [flags](const std::string& key) { return flags(key); };
    }
    const KivaUiWindowDefinition* w = &window;
    if (ctx.buttonState) {
        auto state = ctx.buttonState;
        // Binds the window in, because the condition side passes only the zone while the game's
        // callback wants both.
        c.toggle_state_provider = [state, w](const KivaUiZoneDefinition& z) { return state(*w, z); };
    }
    if (ctx.barProvider) {
        auto bars = ctx.barProvider;
        c.value_provider = [bars, w](const std::string& a, const std::string& b) { return bars(a, b, *w); };
    }
    return c;
}
