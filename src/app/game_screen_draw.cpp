// Drawing the game screen, layer by layer.
#include "app/game_screen_draw.hpp"
#include "app/hotkey_prompt_routing.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "app/cursor_helpers.hpp"
#include "app/routing_support.hpp"
#include "app/zone_edit_wiring.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "base/text_util.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "game/commands/game_screen.hpp"
#include "render/frame_timing.hpp"
#include "render/playfield_frame.hpp"
#include "render/status_feed.hpp"
#include "tools/ui_editor/ui_editor_input.hpp"
#include "tools/ui_editor/ui_editor_services.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/status_lines.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/ui_color.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/resize_handles.hpp"
#include "world/frame_predicates.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Shared by the diagnostic boxes and the notice fallback. The alpha of 210 counts only for the
// boxes, since the notice zone takes just red, green and blue from it.
const sf::Color kBoxFill(10, 14, 22, 210);

void drawNoticesWithoutZone(KivaApplication& app);

// The playfield's size before any scaling. Multiplied by the letterbox scale it gives the size on
// screen, and the offscreen texture in drawGame is created with the same two numbers.
sf::Vector2f playfieldPixelSize() {
    return {static_cast<float>(gameAreaPixelWidth()), static_cast<float>(gameAreaPixelHeight())};
}

// Looks the weapon up in equipment slot 2. An empty slot (index 0 or below), a catalog not loaded
// yet or an item unknown to it all count as not ranged.
bool weaponIsRanged(const KivaApplication& app) {
    const KivaItemInstance& weapon = app.playerItems.equipment[2];
    if (weapon.StdIdx <= 0 || !app.itemCatalog) return false;
    const KivaItemCatalogEntry* entry = itemCatalogGet(*app.itemCatalog, weapon.StdIdx);
    return entry && entry->fields[kItemSkillType] == 3;
}

void fillBox(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour) {
    drawRect(target, {x, y, w, h}, colour, sf::Color::Transparent);
}

// Draws each line of `text` from (x, y), `step` apart.
void drawLines(const KivaApplication& app, const std::string& text, float x, float y, float step, unsigned size,
               sf::Color colour) {
    // Splitting with getline means an empty text draws nothing and a closing newline adds no blank
    // line. countTextLines counts the same way, so a box sized with it fits the lines drawn here.
    std::istringstream in(text);
    std::string line;
    for (float top = y; std::getline(in, line); top += step) app.drawText(line, x, top, size, colour, nullptr);
}

// True while the game itself or one of the application's two reset questions blocks the interface.
// drawInterface compares the answer with the last frame's, so a new blocking question belongs in
// this test.
bool interfaceBlocked(const KivaApplication& app) {
    return gameInterfaceBlocked(app.game) || app.routing.controlsResetConfirmOpen || app.signIn.layoutResetConfirmOpen;
}

// Copies the catalog indices of bag, equipment and bench into flat arrays that the draw context
// points at. It has to run each frame before the interface is drawn, or the windows would show the
// items of an earlier frame.
void publishItemIndices(KivaApplication& app) {
    app.uiBagIndices.resize(app.playerItems.bag.size());
    for (std::size_t i = 0; i < app.playerItems.bag.size(); ++i) app.uiBagIndices[i] = app.playerItems.bag[i].StdIdx;
    // The loop is bounded by the published array, so both equipment arrays and the viewed player's
    // index array need at least as many entries.
    for (std::size_t i = 0; i < app.uiEquipIndices.size(); ++i) {
        app.uiEquipIndices[i] = app.playerItems.equipment[i].StdIdx;
        app.uiViewedEquipIndices[i] = app.otherItems.equipment[i].StdIdx;
    }
    // Each bench cell publishes the item and the bag slot it came from; the two arrays are read by
    // the same index and must stay in step.
    for (std::size_t i = 0; i < app.uiBenchIndices.size(); ++i) {
        app.uiBenchIndices[i] = app.routing.drag.bench[i].itemIndex;
        app.uiBenchBagSlots[i] = app.routing.drag.bench[i].originSlot;
    }
}

