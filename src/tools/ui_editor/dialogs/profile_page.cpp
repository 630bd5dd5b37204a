/*
 * Runs a modal form over a working copy of a profile header. Opening copies the header and fills
 * the text fields from it; typed texts stay in those fields until OK, while the switch and the
 * band lists change the copy at once. Drawing and event handling both build the same layout and
 * sync the scroll first, so the rectangles that are hit are the ones that were drawn. A successful
 * OK closes the page and raises the applied flag, and the caller then fetches the copy once with
 * takeAppliedProfileHeader.
 */
#include "tools/ui_editor/dialogs/profile_page.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace {

// Tops of the text rows measured from the panel's top, one per row number. Rows stand 34 apart,
// with 44 before the names; the switch follows 34 below the last row.
constexpr float kRowY[profile_row_count] = {52, 86, 120, 154, 188, 222, 256, 300, 334};
constexpr float kSwitchY = 368;
constexpr float kFieldHeight = 28;
constexpr float kComboHeight = 24;
constexpr float kWheelStep = 28;

const sf::Color kLabelColour = kivaColour("editor.profile.label");

struct RowText {
    const char* key;
    const char* fallback;
};
constexpr RowText kRowLabels[profile_row_count] = {
    {"ui.editor.profile.design_w", "design width"},
    {"ui.editor.profile.design_h", "design height"},
    {"ui.editor.profile.screen_min_w", "screen from width"},
    {"ui.editor.profile.screen_min_h", "screen from height"},
    {"ui.editor.profile.screen_max_w", "screen to width"},
    {"ui.editor.profile.screen_max_h", "screen to height"},
    {"ui.editor.profile.priority", "priority"},
    {"ui.editor.profile.name_ru", "name RU"},
    {"ui.editor.profile.name_en", "name EN"},
};
constexpr RowText kBandTitles[4] = {{"ui.editor.profile.band.left", "Left panel"},
                                    {"ui.editor.profile.band.right", "Right panel"},
                                    {"ui.editor.profile.band.top", "Top panel"},
                                    {"ui.editor.profile.band.bottom", "Bottom panel"}};
// Indexed by list kind minus one, because the kinds start at 1.
constexpr RowText kBandRowLabels[3] = {{"ui.editor.profile.band_rank", "band priority"},
                                       {"ui.editor.profile.band_align_h", "horizontal align"},
                                       {"ui.editor.profile.band_align_v", "vertical align"}};

bool isNumberRow(int row) { return row >= 0 && row < profile_row_name_ru; }

// Only digits pass the filter of a number row, so a minus sign is never accepted there as typed
// input; the name rows get a default-constructed filter.
KivaCharFilter rowFilter(int row) { return isNumberRow(row) ? KivaCharFilter(isAsciiDigit) : KivaCharFilter(); }

// Ties a row number to its header member, so that filling, comparing and applying can share one
// loop. The name rows give null; callers loop below profile_row_name_ru and dereference without a
// check, so a new number row needs a case here. The pointer is good only as long as the header
// passed in.
std::int32_t* numberField(KivaUiProfileHeader& h, int row) {
    switch (row) {
        case profile_row_design_w:
            return &h.design_w;
        case profile_row_design_h:
            return &h.design_h;
        case profile_row_screen_min_w:
            return &h.screen_min_w;
        case profile_row_screen_min_h:
            return &h.screen_min_h;
        case profile_row_screen_max_w:
            return &h.screen_max_w;
        case profile_row_screen_max_h:
            return &h.screen_max_h;
        case profile_row_priority:
            return &h.priority;
        default:
            return nullptr;
    }
}

// Rank 0 means not set and 1 to 4 are real ranks. A header value outside that range is read as the
// nearest end, for example 9 as 4.
int clampedRank(const KivaUiProfileBand& b) { return std::clamp<int>(b.rank, 0, 4); }
int clampedAlign(KivaUiBandAlign a) { return std::clamp(static_cast<int>(a), 0, 3); }

// The result is an index into profilePageListOptions for the same kind. Drawing uses it without a
// bounds check, so the clamping above is what keeps it inside the five rank entries or the four
// alignment entries.
int bandValue(const KivaUiProfileHeader& h, int side, int kind) {
    const auto& b = h.bands[side];
    if (kind == profile_list_rank) return clampedRank(b);
    return clampedAlign(kind == profile_list_align_h ? b.align_h : b.align_v);
}

