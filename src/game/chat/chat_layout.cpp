/*
 * Splits a chat zone into tabs, buttons, message area, composer and splitter, and handles the size
 * changes of a view. computeChatLayout comes first, as the composer functions work from its
 * result; with a stretching composer it also writes the snapped height and ratio back into the
 * view. applyComposerRows must run before makeComposerBinding, which copies the multi-line flag it
 * sets. Pinning and maximising both block resizing through canDragChatTopEdge.
 */
#include "game/chat/chat_layout.hpp"

#include "game/chat/chat_text_rules.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTabsHeight = 22.f;
constexpr float kButtonSize = 22.f;

// Captions are translated, so the width is measured on each call; the widest one sets the width
// shared by all tabs.
float widestTabCaption(const KivaUiFontSet* fonts) {
    const sf::Font* font = fonts ? fontByName(*fonts, "default") : nullptr;
    float widest = 0.f;
    for (KivaChatTab t = 0; t < 6; ++t) widest = std::max(widest, measureTextWidth(chatTabCaption(t), 12, font));
    return widest;
}

bool finiteRect(const sf::FloatRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Takes off 8 pixels of padding and rounds to the nearest row: with a line height of 17, a height
// of 50 gives 2 rows and 51 gives 3. The result can be below 1 and a zero line height would divide
// by zero, so callers guard both.
float rowsOf(float height, float lineHeight) { return std::floor((height - 8.f + lineHeight / 2.f) / lineHeight); }

// The composer's height: from the ratio at first, then within the limits
// and snapped to whole rows.
float stretchComposer(const KivaUiZoneDefinition& zone, KivaChatViewState& v, float lineHeight, float rest) {
    const float composerMin = std::max(25.f, lineHeight + 8.f);
    // Leaves 12 pixels for the messages, but the one-row minimum wins when there is not that much
    // room.
    const float composerMax = std::max(rest - 12.f, composerMin);
    // Computed only while below the minimum, so again if a larger font raises it. Example with
    // line height 17: zone.h 222 and ratio 0.2 give 200 * 0.2 = 40, which the snap below turns
    // into 2 rows, 2 * 17 + 8 = 42.
    if (v.composerHeightFromRatio < composerMin) {
        const float r = std::clamp(v.composerRatio, 0.12f, 0.55f);
        float h = std::max(zone.h - 22.f, 1.f) * r;
        if (h < 25.f) h = 25.f;
        v.composerHeightFromRatio = std::max(h, composerMin);
    }
    // A height below the minimum counts as not set; one that is already large enough is kept, so
    // the ratio does not override it.
    if (v.composerHeight < composerMin) v.composerHeight = v.composerHeightFromRatio;
    v.composerHeight = std::clamp(v.composerHeight, composerMin, composerMax);
    snapComposerHeight(v, lineHeight, composerMin, composerMax, rest);
    return v.composerHeight;
}

}  // namespace

bool isUsableRect(const sf::FloatRect& r) { return finiteRect(r) && r.width > 0.5f && r.height > 0.5f; }

unsigned chatZoneFontSize(const KivaUiZoneDefinition& zone) {
    return zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
}

// The pointer may lead into zone.font_id, so it must not outlive the zone or a change of that
// string.
const char* chatZoneFontId(const KivaUiZoneDefinition& zone) {
    return zone.font_id.empty() ? "default" : zone.font_id.c_str();
}

// Use the result only when this returns true: on false some fields are already filled and the
// others still hold their defaults.
bool computeChatLayout(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, KivaChatViewState& v,
                       const KivaUiFontSet* fonts, KivaChatLayout& out) {
    out = KivaChatLayout{};
    out.tabWidth = std::max(36.f, std::ceil(12.f + widestTabCaption(fonts)));
    out.zoneRect = rect;
    // 48 has room for the two 22-pixel buttons and the 2-pixel gap between them, 46 in all.
    out.zoneRect.width = std::max(out.zoneRect.width, 48.f);
    out.zoneRect.height = std::max(out.zoneRect.height, 48.f);
    const float minHeight = zoneKindHas(zone.kind, KivaUiZoneKindTrait::chatView) ? chatZoneMinHeight() : 48.f;
    if (!finiteRect(rect) || rect.height < minHeight) return false;
    out.lineHeight = static_cast<float>(chatZoneFontSize(zone)) + 3.f;
    const float x = out.zoneRect.left, y = out.zoneRect.top, w = out.zoneRect.width, h = out.zoneRect.height;
    const float tabsH = std::min(h, kTabsHeight);
    out.tabsRect = {x, y, w, tabsH};
    out.maximiseButtonRect = {x + w - kButtonSize, y, kButtonSize, tabsH};
    out.pinButtonRect = {x + w - 2.f * kButtonSize - 2.f, y, kButtonSize, tabsH};
    const float rest = h - tabsH;
    if (rest < 12.f) return false;
    const float composerH = zone.chat_stretch_composer ? stretchComposer(zone, v, out.lineHeight, rest)
                                                       : std::max(25.f, out.lineHeight + 8.f);
    const float bottom = y + h;
    // Example with y 0, height 200 and a fixed 25-pixel composer: top is 173, the composer runs
    // from 175 to 200 and the messages from 24 to 173. A splitter would cover 173 to 177, reaching
    // 2 pixels into the composer.
    const float top = bottom - composerH - 2.f;
    const float innerW = std::max(w - 8.f, 20.f);
    out.composerRect = {x + 4.f, bottom - composerH, innerW, composerH};
    out.messageRect = {x + 4.f, y + tabsH + 2.f, innerW, std::max(0.f, top - (y + tabsH) - 2.f)};
    // Text and scroll bar both start out as the whole message area with the bar hidden; no room is
    // set aside for a bar here.
    out.messageTextRect = out.messageRect;
    out.scrollBarRect = out.messageRect;
    out.composerResizable = zone.chat_stretch_composer;
    if (out.composerResizable) out.splitterRect = {x, top, w, 4.f};
    out.scrollBarVisible = false;
    return true;
}