// Rebuilds the interface's draw context for this frame. Nearly everything is lent by pointer or by
// a lambda holding `app` by reference, so the context is only good while the application and the
// objects behind it live.
void fillInterfaceContext(KivaApplication& app) {
    KivaUiGameDrawContext& ctx = app.uiDrawContext;
    // Comes first, so that the assignments below have the last word over anything it sets.
    initGameDrawContext(ctx);
    ctx.window = app.window.get();
    ctx.runtime = &app.runtime;
    ctx.fonts = &app.fonts;
    ctx.drawText = app.drawText;
    const KivaLocalWalkState& w = app.world.walk;
    ctx.playerX = w.drawX;
    ctx.playerY = w.drawY;
    ctx.hp = w.hp;
    ctx.hpMax = w.maxHp;
    ctx.mana = w.mana;
    ctx.manaMax = w.maxMana;
    ctx.bagItemIndices = &app.uiBagIndices;
    ctx.characterItems = &app.playerItems;
    ctx.openContainer = &app.world.openContainer;
    const auto& viewed = app.game.itemViews.viewedPlayerRecord;
    // Points into the optional record itself, so it holds only until that record is replaced or
    // cleared. With nobody viewed the pointer is null and the loaded flag false.
    ctx.viewedPlayer = viewed ? &*viewed : nullptr;
    ctx.viewedPlayerLoaded = viewed.has_value();
    ctx.equipIndices = &app.uiEquipIndices;
    ctx.itemCreation = &app.uiBenchIndices;
    ctx.benchBagSlots = &app.uiBenchBagSlots;
    bindGameDataToDrawContext(ctx, app.itemCatalog.get(), &app.itemGraphics, app.textureStore.get());
    const sf::Vector2i pointer = logicalMousePosition(*app.window);
    ctx.pointerX = static_cast<float>(pointer.x);
    ctx.pointerY = static_cast<float>(pointer.y);
    ctx.pointerKnown = true;
    ctx.pointerPressed = sf::Mouse::isButtonPressed(sf::Mouse::Left);
    ctx.statusFeed = &app.statusFeed;
    ctx.game = app.uiDrawHooks;
    ctx.surfaceCacheEnabled = getUiSurfaceDrawCache();
    ctx.pointerEnv = gamePointerEnv(app);
    ctx.zoneTextEdit = &app.zoneTextEdit;
    // A surface without a window definition is never live; the others are live while the layout
    // panel is active in their window.
    ctx.surfaceLive = [&app](const KivaUiOpenSurface& s) {
        return s.window && isLayoutPanelActiveIn(app.runtime, *s.window);
    };
    KivaUiRuntime& rt = app.runtime;
    // Saved toggles follow the flags their providers read.
    syncToggleStates(rt);
    // The runtime's providers are taken over only when set, so an empty one does not replace what
    // the context already holds.
    if (rt.flagProvider) ctx.flagProvider = rt.flagProvider;
    if (rt.barValueProvider) ctx.barProvider = rt.barValueProvider;
    // The lambda keeps the map pointer by value, because `lists` ends with this if statement. It
    // returns a reference, so scroll changes made while drawing land in the runtime's own state.
    if (KivaUiListScrollStateMap* lists = rt.listScrollStates)
        ctx.listScrollStateFor = [lists](std::string_view key) -> KivaUiListZoneScrollState& {
            return listScrollStateFor(*lists, std::string(key));
        };
    // Values behind editable zones show what their owners hold now.
    ctx.textValueProvider = [&app](std::string_view key) -> std::optional<std::string> {
        // Text keys are tried first, then numbers, for which the gold amount being dropped and the
        // player's gold are passed along. A key that neither knows gives no value, which differs
        // from an empty text.
        const KivaUiEditableOwners& owners = app.runtime.editableOwners;
        if (isEditableTextKey(owners, key)) return getEditableText(owners, key);
        if (const auto n = getEditableNumber(owners, key, &app.dropGoldAmount, editablePlayerGold(app)))
            return std::to_string(*n);
        return std::nullopt;
    };
    ctx.npcTalkScrollState = [&app](std::string_view key) -> KivaUiNpcTalkAnswersScrollState& {
        // The lookup creates an entry the first time a key is asked for, so a new answer list
        // starts with a fresh scroll state and keeps it in later frames.
        return app.npcTalkAnswerScroll[std::string(key)];
    };
    // Runs last, when the application's part of the context is complete and can be read or
    // replaced by the game's features.
    fillGameDrawContext(app.game, app.world.map.get(), ctx);
}

// Draws a question in a 150 high panel at the centre of the logical screen. On 800 x 600 with a
// width of 460 the panel starts at (170, 225) and its button row at y 337, which is 112 below the
// panel's top.
void drawConfirmation(KivaApplication& app, float width, const std::string& title, const std::string& body) {
    sf::RenderWindow& window = *app.window;
    const sf::Vector2u size = logicalTargetSize(window);
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    const sf::FloatRect panel(W / 2.f - width / 2.f, H / 2.f - 75.f, width, 150.f);
    const KivaButtonRow row = layoutButtonRow(panel, 10.f, panel.top + 150.f - 38.f, 26.f, false);
    KivaDialogStyle style;
    style.okMode = true;  // OK and Cancel, as the title's question
    drawModalDialog(window, app.drawText, sf::FloatRect(0.f, 0.f, W, H), panel, title, row, style);
    if (app.drawText)
        app.drawText(body, panel.left + 16.f, panel.top + 44.f, 13, sf::Color(210, 214, 224, 255), "default");
}