float scrollOffset(const KivaUiProfilePage& page) { return page.scroll.offset; }

// Fits the scroll range to the current view height, then keeps the range and the bar at one
// offset. The bar takes the range's offset before it is configured, and the range reads it back
// afterwards, so whatever the bar settles on is what the rows are placed by.
void syncProfilePageScroll(KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout) {
    resizeScrollRange(page.scroll, kProfilePageContentHeight, layout.viewHeight);
    page.scrollBar.offset = page.scroll.offset;
    configureScrollBar(page.scrollBar, false, layout.scrollBar, kProfilePageContentHeight, layout.viewHeight);
    page.scroll.offset = page.scrollBar.offset;
}

// A design size no screen has is refused before anything is taken.
bool designSizeFits(const KivaUiProfilePage& page) {
    // A text that can't be read stands for the header's present value, the same fallback
    // applyProfilePage uses, so the size checked here is the size that would be stored. A width of
    // 639 is refused; 640 by 480 just passes.
    const int w = parseIntOr(page.fields[profile_row_design_w].text, page.header.design_w);
    const int h = parseIntOr(page.fields[profile_row_design_h].text, page.header.design_h);
    return w >= kDesignWidthMin && w <= kDesignWidthMax && h >= kDesignHeightMin && h <= kDesignHeightMax;
}

std::string designSizeRefusal() {
    constexpr const char* kDefault = "Design size: width %d to %d, height %d to %d";
    // The four numbers must stay in the order of the placeholders in the text: width range first,
    // then height range.
    return formatTranslated(tr("ui.editor.profile.design_size_refused", kDefault), kDefault,
                            {std::to_string(kDesignWidthMin), std::to_string(kDesignWidthMax),
                             std::to_string(kDesignHeightMin), std::to_string(kDesignHeightMax)});
}

// Writes a list choice into the working copy, for the band and kind remembered when the list was
// opened. A side or choice out of range changes nothing.
void applyBandChoice(KivaUiProfilePage& page, int choice) {
    const int side = page.bandListSide;
    if (side < 0 || side > 3) return;
    auto& band = page.header.bands[side];
    if (page.bandListKind == profile_list_rank) {
        if (choice < 0 || choice > 4) return;
        if (choice >= 1) {
            // Ranks 1 to 4 are kept distinct by a swap: with left at 1 and right at 2, choosing 2
            // for left moves right to 1. If the band had no rank before, the other band becomes
            // unset. Choosing 0 skips this, since several bands may be unset together. The old
            // rank has to be read before the new one is written below.
            const int previous = clampedRank(band);
            for (int other = 0; other < 4; ++other)
                if (other != side && clampedRank(page.header.bands[other]) == choice)
                    page.header.bands[other].rank = previous;
        }
        band.rank = choice;
    } else {
        if (choice < 0 || choice > 3) return;
        const auto value = static_cast<KivaUiBandAlign>(choice);
        if (page.bandListKind == profile_list_align_h)
            band.align_h = value;
        else
            band.align_v = value;
    }
}

void closeBandList(KivaUiProfilePage& page) {
    closeListBox(page.bandList);
    page.bandListSide = -1;
    page.bandListKind = 0;
}

// Built anew for each call because the rectangle moves with the scroll offset. It points into the
// page's own field, so it must not outlive the page.
KivaTextFieldBinding bindingFor(KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, int row) {
    const sf::FloatRect r = profilePageFieldRect(page, layout, row);
    KivaTextFieldBinding b;
    b.field = &page.fields[row];
    b.x = r.left;
    b.y = r.top;
    b.w = r.width;
    b.h = r.height;
    b.fontSize = 14;
    b.font = nullptr;
    b.multiline = false;
    b.filter = rowFilter(row);
    return b;
}

// A press on a text row's field makes it the active one and hands it the press.
bool pressField(KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, const KivaInputEvent& event, float x,
                float y, unsigned sw, unsigned sh) {
    // Rows scrolled out of view keep their rectangles, which can lie under the title or the
    // buttons; this test stops such hidden parts from being pressed.
    if (!layout.content.contains(x, y)) return false;
    for (int row = 0; row < profile_row_count; ++row) {
        const sf::FloatRect r = profilePageFieldRect(page, layout, row);
        if (!r.contains(x, y)) continue;
        // The field losing focus gives up its menu and drag selection first. Otherwise the first
        // step of handleProfilePageEvent would go on offering it events ahead of the new field.
        if (page.activeField != row && page.activeField >= 0) {
            closeTextFieldMenu(page.fields[page.activeField]);
            endTextFieldSelectDrag(page.fields[page.activeField]);
        }
        page.activeField = row;
        page.activeFieldRect = r;
        page.caretClock.restart();
        bool focus = true;
        handleTextFieldBindingEvent(bindingFor(page, layout, row), &focus, event, x, y, sw, sh, {}, true, true, false,
                                    false);
        return true;
    }
    return false;
}

}  // namespace