int applyComposerRows(KivaChatViewState& v, const KivaChatLayout& layout) {
    const int rows = layout.lineHeight < 1.f
                         ? 1
                         : std::max(1, static_cast<int>(rowsOf(layout.composerRect.height, layout.lineHeight)));
    v.composer.multiline = rows > 1;
    v.composer.wrap = rows > 1;
    return rows;
}

// With line height 17 and maximum 60, at most 3 rows fit, so a height of 80 becomes 3 * 17 + 8 =
// 59. Rounding to the nearest row can overshoot: maximum 52 also allows 3 rows, and the clamp then
// cuts 59 to 52.
void snapComposerHeight(KivaChatViewState& v, float lineHeight, float minimum, float maximum, float zoneHeight) {
    float limit = 1.f, rows = 1.f;
    if (lineHeight >= 1.f) {
        limit = std::max(1.f, rowsOf(maximum, lineHeight));
        rows = std::max(1.f, rowsOf(v.composerHeight, lineHeight));
    }
    rows = std::max(1.f, std::min(rows, limit));
    v.composerHeight = std::clamp(rows * lineHeight + 8.f, minimum, std::max(minimum, maximum));
    // Stored as a share of zoneHeight, which stretchComposer passes as the height below the tabs.
    if (zoneHeight > 1.f) v.composerRatio = std::clamp(v.composerHeight / zoneHeight, 0.12f, 0.55f);
}

bool canDragChatTopEdge(const KivaUiZoneDefinition& zone, const KivaChatViewState& v) {
    return zone.chat_allow_resize && !v.pinned && !v.maximized;
}

// Changes only top and height when maximising, so the window keeps its left edge and width.
// Without a span nothing happens, not even a restore.
void toggleChatMaximized(KivaChatViewState& v, sf::FloatRect& rect, const KivaUiWindowDefinition& window,
                         std::optional<KivaChatSpan> span) {
    if (!span) return;
    if (v.maximized) {
        if (v.savedRectValid) {
            rect = v.savedRect;
        } else {
            // With no saved rectangle the window goes back to the place and size in its
            // definition.
            rect = {window.fixed_x, window.fixed_y, window.width, window.height};
            if (window.placement == KivaUiWindowPlacement::fixed && window.placement_full_window) rect.top += span->top;
        }
        v.maximized = false;
        v.savedRectValid = false;
        return;
    }
    v.savedRect = rect;
    v.savedRectValid = true;
    rect.top = span->top;
    rect.height = std::max(span->height, chatZoneMinHeight());
    v.maximized = true;
    // A maximised chat cannot be resized, so a drag under way ends here.
    v.topEdgeDragging = false;
}

// The binding points into the view, so it must not outlive it.
KivaTextFieldBinding makeComposerBinding(KivaChatViewState& v, const KivaChatLayout& layout, unsigned fontSize,
                                         const sf::Font* font, float wrapWidth) {
    KivaTextFieldBinding b;
    b.field = &v.composer;
    b.x = layout.composerRect.left;
    b.y = layout.composerRect.top;
    b.w = layout.composerRect.width;
    b.h = layout.composerRect.height;
    b.fontSize = fontSize;
    b.font = font;
    b.multiline = v.composer.multiline;
    b.filter = [](std::uint32_t c) { return isChatCharAllowed(static_cast<char32_t>(c)); };
    b.wrapWidth = wrapWidth;
    return b;
}

// Once the layout succeeds the cursor is first set back to kind 0, so a pinned or maximised chat
// does not keep the resize cursor. False therefore means either that reset or, if the layout
// failed, an untouched cursor.
bool updateChatHoverCursor(sf::Window& window, float x, float y, const KivaUiZoneDefinition& zone,
                           const sf::FloatRect& rect, KivaChatViewState& v, const KivaUiFontSet* fonts) {
    KivaChatLayout layout;
    if (!computeChatLayout(zone, rect, v, fonts, layout)) return false;
    KivaCursorCache& cache = cursorCacheInstance();
    createSystemCursors(cache);
    (void)setMouseCursorType(cache, window, 0);
    if (!canDragChatTopEdge(zone, v)) return false;
    const KivaResizeHandle handle = resizeHandleAt(rect, x, y, 5.f);
    if (handle == 3 || handle == 5 || handle == 6 || (layout.composerResizable && layout.splitterRect.contains(x, y))) {
        (void)setMouseCursorType(cache, window, 3);
        return true;
    }
    return false;
}