// Prepares the frame's data first, then draws from back to front: windows, fallback notices, game
// dialogs, the hotkey prompt, the two reset questions and the game's confirmations. Moving a call
// changes what covers what.
void drawInterface(KivaApplication& app) {
    publishItemIndices(app);
    // Feature states follow the windows the player closed.
    followWindowTypes(app.game.registries.windows, app.runtime);
    fillInterfaceContext(app);
    beginFramePhase(app.frameTiming, 7);
    const bool blocked = interfaceBlocked(app);
    // Cached window images were drawn under the other state, so they are dropped when blocking
    // starts or ends. Testing for the change keeps the cache useful while a question stays open.
    if (blocked != app.interfaceWasBlocked) invalidateSurfaceCache(app.runtime);
    app.interfaceWasBlocked = blocked;
    app.uiDrawContext.interfaceBusy = blocked;
    KivaUiGameFrameInputs in;
    in.window = app.window.get();
    in.drawContext = &app.uiDrawContext;
    in.overlayTextDrawer = app.drawText;
    in.runtime = &app.runtime;
    in.itemCatalog = app.itemCatalog.get();
    in.itemGraphics = &app.itemGraphics;
    in.textureStore = app.textureStore.get();
    in.fonts = &app.fonts;
    in.defaultFont = app.defaultFont;
    // Popups are refreshed before their list is handed over, so the draw below uses this frame's
    // state.
    refreshGamePopups(app);
    in.popups = &app.transients;
    in.tooltipTracker = &app.runtime.tooltipHover;
    in.zoneTextEdit = &app.zoneTextEdit;
    in.pointerEnvProvider = [&app] { return gamePointerEnv(app); };
    // No tooltip appears while an item or window is dragged or while a dropdown or picker is open.
    // A negative `dragWindow` means no window is being dragged, so window 0 counts as one.
    in.tooltipSuppressed = [&app] {
        return app.routing.drag.dragging || app.runtime.dragWindow >= 0 || app.enumDropdown.open || app.refPicker.open;
    };
    fillGameFrameOverlays(app.game, app.world.map.get(), app.uiDrawContext, in);
    drawGameInterface(in);
    drawNoticesWithoutZone(app);
    drawGameDialogs(app.game, *app.window, app.drawText, app.defaultFont);
    drawHotkeyPrompt(app);
    if (app.routing.controlsResetConfirmOpen)
        drawConfirmation(app, 460.f, tr("game.controls.reset_confirm.title", "Reset controls?"),
                         tr("game.controls.reset_confirm.body", "Control and all hotkeys will be reset."));
    if (app.signIn.layoutResetConfirmOpen)
        drawConfirmation(app, 440.f, tr("game.ui_layout.reset_all.title", "Reset window layout?"),
                         tr("game.ui_layout.reset_all.body", "All windows return to the profile layout."));
    drawGameConfirmations(app.game, *app.window, app.drawText, &app.fonts, app.runtime.profile);
}

// Notices show in the profile's notice zones. While no open one can hold a
// line (none open, or one too small for its font), they show in a box in the
// game area's lower left corner: a refusal is never lost.
void drawNoticesWithoutZone(KivaApplication& app) {
    // Set by the first visible zone that can hold a line. The return inside the visitor only skips
    // work for the remaining zones; it does not end the walk.
    bool zoneShows = false;
    forEachVisibleZone(app.runtime, [&](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                        const sf::FloatRect& rect, const KivaItemInstance* item) {
        if (zoneShows || !zoneKindHas(zone.kind, KivaUiZoneKindTrait::statusLines)) return;
        zoneShows =
            statusZoneHoldsLine(zone, rect) && isZoneVisible(zone, makeZoneConditionContext(app.runtime, window, item));
    });
    if (zoneShows || !app.hasDefaultFont) return;
    // Before a frame has placed the playfield the stored area is empty, and gameAreaPlayfieldRect
    // then answers with the whole logical screen.
    const sf::FloatRect area = app.gameArea.width >= 2.f ? app.gameArea : gameAreaPlayfieldRect(app);
    // drawZone wants a window definition, but this box belongs to no window. An empty one is made
    // once and kept for later frames.
    static const KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::system_messages;
    // The box leaves 8 pixels free on each side and stops growing at 560: an area 400 wide gives
    // 384. Below 40, meaning an area narrower than 56, the box is left out.
    zone.w = std::min(560.f, area.width - 16.f);
    zone.bg_color = makeUiColor(kBoxFill.r, kBoxFill.g, kBoxFill.b);
    zone.text_color = makeUiColor(245, 235, 200);
    if (zone.w < 40.f || !statusFeedVisible(app.statusFeed, zone)) return;
    const std::vector<std::string> lines = statusFeedLines(app.statusFeed, zone, app.fonts);
    if (lines.empty()) return;
    // As high as its lines, standing on the game area's bottom edge.
    zone.h = statusLineHeight(zone) * static_cast<float>(lines.size()) + 8.f;
    // With a line height of 16, three lines make the box 56 high, and its top lies 64 above the
    // area's bottom edge because of the 8 pixel margin.
    const sf::FloatRect rect(area.left + 8.f, area.top + area.height - zone.h - 8.f, zone.w, zone.h);
    drawZone(app.uiDrawContext, window, zone, rect, nullptr, std::string());
}