// The panel is always 660 wide and follows the screen height between 460 and 680, centred on whole
// pixels and never nearer than 8 to the left or top edge. On 1920 by 1080 it is 680 high at (630,
// 200), with a view of 588. The 92 taken off the height leaves 40 above the content for the title
// and 52 below it for the buttons.
KivaUiProfilePageLayout profilePageLayout(float screenWidth, float screenHeight) {
    KivaUiProfilePageLayout l;
    l.screen = sf::FloatRect(0, 0, screenWidth, screenHeight);
    const float h = std::min(std::max(screenHeight - 24.f, 460.f), 680.f);
    const float x = std::max(std::floor((screenWidth - 660.f) / 2.f), 8.f);
    const float y = std::max(std::floor((screenHeight - h) / 2.f), 8.f);
    l.panel = sf::FloatRect(x, y, 660.f, h);
    l.viewHeight = h - 92.f;
    l.content = sf::FloatRect(x + 8.f, y + 40.f, 626.f, l.viewHeight);
    l.scrollBar = sf::FloatRect(x + 642.f, y + 40.f, 10.f, l.viewHeight);
    l.fieldX = x + 280.f;
    l.fieldWidth = 354.f;
    l.buttons = layoutButtonRow(l.panel, 12.f, y + h - 40.f, 28.f, false);
    return l;
}

float profilePageRowY(int row) { return row >= 0 && row < profile_row_count ? kRowY[row] : 0.f; }
float profilePageSwitchY() { return kSwitchY; }
// Each band takes a block of 108, so the tops run 414, 522, 630 and 738.
float profilePageBandTop(int side) { return 414.f + 108.f * static_cast<float>(side); }

// Gives the place on screen after scrolling, which may be partly or wholly outside the content
// area. Callers must clip or test against the content themselves; the same holds for the switch
// and combo rectangles.
sf::FloatRect profilePageFieldRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, int row) {
    return sf::FloatRect(layout.fieldX, layout.panel.top + profilePageRowY(row) - scrollOffset(page), layout.fieldWidth,
                         kFieldHeight);
}

sf::FloatRect profilePageSwitchRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout) {
    return sf::FloatRect(layout.panel.left + 12.f, layout.panel.top + profilePageSwitchY() - scrollOffset(page), 622.f,
                         22.f);
}

sf::FloatRect profilePageComboRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, int side,
                                   int kind) {
    // The first combo stands 22 below the band's title and the next ones 28 apart. For side 1 and
    // kind 2 that is 522 + 22 + 28 = 572 below the panel's top before scrolling.
    const float top = layout.panel.top + profilePageBandTop(side) - scrollOffset(page);
    return sf::FloatRect(layout.fieldX, top + 22.f + 28.f * static_cast<float>(kind - 1), layout.fieldWidth,
                         kComboHeight);
}

// The position of an entry is its stored value: the rank itself, or the number cast to
// KivaUiBandAlign. Reordering the entries would therefore change what a choice writes. Horizontal
// and vertical alignment share the same four positions and differ only in the words.
std::vector<std::string> profilePageListOptions(int kind) {
    if (kind == profile_list_rank) return {tr("ui.editor.profile.band_rank.unset", "not set"), "1", "2", "3", "4"};
    const bool vertical = kind == profile_list_align_v;
    return {vertical ? tr("ui.editor.profile.align.top", "top") : tr("ui.editor.profile.align.left", "left"),
            tr("ui.editor.profile.align.center", "center"),
            vertical ? tr("ui.editor.profile.align.bottom", "bottom") : tr("ui.editor.profile.align.right", "right"),
            tr("ui.editor.profile.align.space", "even gaps")};
}

int parseIntOr(std::string_view text, int fallback) {
    std::int32_t value = 0;
    return readLeadingInt32(text, value, kCSpace, true) ? value : fallback;
}

// The working header is left as it stands, but the applied flag is not raised, so
// takeAppliedProfileHeader has nothing to give. Field menus and drags are ended here because the
// fields live on in the page.
void closeProfilePage(KivaUiProfilePage& page) {
    page.open = false;
    page.activeField = -1;
    closeListBox(page.bandList);
    page.bandListSide = -1;
    page.bandListKind = 0;
    for (auto& f : page.fields) {
        closeTextFieldMenu(f);
        endTextFieldSelectDrag(f);
    }
}

void applyProfilePage(KivaUiProfilePage& page) {
    // Checked before the header is touched, so a refusal leaves the working copy and the typed
    // texts as they were.
    if (!designSizeFits(page)) {
        page.error = designSizeRefusal();
        page.scroll.offset = 0.f;  // the design rows stand at the top
        return;
    }
    page.error.clear();
    // An empty or unreadable number keeps the value already in the header.
    for (int row = 0; row < profile_row_name_ru; ++row) {
        std::int32_t* value = numberField(page.header, row);
        *value = parseIntOr(page.fields[row].text, *value);
    }
    // Only the screen limits are held to zero or more; a negative priority that came with the
    // header survives.
    for (std::int32_t* v :
         {&page.header.screen_min_w, &page.header.screen_min_h, &page.header.screen_max_w, &page.header.screen_max_h})
        *v = std::max(*v, 0);
    page.header.display_name_ru = page.fields[profile_row_name_ru].text;
    page.header.display_name_en = page.fields[profile_row_name_en].text;
    // Set on every OK, even when nothing was edited.
    page.header.has_profile_section = true;
    page.open = false;
    page.activeField = -1;
    closeListBox(page.bandList);
    page.applied = true;
}

// Typed texts are compared with the opened header directly, because they reach the working copy
// only on OK. The comparison is by text, so 0800 in place of 800 already counts as an edit.
bool profilePageEdited(const KivaUiProfilePage& page, const KivaUiProfileHeader& opened) {
    if (!page.open) return false;
    // A copy is needed because numberField takes a header it may change.
    KivaUiProfileHeader shown = opened;
    for (int row = 0; row < profile_row_name_ru; ++row)
        if (page.fields[row].text != std::to_string(*numberField(shown, row))) return true;
    if (page.fields[profile_row_name_ru].text != opened.display_name_ru ||
        page.fields[profile_row_name_en].text != opened.display_name_en)
        return true;
    // The switch and the bands change the working copy itself.
    std::ostringstream working, before;
    // Both headers are written out and compared as text, so a difference counts only if
    // writeProfileHeader writes it. A band choice that is set back to its old value is no edit.
    writeProfileHeader(working, page.header);
    writeProfileHeader(before, opened);
    return working.str() != before.str();
}

// Starts a fresh session: fields, scroll, list, error and the applied flag are all reset, so
// nothing of an earlier opening shows through and a result not yet fetched is lost.
void openProfilePage(KivaUiProfilePage& page, const KivaUiProfileHeader& header) {
    page.header = header;
    for (int row = 0; row < profile_row_name_ru; ++row) {
        page.fields[row] = initTextField();
        setTextFieldText(page.fields[row], std::to_string(*numberField(page.header, row)));
    }
    page.fields[profile_row_name_ru] = initTextField();
    setTextFieldText(page.fields[profile_row_name_ru], header.display_name_ru);
    page.fields[profile_row_name_en] = initTextField();
    setTextFieldText(page.fields[profile_row_name_en], header.display_name_en);
    page.activeField = -1;
    page.scroll = {};
    page.scrollBar = {};
    closeBandList(page);
    page.error.clear();
    page.open = true;
    page.applied = false;
}