// Remembers the last cell the pointer was on, so the texts stay when the pointer leaves the game
// area. Inside the area but on no cell, nothing is drawn in that frame and the remembered cell is
// kept.
void drawGridTexts(KivaApplication& app, bool pointerInArea, sf::Vector2f pointer) {
    if (pointerInArea) {
        int cx = 0, cy = 0;
        if (!pointerCell(app, pointer, cx, cy)) return;
        app.gridCellKnown = true;
        app.gridCell = {cx, cy};
        app.gridMouse = pointer;
    }
    if (!app.gridCellKnown || !app.drawText) return;
    const sf::Color colour =
        app.game.playfieldGrid.colour ? sf::Color(250, 185, 185, 255) : sf::Color(235, 240, 250, 255);
    // Rounds to the nearest whole number where a plain cast would cut: 12.6 shows as 13.
    auto num = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    app.drawText("Map cell: " + std::to_string(app.gridCell.x) + ", " + std::to_string(app.gridCell.y), 8.f, 8.f, 16,
                 colour, nullptr);
    app.drawText("Mouse px: " + num(app.gridMouse.x) + ", " + num(app.gridMouse.y), 8.f, 28.f, 16, colour, nullptr);
    app.drawText("Player Cell: " + std::to_string(app.world.walk.tileX) + ", " + std::to_string(app.world.walk.tileY),
                 8.f, 48.f, 16, colour, nullptr);
}

// Chooses the cursor by priority: window edges for resizing, then the editor or interface, then
// the playfield, and last the system cursor. Each step that chooses one ends the search, so the
// order decides who wins. Without focus the cursor is left alone.
void cursorStep(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    if (!window.hasFocus()) return;
    const bool editors = app.interfaceEditorOpen || app.particleEditor.open;
    if (app.inGame && !editors) {
        const sf::Vector2i mouse = logicalMousePosition(window);
        applyChatDragGuard(app.runtime, app.game.chat, {static_cast<float>(mouse.x), static_cast<float>(mouse.y)});
    }
    if (updateResizeCursor(window)) return;
    bool chosen = false;
    if (app.interfaceEditorOpen)
        chosen = trackWindowSettingsPointer(app.uiEditor, window, logicalTargetSize(window));
    else if (app.inGame)
        chosen = updateInterfaceCursor(window, app.runtime, app.game, app.defaultFont, gamePointerEnv(app));
    if (chosen) return;
    // Either a window index or a copy id marks a drag. During one the playfield may not choose the
    // cursor, so the code falls through to the system cursor.
    const bool dragging = app.runtime.dragWindow >= 0 || app.runtime.dragCopyId != 0;
    if (app.inGame && !editors && isGameInputAllowed(app.runtime) && !dragging) {
        const sf::Vector2i mouse = logicalMousePosition(window);
        int cx = 0, cy = 0;
        const bool onPlayfield =
            pointerCell(app, sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)), cx, cy);
        const sf::FloatRect view = appCameraViewRect(app);
        // The first cell row in view and the number of rows around the player, for example 15 for
        // a vertical range of 7. The range is raised to at least 1, so there are never fewer than
        // 3 rows.
        const int topRow = static_cast<int>(std::floor(view.top / kCellPixels));
        const int rows = 2 * std::max(1, getVisSizeY()) + 1;
        // Slot 0 is a real slot, hence the test for 0 or more; a negative number means no forge
        // slot is pending.
        const bool armed = app.routing.forgeTarget || app.routing.drag.pendingForgeSlot >= 0;
        chooseCursor(app.cursors, window, app.world.snapshot, app.world.map.get(), cx, cy, topRow, rows, onPlayfield,
                     armed);
        return;
    }
    KivaCursorCache& cache = cursorCacheInstance();
    // The system cursors have to exist in the cache before one of them is set on the window.
    createSystemCursors(cache);
    (void)setMouseCursorType(cache, window, 0);
}