void drawProfilePage(KivaUiProfilePage& page, sf::RenderTarget& window, const KivaDrawTextFn& drawText) {
    if (!page.open) return;
    // Events are laid out from the size handed to handleProfilePageEvent; it has to match this
    // logical size, or presses land beside what is drawn.
    const sf::Vector2u size = logicalTargetSize(window);
    const KivaUiProfilePageLayout layout = profilePageLayout(static_cast<float>(size.x), static_cast<float>(size.y));
    syncProfilePageScroll(page, layout);

    KivaDialogStyle style;
    style.fill = kivaColour("editor.profile.fill");
    style.outline = kivaColour("dialog.outline");
    style.dimAlpha = 140;
    style.okMode = true;
    drawModalDialog(window, drawText, layout.screen, layout.panel, tr("ui.editor.profile.title", "Profile"),
                    layout.buttons, style);
    // Drawn outside the clipped content, so the reason stays in the title row however far the page
    // is scrolled.
    if (drawText && !page.error.empty())
        drawText(page.error, layout.panel.left + 120.f, layout.panel.top + 12.f, 13, kivaColour("editor.shell_warning"),
                 nullptr);

    const float px = layout.panel.left;
    const float top = layout.panel.top - scrollOffset(page);
    // Rows are placed by the scroll offset and may reach past the view, so the clip keeps them off
    // the title row and the buttons.
    drawWidgetClipped(window, layout.content, [&] {
        for (int row = 0; row < profile_row_count; ++row) {
            if (drawText)
                drawText(tr(kRowLabels[row].key, kRowLabels[row].fallback), px + 16.f, top + kRowY[row] + 6.f, 13,
                         kLabelColour, nullptr);
            const bool focused = page.activeField == row;
            const sf::FloatRect r = profilePageFieldRect(page, layout, row);
            // Only the focused field is ticked, and before it is drawn, so the drawing shows the
            // state after the tick.
            if (focused) tickTextFieldBinding(bindingFor(page, layout, row));
            drawTextField(page.fields[row], window, r, focused, 14, nullptr, drawText,
                          focused ? page.caretClock.elapsedSeconds() : 0.f, true, {}, kivaColour("editor.placeholder"));
        }
        const sf::FloatRect sw = profilePageSwitchRect(page, layout);
        drawOnOffToggleRow(drawText, window, sw, sw.top, tr("ui.editor.profile.skip_auto", "Skip automatic selection"),
                           page.header.skip_auto, 13, nullptr, kLabelColour, kivaColour("editor.profile.check_on"),
                           kivaColour("editor.profile.check_off"));
        for (int side = 0; side < 4; ++side) {
            const float blockTop = top + profilePageBandTop(side);
            if (drawText)
                drawText(tr(kBandTitles[side].key, kBandTitles[side].fallback), px + 16.f, blockTop, 14,
                         kivaColour("editor.profile.heading"), nullptr);
            for (int kind = profile_list_rank; kind <= profile_list_align_v; ++kind) {
                if (drawText)
                    drawText(tr(kBandRowLabels[kind - 1].key, kBandRowLabels[kind - 1].fallback), px + 16.f,
                             blockTop + 26.f + 28.f * static_cast<float>(kind - 1), 12,
                             kivaColour("editor.profile.kind_label"), nullptr);
                const auto options = profilePageListOptions(kind);
                const int value = bandValue(page.header, side, kind);
                // The combo whose list is open is found by side and kind together, since one list
                // box serves all twelve.
                const bool highlighted = page.bandList.open && page.bandListSide == side && page.bandListKind == kind;
                drawComboBox(window, drawText, nullptr, profilePageComboRect(page, layout, side, kind),
                             options[static_cast<std::size_t>(value)], true, highlighted);
            }
        }
    });
    // The bar, the open list and the field menu come after the clipped part, so they lie on top of
    // the rows and are not cut at the content's edge.
    drawScrollBar(page.scrollBar, window);
    if (page.bandList.open) drawListBoxPopup(page.bandList, window, drawText);
    if (page.activeField >= 0) drawTextFieldMenu(page.fields[page.activeField], window, drawText, nullptr);
}

// Offers the event to the page's parts in a fixed order, where what lies on top or is in progress
// comes first. An open page takes every event, including ones that do nothing, which is what makes
// it modal.
bool handleProfilePageEvent(KivaUiProfilePage& page, const KivaInputEvent& event, float x, float y,
                            unsigned screenWidth, unsigned screenHeight) {
    if (!page.open) return false;
    const KivaUiProfilePageLayout layout =
        profilePageLayout(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // The screen may have changed size since the last event, so the offset is settled before any
    // rectangle is tested.
    syncProfilePageScroll(page, layout);

    // 1. A field with its menu open or a drag selection running.
    for (int row = 0; row < profile_row_count; ++row) {
        KivaTextField& f = page.fields[row];
        // Fields without an open menu or a running drag are skipped, so ordinary presses go on to
        // the steps below.
        if (!textFieldMenuBounds(f) && !f.dragSelecting) continue;
        bool focus = page.activeField == row;
        if (handleTextFieldBindingEvent(bindingFor(page, layout, row), &focus, event, x, y, screenWidth, screenHeight,
                                        {}, true, true, false, false))
            return true;
    }
    // 2. Escape drops everything.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        // Stands before the active field's keyboard, so Escape leaves the page even while a field
        // has the focus; a field from step 1 may still take the key first.
        closeProfilePage(page);
        return true;
    }
    // 3. The active field's keyboard.
    if (page.activeField >= 0) {
        bool focus = true;
        const bool handled = handleTextFieldBindingEvent(bindingFor(page, layout, page.activeField), &focus, event, x,
                                                         y, screenWidth, screenHeight, {}, false, true, true, true);
        // The field can give up its focus without taking the event, which then goes on to the
        // steps below.
        if (!focus) page.activeField = -1;
        if (handled) return true;
    }
    // 4. Dragging the scroll thumb.
    if (page.scrollBar.dragging) {
        // A drag follows the pointer even off the bar and ends on the release of any button. Other
        // events pass on.
        if (event.kind == KivaInputKind::MouseMoved) {
            dragScrollBar(page.scrollBar, x, y);
            page.scroll.offset = page.scrollBar.offset;
            return true;
        }
        if (event.kind == KivaInputKind::MouseButtonReleased) {
            endScrollBarDrag(page.scrollBar);
            return true;
        }
    }
    // 5. Wheel over the content or the bar.
    if (event.kind == KivaInputKind::MouseWheel) {
        // Elsewhere the wheel is swallowed without scrolling.
        if (layout.content.contains(x, y) || layout.scrollBar.contains(x, y)) {
            scrollRangeByWheel(page.scroll, event.wheelDelta, kWheelStep);
            page.scrollBar.offset = page.scroll.offset;
        }
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Left) {
        // 6a. The open band list takes the press and closes.
        if (page.bandList.open) {
            const KivaListBoxHit hit = hitTestListBox(page.bandList, x, y);
            // Any other hit changes nothing and just closes the list, so a press outside the panel
            // does not close the page while a list is open. The choice has to be applied before
            // closing, which clears the side and kind it needs.
            if (hit.code == 4) applyBandChoice(page, hit.row);
            closeBandList(page);
            return true;
        }
        if (hitCancelButton(layout.buttons, x, y) || !layout.panel.contains(x, y)) {
            closeProfilePage(page);
            return true;
        }
        if (layout.scrollBar.contains(x, y)) {
            pressScrollBar(page.scrollBar, x, y);
            page.scroll.offset = page.scrollBar.offset;
            return true;
        }
        if (layout.buttons.first.contains(x, y)) {
            applyProfilePage(page);
            return true;
        }
        // The buttons and the scroll bar lie outside the content and are tested above. From here
        // on everything scrolls, so a press outside the view must not reach a hidden row.
        if (!layout.content.contains(x, y)) return true;
        if (profilePageSwitchRect(page, layout).contains(x, y)) {
            // Changes the working copy at once; closing without OK drops it along with the copy.
            page.header.skip_auto = !page.header.skip_auto;
            return true;
        }
        if (pressField(page, layout, event, x, y, screenWidth, screenHeight)) return true;
        for (int side = 0; side < 4; ++side) {
            for (int kind = profile_list_rank; kind <= profile_list_align_v; ++kind) {
                const sf::FloatRect r = profilePageComboRect(page, layout, side, kind);
                if (!r.contains(x, y)) continue;
                // The texts and the pointers to them are kept in the page so that they live on
                // after this call. The pointers refer to these strings, so they are rebuilt after
                // them, and neither vector may change while the list is open.
                page.bandListOptions = profilePageListOptions(kind);
                page.bandListPointers.clear();
                for (const auto& o : page.bandListOptions) page.bandListPointers.push_back(o.c_str());
                openListBox(page.bandList, r, page.bandListPointers.data(),
                            static_cast<int>(page.bandListPointers.size()), bandValue(page.header, side, kind),
                            layout.content.top + layout.content.height, 12);
                page.bandListSide = side;
                page.bandListKind = kind;
                return true;
            }
        }
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Right) {
        // A right press also moves the focus to the field under it; no other part of the page
        // answers to it.
        pressField(page, layout, event, x, y, screenWidth, screenHeight);
        return true;
    }
    return true;
}

// Gives out the result once: the flag is cleared, so a second call returns false. Without a
// result, out is left untouched.
bool takeAppliedProfileHeader(KivaUiProfilePage& page, KivaUiProfileHeader& out) {
    if (!page.applied) return false;
    out = page.header;
    page.applied = false;
    return true;
}