// Stacks up to three boxes in the upper right corner, each moving up when one above it is not
// shown. They stay hidden while the interface editor is open, and without a font there is nothing
// to write.
void drawDiagnosticBoxes(KivaApplication& app) {
    if (app.interfaceEditorOpen || !app.hasDefaultFont || !app.drawText) return;
    sf::RenderWindow& window = *app.window;
    const float W = static_cast<float>(logicalTargetSize(window).x);
    const bool fpsBox = getShowLoopSyncRtt();
    if (fpsBox) {
        const float x = W - 138.f - 6.f;
        fillBox(window, x, 6.f, 138.f, 18.f, kBoxFill);
        // Rounded to a whole number, and never shown below zero.
        const long fps = std::max(0L, std::lround(app.framesPerSecond));
        app.drawText("fps:" + std::to_string(fps), x + 4.f, 7.f, 13, sf::Color(190, 220, 255, 255), nullptr);
    }
    bool playfieldBox = false;
    if (getShowPlayfieldPerfHud()) {
        const std::string text = playfieldPerfHudText(app.playfieldTiming);
        if (!text.empty()) {
            playfieldBox = true;
            // With the fps box shown this one starts at 30: 6 margin, 18 box height and 6 gap. The
            // box takes 16 per line plus 4, matching the step given to drawLines.
            const float x = W - 220.f - 6.f, y = fpsBox ? 30.f : 6.f;
            fillBox(window, x, y, 220.f, 16.f * static_cast<float>(countTextLines(text)) + 4.f, kBoxFill);
            drawLines(app, text, x + 4.f, y + 1.f, 16.f, 12, sf::Color(180, 255, 200, 255));
        }
    }
    if (getShowFramePerfLog()) {
        const std::string text = framePerfHudText(app.frameTiming);
        if (!text.empty()) {
            // The 40 leaves room for a playfield box of two lines, 2 * 16 + 4 = 36 high, and a gap
            // of 4. With both other boxes shown this one starts at 70.
            const float x = W - 248.f - 6.f, y = (fpsBox ? 30.f : 6.f) + (playfieldBox ? 40.f : 0.f);
            fillBox(window, x, y, 248.f, 15.f * static_cast<float>(countTextLines(text)) + 4.f, kBoxFill);
            drawLines(app, text, x + 4.f, y + 1.f, 15.f, 12, sf::Color(255, 210, 150, 255));
        }
    }
}

}  // namespace

// The range counts cells to each side of the centre, not the whole width. Raising it to 1 keeps a
// setting of 0 or less from giving an empty playfield; the letterbox and visibleCells both build
// on it.
sf::Vector2i visibleCellRange() { return {std::max(1, getVisSizeX()), std::max(1, getVisSizeY())}; }

// Works out which map cells to draw, with the last column and row exclusive. With the view
// starting in column 20, a range of 10 and a largest image of 4 cells, m is 3, the columns run
// from 15 up to but not including 48, and fullColumns is 33. The full counts ignore the map's
// edges, while first and last are cut to them.
KivaVisibleCells visibleCells(const KivaApplication& app) {
    KivaVisibleCells v;
    // Without a map the default value goes back, so callers need no check of their own.
    if (!app.world.map) return v;
    const sf::FloatRect view = appCameraViewRect(app);
    const int c0 = static_cast<int>(std::floor(view.left / kCellPixels));
    const int r0 = static_cast<int>(std::floor(view.top / kCellPixels));
    // A map image can cover several cells and reach into view from a cell outside it, so the range
    // grows by the largest extent less one. Without a texture store the extent counts as 1 and
    // adds nothing.
    const int m = std::max(0, (app.textureStore ? app.textureStore->largestMapImageExtent : 1) - 1);
    const sf::Vector2i range = visibleCellRange();
    const int vx = range.x, vy = range.y;
    v.firstColumn = std::max(c0 - m - 2, 0);
    v.firstRow = std::max(r0 - m - 2, 0);
    v.lastColumn = std::min(c0 + m + 2 * vx + 5, app.world.map->width);
    v.lastRow = std::min(r0 + m + 2 * vy + 5, app.world.map->height);
    v.fullColumns = 2 * m + 2 * vx + 7;
    v.fullRows = 2 * m + 2 * vy + 7;
    return v;
}

// Puts the area on whole pixels with an even size, cutting the size down so that it does not
// outgrow the layout: a width of 801.6 becomes 800. The minimum of 2 matches the tests elsewhere
// that treat anything smaller as not placed yet.
sf::FloatRect roundedGameArea(const KivaUiRuntime& runtime) {
    sf::FloatRect area = gameAreaRect(runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    area.width = std::max(2.f, std::floor(area.width / 2.f) * 2.f);
    area.height = std::max(2.f, std::floor(area.height / 2.f) * 2.f);
    return area;
}

// Stores the area and the letterbox that the drawing and the pointer tests read. It runs each
// frame before the screen is drawn; skipping it after a resize would leave clicks and picture on
// the old geometry.
void placePlayfield(KivaApplication& app, const sf::FloatRect& roundedGameArea) {
    app.gameArea = roundedGameArea;
    const sf::Vector2i range = visibleCellRange();
    app.letterbox = computePlayfieldLetterbox(roundedGameArea.width, roundedGameArea.height, range.x, range.y);
}

// The playfield's place on the logical screen, after scaling and centring. An area not placed yet
// gives the whole logical screen, and a scaled size under 2 pixels gives the whole game area, so
// callers get a usable rectangle.
sf::FloatRect gameAreaPlayfieldRect(const KivaApplication& app) {
    if (app.gameArea.width < 2.f || app.gameArea.height < 2.f) {
        const sf::Vector2u size =
            app.window ? logicalTargetSize(*app.window) : sf::Vector2u(kDesignWidth, kDesignHeight);
        return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    const sf::Vector2f p = playfieldPixelSize();
    const float w = p.x * app.letterbox.scaleX, h = p.y * app.letterbox.scaleY;
    if (w < 2.f || h < 2.f) return app.gameArea;
    return {app.gameArea.left + app.letterbox.offsetX, app.gameArea.top + app.letterbox.offsetY, w, h};
}

// A point has to pass three tests in turn: the logical screen, the game area once it is placed,
// and the scaled playfield within it. Points on the letterbox bars pass the second and fail the
// third.
bool isPointInPlayfield(const KivaApplication& app, sf::Vector2f point) {
    if (point.x < 0.f || point.y < 0.f) return false;
    if (app.window) {
        const sf::Vector2u size = logicalTargetSize(*app.window);
        if (point.x >= static_cast<float>(size.x) || point.y >= static_cast<float>(size.y)) return false;
    }
    // Before the first frame placed the playfield there is no game area yet.
    if (app.gameArea.width >= 2.f && app.gameArea.height >= 2.f && !app.gameArea.contains(point)) return false;
    // Tests the centre of the pixel. If the playfield starts at 10.4, the pointer at 10 counts as
    // inside, because 10.5 is.
    return gameAreaPlayfieldRect(app).contains(point.x + 0.5f, point.y + 0.5f);
}

// The playfield goes through a texture when it has to be scaled. The margin of 0.001 lets a
// letterbox scale that is off by a rounding error, such as 1.0005, still count as 1 and draw
// straight into the window.
bool playfieldDrawnOffscreen(const KivaApplication& app) {
    if (!app.window) return false;
    return isClientScaled() || std::fabs(app.letterbox.scaleX - 1.f) > 0.001f ||
           std::fabs(app.letterbox.scaleY - 1.f) > 0.001f;
}

// Starts each direction on the cell border at or before the view's edge, so the lines stay on the
// map's cells while the camera slides. The coordinates are world pixels, so the target must still
// have the camera's view set.
void drawPlayfieldGrid(sf::RenderTarget& target, const sf::FloatRect& view, bool thick, bool red) {
    const float t = thick ? 2.f : 1.f;
    const sf::Color colour = red ? sf::Color(220, 70, 70, 120) : sf::Color(130, 180, 220, 90);
    const float right = view.left + view.width, bottom = view.top + view.height;
    // The 0.1 keeps a line lying exactly on the far edge when repeated float additions end
    // slightly above it.
    for (float x = std::floor(view.left / kCellPixels) * kCellPixels; x <= right + 0.1f; x += kCellPixels)
        fillBox(target, x, view.top, t, view.height, colour);
    for (float y = std::floor(view.top / kCellPixels) * kCellPixels; y <= bottom + 0.1f; y += kCellPixels)
        fillBox(target, view.left, y, view.width, t, colour);
}

// Draws the carried item in a 48 x 48 square centred on the pointer, slightly see-through. An
// empty item, an unknown one or a picture without a usable texture draws nothing.
void drawDraggedItem(KivaApplication& app, const KivaItemInstance& item, float pointerX, float pointerY) {
    if (item.StdIdx <= 0 || !app.itemCatalog || !app.textureStore) return;
    const KivaItemCatalogEntry* entry = itemCatalogGet(*app.itemCatalog, item.StdIdx);
    if (!entry) return;
    const int picture = entry->fields[kItemImage];
    const sf::Texture* texture = itemTexture(*app.textureStore, picture);
    if (!texture || texture->getSize().x == 0 || texture->getSize().y == 0) return;
    sf::IntRect source(0, 0, static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
    // The picture's first frame replaces the whole texture when it has a size, and then the empty
    // border is trimmed, so the item itself fills the square. Without this setting the whole
    // texture is used.
    if (getItemSpriteFitContent()) {
        const sf::IntRect frame = itemGraphicRect(app.itemGraphics, picture, 0);
        if (frame.width > 0 && frame.height > 0) source = frame;
        source = itemSpriteTrimRect(*texture, source, true, picture, 0);
    }
    if (source.width <= 0 || source.height <= 0) return;
    sf::Sprite sprite(*texture, source);
    // Each side is scaled on its own, so a source of 32 x 64 is drawn at 1.5 by 0.75 and becomes
    // square. The check above keeps a zero size out of these divisions.
    sprite.setScale(48.f / static_cast<float>(source.width), 48.f / static_cast<float>(source.height));
    sprite.setPosition(std::round(pointerX - 24.f), std::round(pointerY - 24.f));
    sprite.setColor(sf::Color(255, 255, 255, 230));
    app.window->draw(sprite);
}

// Counts the lines drawLines will draw: "a\nb\n" starts at 1, gains 2 and loses 1 for the closing
// newline, giving 2. An empty text has none.
int countTextLines(const std::string& text) {
    if (text.empty()) return 0;
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    if (text.back() == '\n') --lines;
    return lines;
}

// Draws and shows one whole game frame: the playfield, then in logical coordinates the interface,
// dragged item, editor, cursor and diagnostic boxes. It calls display itself, so the caller must
// not show the frame again.
void drawGame(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    const sf::Vector2u logical = logicalTargetSize(window);
    // Before the world is drawn the renderer has nothing of this frame
    // queued: a window image's copy is asked for or taken here.
    readBackWaitingSurfaceImage(app.runtime);

    // 1-2. Weapon flag; straight into the window or through the texture.
    const bool ranged = weaponIsRanged(app);
    // Needs both a reason to scale and an existing texture; without the texture the playfield is
    // drawn straight into the window.
    const bool offscreen = playfieldDrawnOffscreen(app) && app.offscreen;
    sf::RenderTarget* target = &window;
    if (offscreen) {
        const sf::Vector2u pixels(static_cast<unsigned>(gameAreaPixelWidth()),
                                  static_cast<unsigned>(gameAreaPixelHeight()));
        // The texture is created again only when the pixel size changes, since doing so each frame
        // would be costly. Smoothing is set every time, so a changed setting shows at once.
        if (app.offscreen->getSize() != pixels) (void)app.offscreen->create(pixels.x, pixels.y);
        app.offscreen->setSmooth(getClientScaleSmooth());
        target = app.offscreen.get();
    }

    // 3-4. The playfield.
    const KivaVisibleCells cells = visibleCells(app);
    const sf::FloatRect view = appCameraViewRect(app);
    KivaPlayfieldDrawContext context;
    context.target = target;
    context.windowWidth = offscreen ? 0 : static_cast<int>(logical.x);
    context.windowHeight = offscreen ? 0 : static_cast<int>(logical.y);
    // The frame loop has already cleared the window, but the texture still holds the last frame
    // and must be cleared here.
    context.clearFirst = offscreen;
    context.map = app.world.map.get();
    context.textures = app.textureStore.get();
    context.itemGraphics = &app.itemGraphics;
    context.camera = &app.world.camera;
    const sf::FloatRect area = app.gameArea.width >= 2.f ? app.gameArea : gameAreaPlayfieldRect(app);
    context.areaWidth = static_cast<int>(area.width);
    context.areaHeight = static_cast<int>(area.height);
    context.areaLeft = static_cast<int>(area.left);
    context.areaTop = static_cast<int>(area.top);
    // First is inclusive and end exclusive, as visibleCells returns them, already cut to the map.
    context.firstCol = cells.firstColumn;
    context.firstRow = cells.firstRow;
    context.endCol = cells.lastColumn;
    context.endRow = cells.lastRow;
    context.fullCols = cells.fullColumns;
    context.fullRows = cells.fullRows;
    context.world = &app.world.snapshot;
    context.motion = &app.world.motion;
    context.localWalk = &app.world.walk;
    // While the connection is being restored the player stays as the world
    // last showed him, name tag and all.
    const bool restoring = isConnectionInterrupted(app);
    // A connection being restored still counts as online, which goes with keeping the player on
    // screen during that time.
    const bool online = isConnected(app.connection) || restoring;
    context.showDummy = app.offlineGame;
    // Turns every id of 0 or below into the single value -1 for no target.
    context.attackTargetId = app.world.attackTargetId > 0 ? app.world.attackTargetId : -1;
    context.localPlayerId = localEntityId(app);
    context.showPlayerNames = getShowPlayerNames();
    context.showGuildNames = getShowGuildNames();
    context.showAllHp = getShowAllHp();
    context.localHasBow = ranged;
    if (app.playerFrames) context.figureFrames = app.playerFrames->data();
    if (app.monsterFrames) context.monsterFrames = app.monsterFrames->data();
    // A held time replaces the running clock, so the same animation frame is drawn each pass.
    context.timeSeconds = app.heldAnimationSeconds.value_or(app.sinceStart.getElapsedTime().asSeconds());
    context.font = app.defaultFont;
    context.fontReady = app.defaultFont != nullptr;
    context.online = online;
    context.localName = app.signIn.characterName;
    // The live record wins. Only during a reconnect does the last shown player stand in, and only
    // with a positive id; otherwise the context keeps its default.
    if (app.world.localRecord.valid)
        context.localEntity = &app.world.localRecord.entity;
    else if (restoring && app.connection.reconnect.shownPlayer.id > 0)
        context.localEntity = &app.connection.reconnect.shownPlayer;
    if (app.world.stats) context.playerStats = &*app.world.stats;
    context.layerCaches = app.layerCaches.get();
    context.playfieldTiming = &app.playfieldTiming;
    context.frameTiming = &app.frameTiming;
    context.caustics = &app.caustics;
    // The trees sway with the weather's wind.
    const KivaWeatherWind wind = weatherWind(app.weather);
    // Passes on this frame's wind before the context borrows the tree wind, so the trees drawn
    // below already follow it.
    setTreeWindSource(app.treeWind, app.weather.windDirectionIndex, app.weather.windStrengthSetting, wind.direction,
                      wind.strength);
    context.treeWind = &app.treeWind;
    context.floatTexts = &app.floatTexts;
    context.bubbles = &app.bubbles;
    context.castEffects = &app.castEffects;
    context.combatEffects = &app.combatEffects;
    context.monsterEffects = &app.monsterEffects;
    app.monsterEffects.emitter.frameTiming = &app.frameTiming;  // the drawn particles count in the timing box
    context.ambience = &app.ambience;
    context.glow = &app.glow;
    context.weather = &app.weather;
    // Held animations keep the water and the animated tiles still too.
    context.nowMs = app.heldAnimationSeconds ? 1 : nowMs();
    // Opens the measurement that endFrameTiming closes after display; the phases marked in between
    // belong to this frame.
    beginFrameTiming(app.frameTiming);
    drawPlayfieldFrame(context);

    // 5. The 21 x 21 cells around the player.
    if (sf::Keyboard::isKeyPressed(sf::Keyboard::LAlt) || sf::Keyboard::isKeyPressed(sf::Keyboard::RAlt) ||
        getLegacyPlayerView())
        drawLegacyPlayerView(*target, view, app.world.walk.tileX, app.world.walk.tileY);

    // 6. Grid lines.
    if (app.game.playfieldGrid.shown)
        drawPlayfieldGrid(*target, view, app.game.playfieldGrid.thick, app.game.playfieldGrid.colour);

    // 7. Back to the logical screen; the texture goes onto the game area.
    resetViewToLogicalSize(window);
    // SFML needs display on a render texture before its picture is read, otherwise the sprite
    // could show unfinished content. The window's view was reset just above, so offset and scale
    // are in logical pixels.
    if (offscreen) {
        app.offscreen->display();
        sf::Sprite sprite(app.offscreen->getTexture());
        sprite.setPosition(app.gameArea.left + app.letterbox.offsetX, app.gameArea.top + app.letterbox.offsetY);
        sprite.setScale(app.letterbox.scaleX, app.letterbox.scaleY);
        window.draw(sprite);
    }

    // 8. Grid texts.
    const sf::Vector2i mouse = logicalMousePosition(window);
    const sf::Vector2f pointer(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (app.game.playfieldGrid.shown) drawGridTexts(app, app.gameArea.contains(pointer), pointer);

    // 9. The modal dim.
    if (isModalWindowOpen(app.runtime))
        fillBox(window, 0.f, 0.f, static_cast<float>(logical.x), static_cast<float>(logical.y),
                sf::Color(0, 0, 0, 175));

    // 10. The interface.
    beginGameInterfaceDraw(app.game);
    // The editor takes the interface's place, but the begin and end calls around it run in both
    // cases and must stay paired.
    if (!app.interfaceEditorOpen) drawInterface(app);
    endGameInterfaceDraw(app.game);

    // 11. The dragged item at the pointer.
    const KivaItemDragState& drag = app.routing.drag;
    // The item shows only while the window has focus and the pointer is on the logical screen. The
    // drag itself goes on, so the picture returns with the pointer.
    if (drag.dragging && drag.item.StdIdx > 0 && window.hasFocus() && pointer.x >= 0.f && pointer.y >= 0.f &&
        pointer.x < static_cast<float>(logical.x) && pointer.y < static_cast<float>(logical.y))
        drawDraggedItem(app, drag.item, pointer.x, pointer.y);

    // 12. The interface editor.
    if (app.interfaceEditorOpen) {
        // Set before each editor draw, so the editor has the game's data from its first frame on.
        app.uiEditor.gameData = &app.game;
        drawUiEditor(app.uiEditor, window, app.drawText, app.defaultFont);
    }

    // 13. The cursor.
    cursorStep(app);

    // 14-16. Diagnostic boxes.
    drawDiagnosticBoxes(app);

    // 17. Show the frame.
    beginFramePhase(app.frameTiming, 8);
    // Shown before the timing ends, so any wait inside display counts towards the frame.
    window.display();
    endFrameTiming(app.frameTiming);
}
