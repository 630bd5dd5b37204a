/*
 * Runs a modal editor for a graphic spec on three pages: 0 sets placement and scale, 1 picks an
 * image file, 2 sets the crop. openGraphicDialog parses the spec text into d.spec, events go to
 * the handler of the current page, and drawing uses the same layout functions as the handlers, so
 * hit areas match what is shown. Numbers live twice, in d.spec and as text in d.fields: commitEdit
 * carries text to spec, writeFields carries spec to text. After closing, result and resultSpec
 * hold the outcome.
 */
#include "widgets/graphic_dialog.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/ascii_text.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Indexes into d.fields. writeFields and commitEdit list their values in this same order, and the
// crop and inset fields must stay runs of four, since they are reached as kCropX + k and kInL + k.
// editingField stores the index plus one, which leaves 0 for "nothing is being edited": kScale is
// 6, so editing the scale is 7.
enum FieldIndex { kCropX, kCropY, kCropW, kCropH, kOffX, kOffY, kScale, kInL, kInT, kInR, kInB };

// The index is both the placement number in the spec and the row in the placement list. The code
// tests 0 (exact), 10 (tile) and 13 (9-slice) by number, so moving an entry would break those
// tests.
const char* const kPlacementNames[14] = {"exact",  "top left",     "top center",      "top right",     "middle left",
                                         "center", "middle right", "bottom left",     "bottom center", "bottom right",
                                         "tile",   "fit stretch",  "fit keep aspect", "9-slice"};

bool hasGraphic(const KivaGraphicDialog& d) { return !d.spec.path.empty(); }

const sf::Texture* imageOf(KivaGraphicDialog& d) {
    if (!d.textureStore || d.spec.path.empty()) return nullptr;
    return textureForPath(*d.textureStore, d.spec.path);
}

// Overwrites whatever was typed. Call it after changing the spec, or a later commitEdit could read
// old text back over the new values.
void writeFields(KivaGraphicDialog& d) {
    const KivaGraphicSpec& s = d.spec;
    const int values[11] = {
        s.cropX,     s.cropY,    s.cropW,      s.cropH,      s.offsetX, s.offsetY, clampGraphicScale(s.scale),
        s.insetLeft, s.insetTop, s.insetRight, s.insetBottom};
    for (int i = 0; i < 11; ++i) setTextFieldText(d.fields[static_cast<std::size_t>(i)], std::to_string(values[i]));
}

// Keeps a crop that has a size inside the image, rounded, at least 1 x 1.
void clampCropToImage(KivaGraphicDialog& d) {
    const sf::Texture* tex = imageOf(d);
    if (!tex || d.spec.cropW < 1 || d.spec.cropH < 1) return;
    KivaResizeLimits lim;
    lim.minWidth = lim.minHeight = 1.f;
    lim.maxWidth = static_cast<float>(tex->getSize().x);
    lim.maxHeight = static_cast<float>(tex->getSize().y);
    lim.boundsWidth = lim.maxWidth;
    lim.boundsHeight = lim.maxHeight;
    lim.keepInside = true;
    sf::FloatRect r(static_cast<float>(d.spec.cropX), static_cast<float>(d.spec.cropY),
                    static_cast<float>(d.spec.cropW), static_cast<float>(d.spec.cropH));
    clampRectToBounds(r, lim);
    d.spec.cropX = static_cast<int>(std::lround(r.left));
    d.spec.cropY = static_cast<int>(std::lround(r.top));
    d.spec.cropW = std::max(1, static_cast<int>(std::lround(r.width)));
    d.spec.cropH = std::max(1, static_cast<int>(std::lround(r.height)));
}

// Moves typed text into the spec and ends the edit. It reads all eleven fields, not just the
// edited one; the others still hold what writeFields put there. Does nothing when no field is
// being edited, which lets press handlers call it freely before they act.
void commitEdit(KivaGraphicDialog& d) {
    if (d.editingField == 0) return;
    KivaGraphicSpec& s = d.spec;
    int* targets[11] = {&s.cropX, &s.cropY,     &s.cropW,    &s.cropH,      &s.offsetX,    &s.offsetY,
                        &s.scale, &s.insetLeft, &s.insetTop, &s.insetRight, &s.insetBottom};
    for (int i = 0; i < 11; ++i) {
        int v = 0;
        // Text that readGraphicInt rejects leaves the old value in place.
        if (readGraphicInt(d.fields[static_cast<std::size_t>(i)].text, v)) *targets[i] = v;
    }
    // A crop size of 0 keeps meaning "the whole image"; below 0 it is 1.
    if (s.cropW < 0) s.cropW = 1;
    if (s.cropH < 0) s.cropH = 1;
    s.scale = clampGraphicScale(s.scale);
    s.insetLeft = std::max(s.insetLeft, 0);
    s.insetTop = std::max(s.insetTop, 0);
    s.insetRight = std::max(s.insetRight, 0);
    s.insetBottom = std::max(s.insetBottom, 0);
    clampCropToImage(d);
    writeFields(d);
    d.editingField = 0;
}

// Gives a crop without a size the size of the target rectangle, then trims it to the image. The
// corner is limited first because the room left for the size depends on it: with an image 100
// wide, a crop at x 90 and 40 wide keeps x 90 and shrinks to 10. Without an image just the first
// step applies.
void fitCropToImage(KivaGraphicDialog& d) {
    KivaGraphicSpec& s = d.spec;
    if (s.cropW < 1) s.cropW = std::max(1, static_cast<int>(d.targetRect.width));
    if (s.cropH < 1) s.cropH = std::max(1, static_cast<int>(d.targetRect.height));
    if (const sf::Texture* tex = imageOf(d)) {
        const int iw = static_cast<int>(tex->getSize().x), ih = static_cast<int>(tex->getSize().y);
        s.cropX = std::clamp(s.cropX, 0, std::max(iw - 1, 0));
        s.cropY = std::clamp(s.cropY, 0, std::max(ih - 1, 0));
        s.cropW = std::max(1, std::min(s.cropW, iw - s.cropX));
        s.cropH = std::max(1, std::min(s.cropH, ih - s.cropY));
    }
}

void startEdit(KivaGraphicDialog& d, int id, const sf::FloatRect& box, float mx, float my, const sf::Font* font) {
    // Must come first: it rewrites the text of the fields and sets editingField to 0, so the new
    // id and the caret have to be set afterwards.
    commitEdit(d);
    d.editingField = id;
    d.editingRect = box;
    KivaTextField& f = d.fields[static_cast<std::size_t>(id - 1)];
    placeCaretAtPoint(f, mx - box.left, my - box.top, box.width, box.height, 12, font);
    d.blinkClock.restart();
}

// Fills shownImages with the images whose path contains the filter. d.filter must already be lower
// case, since just the path is lowered here. selectedImage indexes the shown list, so an index out
// of range, including -1, becomes the first row, or -1 when the list is empty.
void rebuildShown(KivaGraphicDialog& d) {
    d.shownImages.clear();
    for (const std::string& img : d.images) {
        const std::string lower = toLowerAscii(img);
        if (d.filter.empty() || lower.find(d.filter) != std::string::npos) d.shownImages.push_back(img);
    }
    if (d.selectedImage >= static_cast<int>(d.shownImages.size()) || d.selectedImage < 0)
        d.selectedImage = d.shownImages.empty() ? -1 : 0;
}

void buildZoomLabels(KivaGraphicDialog& d) {
    d.zoomLabels.clear();
    for (int z = 60; z <= 400; z += 20) d.zoomLabels.push_back(std::to_string(z) + "%");
}

// Snaps a zoom to the nearest of 60, 80 and so on up to 400, with halves going up. Integer
// division does the rounding: 89 gives (39 / 20) * 20 + 60 = 80, and 90 gives (40 / 20) * 20 + 60
// = 100.
int zoomStep(int z) {
    z = std::clamp(z, 60, 400);
    return ((z - 50) / 20) * 20 + 60;
}

// The crop is fitted before the fields are written, so the page opens with numbers that match the
// image. Scroll, drag and zoom state is reset because it may belong to an earlier visit or another
// image.
void enterCropPage(KivaGraphicDialog& d) {
    fitCropToImage(d);
    writeFields(d);
    d.page = 2;
    d.hScroll = KivaScrollBar{};
    d.vScroll = KivaScrollBar{};
    d.editingField = 0;
    d.cropMoving = false;
    d.cropHandle = 0;
    d.zoom = 100;
    closeListBox(d.zoomList);
    d.zoomListOpen = false;
    buildZoomLabels(d);
}

// Rewriting the fields drops typed text that was not committed; a caller that wants to keep it
// runs commitEdit first, as the crop page's OK does.
void backToMain(KivaGraphicDialog& d) {
    d.page = 0;
    d.editingField = 0;
    writeFields(d);
    closeListBox(d.zoomList);
    d.zoomListOpen = false;
}

bool digitOrMinus(std::uint32_t c, bool minus) { return isAsciiDigit(c) || (minus && c == '-'); }

// Routes a key or typed character to the edited field.
bool editKeys(KivaGraphicDialog& d, const KivaInputEvent& ev, bool allowMinus, const sf::Font* font) {
    if (d.editingField == 0) return false;
    KivaTextField& f = d.fields[static_cast<std::size_t>(d.editingField - 1)];
    if (ev.kind == KivaInputKind::KeyPressed) {
        handleTextFieldKey(f, ev, false, {}, d.editingRect.width, 12, font);
        return true;
    }
    if (ev.kind == KivaInputKind::TextEntered) {
        // A refused character still counts as handled. The main page allows a minus for the
        // offsets; the insets share that path and are raised to at least 0 by commitEdit.
        if (digitOrMinus(ev.unicode, allowMinus)) typeIntoTextField(f, ev.unicode, {}, d.editingRect.width, 12, font);
        return true;
    }
    return false;
}

// ---- crop view geometry ----

struct CropView {
    float factor = 1.f;
    // Image pixel p is drawn at origin + p * factor on both axes.
    sf::Vector2f origin;
    sf::FloatRect cropOnScreen;
    // Size of the image after scaling; 0 without an image.
    float imageW = 0.f, imageH = 0.f;
};

// Besides computing the view, this sets up both scroll bars for the present zoom and area, so it
// has to run before code that draws, presses or scrolls them. At zoom 200 the factor is 2; with
// origin x 184, a crop at x 10 and 30 wide appears at 204 and 60 wide.
CropView cropView(KivaGraphicDialog& d, const KivaGraphicCropLayout& l) {
    CropView v;
    v.factor = graphicCropZoomFactor(d.zoom);
    const sf::Texture* tex = imageOf(d);
    if (tex) {
        v.imageW = static_cast<float>(tex->getSize().x) * v.factor;
        v.imageH = static_cast<float>(tex->getSize().y) * v.factor;
    }
    const sf::FloatRect a = l.imageArea;
    // The half pixel keeps float rounding from raising a bar for an image that fits exactly. When
    // the image fits, the bar goes back to its default state.
    if (v.imageW > a.width + 0.5f) {
        KivaScrollBar& h = d.hScroll;
        // The offset is carried across the set-up and then clamped, because a new zoom or area
        // size can put the old position past the end.
        const float off = h.offset;
        configureScrollBar(h, true, {a.left, a.top + a.height - 10.f, a.width, 10.f}, v.imageW, a.width);
        h.offset = off;
        clampScrollBar(h);
    } else {
        d.hScroll = KivaScrollBar{};
    }
    // The horizontal bar covers the lowest 10 of the area, so it must be settled before the
    // vertical room is known.
    const float usableH = a.height - (scrollBarCanScroll(d.hScroll) ? 10.f : 0.f);
    if (v.imageH > usableH + 0.5f) {
        KivaScrollBar& vb = d.vScroll;
        const float off = vb.offset;
        configureScrollBar(vb, false, {a.left + a.width - 10.f, a.top, 10.f, usableH}, v.imageH, usableH);
        vb.offset = off;
        clampScrollBar(vb);
    } else {
        d.vScroll = KivaScrollBar{};
    }
    v.origin = {a.left - d.hScroll.offset, a.top - d.vScroll.offset};
    const KivaGraphicSpec& s = d.spec;
    v.cropOnScreen = {
        v.origin.x + static_cast<float>(s.cropX) * v.factor, v.origin.y + static_cast<float>(s.cropY) * v.factor,
        static_cast<float>(std::max(s.cropW, 1)) * v.factor, static_cast<float>(std::max(s.cropH, 1)) * v.factor};
    return v;
}

// Changes the zoom while the image point under (x, y) stays put. With the area's left at 184, x
// 284, offset 50 and a step from 100 to 120, the point is image pixel 150; the new offset is 184 -
// 284 + 150 * 1.2 = 80, and 184 - 80 + 180 is 284 again. Near the image's edges the clamp can
// shift the point.
void zoomAround(KivaGraphicDialog& d, const KivaGraphicCropLayout& l, int newZoom, float x, float y) {
    const int oldStep = zoomStep(d.zoom), newStep = zoomStep(newZoom);
    // Both zooms are snapped before the comparison, so a step past 60 or 400 lands on the same
    // value and changes nothing.
    if (oldStep == newStep) return;
    const float of = static_cast<float>(oldStep) / 100.f, nf = static_cast<float>(newStep) / 100.f;
    const float ox = d.hScroll.offset, oy = d.vScroll.offset;
    const float ax = l.imageArea.left, ay = l.imageArea.top;
    d.zoom = newStep;
    const float nx = ax - x + (x - (ax - ox)) / of * nf;
    const float ny = ay - y + (y - (ay - oy)) / of * nf;
    // Called for its effect on the scroll bars: they need the range of the new zoom before the new
    // offsets are stored and clamped.
    cropView(d, l);
    d.hScroll.offset = nx;
    d.vScroll.offset = ny;
    clampScrollBar(d.hScroll);
    clampScrollBar(d.vScroll);
}

// ---- event handling per page ----

bool mainPageEvent(KivaGraphicDialog& d, const KivaInputEvent& ev, float mx, float my, const sf::FloatRect& R,
                   const sf::Font* font) {
    // Built from the current placement, so hit areas follow the rows on show. Every path below
    // returns true: the open dialog takes the input whether or not a control was hit.
    const KivaGraphicMainLayout l = layoutGraphicMainPage(d, R);
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        cancelGraphicDialog(d);
        return true;
    }
    if (ev.kind == KivaInputKind::KeyPressed || ev.kind == KivaInputKind::TextEntered) {
        editKeys(d, ev, true, font);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseMoved) {
        if (d.placementListOpen) hoverListBox(d.placementList, mx, my);
        if (d.modeListOpen) hoverListBox(d.modeList, mx, my);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseButtonReleased) {
        if (ev.button == sf::Mouse::Left) d.scaleHold = 0;
        return true;
    }
    if (ev.kind != KivaInputKind::MouseButtonPressed || ev.button != sf::Mouse::Left) return true;
    // Handles a press while a drop-down list is open, before the controls beneath it are tested;
    // true means the press is used up. On code 1 the list closes but the answer is false, so one
    // press can close the list and also work the control under the pointer. Codes other than 1, 3
    // and 4 just close the list.
    auto listPress = [&](KivaListBox& box, bool& openFlag, bool placement) -> bool {
        if (!openFlag) return false;
        const KivaListBoxHit h = hitTestListBox(box, mx, my);
        if (h.code == 1) {
            closeListBox(box);
            openFlag = false;
            return false;
        }
        if (h.code == 3) return true;  // on the list but on no row
        if (h.code == 4) {
            commitEdit(d);
            if (placement)
                d.spec.placement = static_cast<KivaGraphicPlacement>(std::clamp(h.row, 0, 13));
            else
                d.spec.tileMode = h.row == 1 ? 1 : 0;
            writeFields(d);
        }
        closeListBox(box);
        openFlag = false;
        return true;
    };
    if (listPress(d.placementList, d.placementListOpen, true)) return true;
    if (listPress(d.modeList, d.modeListOpen, false)) return true;
    if (l.cancel.contains(mx, my)) {
        cancelGraphicDialog(d);
        return true;
    }
    if (l.ok.contains(mx, my)) {
        // Committed first so that text still in a field reaches resultSpec. The result is 1 with
        // an image and 2 without; cancelling gives 3, and 0 means undecided.
        commitEdit(d);
        d.resultSpec = formatGraphicSpec(d.spec);
        d.result = d.spec.path.empty() ? 2 : 1;
        closeGraphicDialog(d);
        return true;
    }
    if (l.openButton.contains(mx, my)) {
        commitEdit(d);
        d.page = 1;
        d.filter.clear();
        setTextFieldText(d.filterField, "");
        d.selectedImage = -1;
        rebuildShown(d);
        // rebuildShown selects the first row when nothing is selected, so the selection is cleared
        // again before the search. If the current path is not in the list it stays -1, and OK on
        // the file page then leaves the spec alone.
        d.selectedImage = -1;
        for (std::size_t i = 0; i < d.shownImages.size(); ++i)
            if (d.shownImages[i] == d.spec.path) d.selectedImage = static_cast<int>(i);
        d.fileScroll = KivaScrollRange{};
        return true;
    }
    const bool g = hasGraphic(d);
    if (g && l.configureButton.contains(mx, my)) {
        commitEdit(d);
        enterCropPage(d);
        return true;
    }
    if (g && l.clearButton.contains(mx, my)) {
        d.spec = KivaGraphicSpec{};
        // Set without commitEdit, so that text typed for the removed image does not come back into
        // the fresh spec.
        d.editingField = 0;
        writeFields(d);
        return true;
    }
    if (g && l.placementBox.contains(mx, my)) {
        openListBox(d.placementList, l.placementBox, d.placementNames, d.spec.placement, R.top + R.height, 14);
        d.placementListOpen = d.placementList.open;
        return true;
    }
    if (g && l.hasModeRow && l.modeBox.contains(mx, my)) {
        openListBox(d.modeList, l.modeBox, d.modeNames, d.spec.tileMode, R.top + R.height, 12);
        d.modeListOpen = d.modeList.open;
        return true;
    }
    // Without an image the fields and scale controls tested below are not drawn, so presses must
    // not reach them.
    if (!g) {
        commitEdit(d);
        return true;
    }
    if (d.spec.placement == 13) {
        for (int k = 0; k < 4; ++k)
            if (l.insetBoxes[static_cast<std::size_t>(k)].contains(mx, my)) {
                startEdit(d, kInL + 1 + k, l.insetBoxes[static_cast<std::size_t>(k)], mx, my, font);
                return true;
            }
    } else {
        if (l.offsetX.contains(mx, my)) {
            startEdit(d, kOffX + 1, l.offsetX, mx, my, font);
            return true;
        }
        if (l.offsetY.contains(mx, my)) {
            startEdit(d, kOffY + 1, l.offsetY, mx, my, font);
            return true;
        }
    }
    if (l.hasScaleRow) {
        const bool minus = l.minusButton.contains(mx, my), plus = l.plusButton.contains(mx, my);
        if (minus || plus) {
            // The step starts from a number still being typed: with 130 in the box, plus gives
            // 135, unless the clamp cuts it.
            commitEdit(d);
            d.spec.scale = clampGraphicScale(d.spec.scale + (plus ? 5 : -5));
            writeFields(d);
            // 1 stands for minus and 2 for plus. The press has made the first step; drawMainPage
            // makes the repeats, timed from this clock restart.
            d.scaleHold = plus ? 2 : 1;
            d.holdRepeating = false;
            d.holdClock.restart();
            return true;
        }
        if (l.scaleBox.contains(mx, my)) {
            startEdit(d, kScale + 1, l.scaleBox, mx, my, font);
            return true;
        }
    }
    commitEdit(d);
    return true;
}

// The filter box has no focus state: keys and characters go to it wherever the pointer is.
// Pressing a row just marks an image; the spec changes on OK.
bool filePageEvent(KivaGraphicDialog& d, const KivaInputEvent& ev, float mx, float my, const sf::FloatRect& R,
                   const sf::Font* font) {
    const KivaGraphicFileLayout l = layoutGraphicFilePage(R);
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        backToMain(d);
        return true;
    }
    if (ev.kind == KivaInputKind::KeyPressed || ev.kind == KivaInputKind::TextEntered) {
        const std::string before = d.filterField.text;
        if (ev.kind == KivaInputKind::KeyPressed)
            handleTextFieldKey(d.filterField, ev, false, {}, l.filterBox.width, 12, font);
        else
            typeIntoTextField(d.filterField, ev.unicode, {}, l.filterBox.width, 12, font);
        // Without this test, a key that leaves the text as it was would still rebuild the list and
        // turn an empty selection into the first row.
        if (d.filterField.text != before) {
            d.filter = toLowerAscii(d.filterField.text);
            rebuildShown(d);
        }
        return true;
    }
    if (ev.kind == KivaInputKind::MouseWheel) {
        resizeScrollRange(d.fileScroll, static_cast<float>(d.shownImages.size()) * 20.f, l.list.height);
        scrollRangeByWheel(d.fileScroll, ev.wheelDelta, 20.f);
        return true;
    }
    if (ev.kind != KivaInputKind::MouseButtonPressed || ev.button != sf::Mouse::Left) return true;
    if (l.cancel.contains(mx, my)) {
        backToMain(d);
        return true;
    }
    if (l.ok.contains(mx, my)) {
        // A different image starts with a crop at its top left corner in the size of the target,
        // trimmed to the image: a 200 x 50 target on a 128 x 64 image gives 128 x 50. With the
        // same image, or no selection, the old crop stays and the main page returns.
        if (d.selectedImage >= 0 && d.selectedImage < static_cast<int>(d.shownImages.size()) &&
            d.shownImages[static_cast<std::size_t>(d.selectedImage)] != d.spec.path) {
            d.spec.path = d.shownImages[static_cast<std::size_t>(d.selectedImage)];
            d.spec.cropX = d.spec.cropY = 0;
            d.spec.cropW = std::max(1, static_cast<int>(d.targetRect.width));
            d.spec.cropH = std::max(1, static_cast<int>(d.targetRect.height));
            fitCropToImage(d);
            enterCropPage(d);
        } else {
            backToMain(d);
        }
        return true;
    }
    if (l.filterBox.contains(mx, my)) {
        placeCaretAtPoint(d.filterField, mx - l.filterBox.left, my - l.filterBox.top, l.filterBox.width,
                          l.filterBox.height, 12, font);
        return true;
    }
    if (l.list.contains(mx, my)) {
        // The scroll offset leads from the screen to the list: 50 below the top with an offset of
        // 30 gives 80 / 20, row 4 counted from 0. A press below the last row keeps the selection.
        const int row = static_cast<int>(std::floor((my - l.list.top + d.fileScroll.offset) / 20.f));
        if (row >= 0 && row < static_cast<int>(d.shownImages.size())) d.selectedImage = row;
    }
    return true;
}

bool cropPageEvent(KivaGraphicDialog& d, const KivaInputEvent& ev, float mx, float my, const sf::FloatRect& R,
                   const sf::Font* font) {
    const KivaGraphicCropLayout l = layoutGraphicCropPage(R);
    // Needed even where v is not read: the call brings the scroll bars up to date for the drag,
    // wheel and press code below.
    const CropView v = cropView(d, l);
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        backToMain(d);
        return true;
    }
    if (d.editingField != 0 && (ev.kind == KivaInputKind::KeyPressed || ev.kind == KivaInputKind::TextEntered)) {
        editKeys(d, ev, false, font);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left) {
        if (d.hScroll.dragging || d.vScroll.dragging) {
            endScrollBarDrag(d.hScroll);
            endScrollBarDrag(d.vScroll);
        } else {
            d.cropMoving = false;
            d.cropHandle = 0;
        }
        return true;
    }
    if (ev.kind == KivaInputKind::MouseMoved) {
        if (d.hScroll.dragging || d.vScroll.dragging) {
            dragScrollBar(d.hScroll, mx, my);
            dragScrollBar(d.vScroll, mx, my);
            return true;
        }
        if (d.cropMoving || d.cropHandle != 0) {
            const float f = std::max(v.factor, 0.01f);
            // Screen distance is divided by the factor to get image pixels: 30 across at factor 2
            // is 15. It is measured from the press and applied to the crop saved then, so rounding
            // to whole pixels does not add up over many moves.
            const float dx = (mx - d.dragStartPoint.x) / f, dy = (my - d.dragStartPoint.y) / f;
            const sf::Texture* tex = imageOf(d);
            const float iw = tex ? static_cast<float>(tex->getSize().x) : 1.f;
            const float ih = tex ? static_cast<float>(tex->getSize().y) : 1.f;
            KivaResizeLimits lim;
            lim.minWidth = lim.minHeight = 1.f;
            lim.maxWidth = iw;
            lim.maxHeight = ih;
            lim.boundsWidth = iw;
            lim.boundsHeight = ih;
            lim.keepInside = true;
            sf::FloatRect r;
            if (d.cropHandle != 0) {
                r = applyRectResize(d.dragStartCrop, d.cropHandle, dx, dy, lim);
            } else {
                r = d.dragStartCrop;
                r.left += dx;
                r.top += dy;
                clampRectPosition(r, lim);
            }
            d.spec.cropX = static_cast<int>(std::lround(r.left));
            d.spec.cropY = static_cast<int>(std::lround(r.top));
            d.spec.cropW = std::max(1, static_cast<int>(std::lround(r.width)));
            d.spec.cropH = std::max(1, static_cast<int>(std::lround(r.height)));
            writeFields(d);
            return true;
        }
        d.hoverHandle = l.imageArea.contains(mx, my) ? resizeHandleAt(v.cropOnScreen, mx, my, 6.f) : 0;
        if (d.zoomListOpen) hoverListBox(d.zoomList, mx, my);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseWheel) {
        if (!l.imageArea.contains(mx, my)) return true;
        const bool ctrl = widgetKeyHeld(sf::Keyboard::LControl) || widgetKeyHeld(sf::Keyboard::RControl) || ev.control;
        const bool shift = widgetKeyHeld(sf::Keyboard::LShift) || widgetKeyHeld(sf::Keyboard::RShift) || ev.shift;
        // Control zooms around the pointer, shift scrolls sideways, and a plain wheel scrolls
        // vertically or, with no vertical bar, sideways. Shift without a horizontal bar falls
        // through to the plain case.
        if (ctrl) {
            zoomAround(d, l, zoomStep(d.zoom) + (ev.wheelDelta > 0.f ? 20 : -20), mx, my);
        } else if (shift && scrollBarCanScroll(d.hScroll)) {
            d.hScroll.offset -= ev.wheelDelta * 24.f;
            clampScrollBar(d.hScroll);
        } else if (scrollBarCanScroll(d.vScroll)) {
            d.vScroll.offset -= ev.wheelDelta * 24.f;
            clampScrollBar(d.vScroll);
        } else if (scrollBarCanScroll(d.hScroll)) {
            d.hScroll.offset -= ev.wheelDelta * 24.f;
            clampScrollBar(d.hScroll);
        }
        return true;
    }
    if (ev.kind != KivaInputKind::MouseButtonPressed || ev.button != sf::Mouse::Left) return true;
    if (d.zoomListOpen) {
        const KivaListBoxHit h = hitTestListBox(d.zoomList, mx, my);
        if (h.code == 4) {
            // Rows match the labels of buildZoomLabels: row 2 is 2 * 20 + 60 = 100. The pointer is
            // over the list rather than a chosen image point, so the centre of the area is held in
            // place.
            zoomAround(d, l, h.row * 20 + 60, l.imageArea.left + l.imageArea.width / 2.f,
                       l.imageArea.top + l.imageArea.height / 2.f);
            closeListBox(d.zoomList);
            d.zoomListOpen = false;
            return true;
        }
        if (h.code == 3) return true;
        closeListBox(d.zoomList);
        d.zoomListOpen = false;
        if (h.code == 2) return true;
    }
    if (l.zoomField.contains(mx, my)) {
        buildZoomLabels(d);
        openListBox(d.zoomList, l.zoomField, d.zoomLabels, (zoomStep(d.zoom) - 60) / 20, R.top + R.height, 12);
        d.zoomListOpen = d.zoomList.open;
        return true;
    }
    // The bars lie inside the right and bottom edges of the image area, so they are tested before
    // the crop; otherwise a press on a bar could start moving the crop under it.
    if (pressScrollBar(d.vScroll, mx, my) || pressScrollBar(d.hScroll, mx, my)) return true;
    if (l.cancel.contains(mx, my)) {
        backToMain(d);
        return true;
    }
    if (l.ok.contains(mx, my)) {
        commitEdit(d);
        fitCropToImage(d);
        backToMain(d);
        return true;
    }
    for (int k = 0; k < 4; ++k)
        if (l.cropFields[static_cast<std::size_t>(k)].contains(mx, my)) {
            startEdit(d, kCropX + 1 + k, l.cropFields[static_cast<std::size_t>(k)], mx, my, font);
            return true;
        }
    if (l.imageArea.contains(mx, my) && d.textureStore && !d.spec.path.empty()) {
        // Has to come before the crop is saved below, so that a drag starts from the typed
        // numbers.
        commitEdit(d);
        const int h = resizeHandleAt(v.cropOnScreen, mx, my, 6.f);
        if (h != 0) {
            d.cropHandle = h;
        } else if (v.cropOnScreen.contains(mx, my)) {
            d.cropMoving = true;
        } else {
            return true;
        }
        d.dragStartPoint = {mx, my};
        d.dragStartCrop =
            sf::FloatRect(static_cast<float>(d.spec.cropX), static_cast<float>(d.spec.cropY),
                          static_cast<float>(std::max(d.spec.cropW, 1)), static_cast<float>(std::max(d.spec.cropH, 1)));
        return true;
    }
    commitEdit(d);
    return true;
}

// ---- drawing ----

const sf::Color kLabel(170, 180, 200);

void label(const KivaDrawTextFn& t, const std::string& text, const sf::FloatRect& box) {
    t(text, box.left, box.top - 14.f, 11, kLabel, nullptr);
}

void drawOkCancel(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& ok,
                  const sf::FloatRect& cancel) {
    KivaButtonRow row;
    row.first = ok;
    row.second = cancel;
    KivaDialogStyle style;
    style.okMode = true;
    drawDialogButtons(target, drawText, row, style);
}

// Uses the fraction of the current second: 0 in the first half and 0.6 in the second, so 3.7 s
// gives 0.6. startEdit restarts the clock, so a new edit begins in the first half.
float blinkPhase(const KivaGraphicDialog& d) {
    const float s = d.blinkClock.elapsedSeconds();
    return (s - std::floor(s)) < 0.5f ? 0.f : 0.6f;
}

void drawEditableBox(KivaGraphicDialog& d, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                     const sf::Font* font, const sf::FloatRect& box, int id, const std::string& shown) {
    const bool editing = d.editingField == id;
    drawRect(target, box, sf::Color(40, 46, 58), editing ? sf::Color(140, 170, 220) : sf::Color(100, 110, 130));
    if (editing) {
        KivaTextField& f = d.fields[static_cast<std::size_t>(id - 1)];
        f.textColor = sf::Color(220, 225, 235);
        drawTextField(f, target, box, true, 12, font, drawText, blinkPhase(d), false, "", sf::Color::White);
    } else {
        drawText(shown, box.left + 4.f, box.top + 3.f, 12, sf::Color(220, 225, 235), nullptr);
    }
}

void drawMainPage(KivaGraphicDialog& d, sf::RenderTarget& target, const sf::FloatRect& R,
                  const KivaDrawTextFn& drawText, const sf::Font* font) {
    const KivaGraphicMainLayout l = layoutGraphicMainPage(d, R);
    const bool g = hasGraphic(d);
    // Press and hold of the scale buttons.
    if (d.scaleHold != 0 && l.hasScaleRow) {
        // Repeats are made while drawing because a button held still sends no events. The button
        // state is polled, so the hold ends even if its release was not delivered here.
        if (!widgetMouseButtonHeld(sf::Mouse::Left)) {
            d.scaleHold = 0;
        } else {
            const sf::FloatRect held = d.scaleHold == 1 ? l.minusButton : l.plusButton;
            // The first repeat waits 450 ms after the press, later ones 90 ms: a hold of 700 ms
            // gives the step of the press and about three more, near 450, 540 and 630. Off the
            // button the repeats pause, and they go on when the pointer returns.
            const std::int64_t wait = d.holdRepeating ? 90 : 450;
            if (held.contains(d.lastMouse.x, d.lastMouse.y) && d.holdClock.elapsedMs() >= wait) {
                d.holdRepeating = true;
                d.holdClock.restart();
                d.spec.scale = clampGraphicScale(d.spec.scale + (d.scaleHold == 2 ? 5 : -5));
                // Keeps the text in step, or a later commitEdit would bring the old scale back.
                setTextFieldText(d.fields[kScale], std::to_string(d.spec.scale));
            }
        }
    }
    drawDimOverlay(target, R, 150);
    drawRect(target, l.dialog, sf::Color(34, 40, 52, 250), sf::Color(100, 110, 130));
    drawDialogText(drawText, l.dialog, d.title, 14, 10.f, 8.f);
    drawDialogButton(target, drawText, l.openButton, tr("ui.graphic.btn.open", "Open"), sf::Color(55, 65, 85), true);
    drawDialogButton(target, drawText, l.configureButton, tr("ui.graphic.btn.configure", "Configure"),
                     sf::Color(55, 65, 85), g);
    drawDialogButton(target, drawText, l.clearButton, tr("ui.graphic.btn.clear", "Clear"), sf::Color(70, 55, 55), g);
    label(drawText, tr("ui.graphic.placement", "Placement"), l.placementBox);
    const std::string none = tr("ui.graphic.field.empty", "(none)");
    drawComboBox(target, drawText, font, l.placementBox,
                 g ? d.placementNames[std::min<std::size_t>(d.spec.placement, 13)] : none, g, d.placementListOpen);
    if (l.hasModeRow)
        drawComboBox(target, drawText, font, l.modeBox, d.modeNames[d.spec.tileMode == 1 ? 1 : 0], g, d.modeListOpen);
    // Offsets and 9-slice insets share one place in the layout, so one of the two groups is drawn;
    // the press handler makes the same choice.
    if (g && d.spec.placement != 13) {
        const bool exact = d.spec.placement == 0;
        label(drawText, exact ? tr("ui.graphic.anchor_x", "x") : tr("ui.graphic.offset_x", "offset x"), l.offsetX);
        label(drawText, exact ? tr("ui.graphic.anchor_y", "y") : tr("ui.graphic.offset_y", "offset y"), l.offsetY);
        for (int k = 0; k < 2; ++k) {
            const sf::FloatRect& b = k == 0 ? l.offsetX : l.offsetY;
            drawRect(target, b, sf::Color(40, 46, 58), sf::Color(100, 110, 130));
            drawText(d.fields[static_cast<std::size_t>(kOffX + k)].text, b.left + 4.f, b.top + 3.f, 12,
                     sf::Color(220, 225, 235), nullptr);
        }
        if (l.hasScaleRow) {
            label(drawText, tr("ui.graphic.scale", "scale"), l.minusButton);
            drawDialogButton(target, drawText, l.minusButton, "-", sf::Color(55, 65, 85), true);
            drawDialogButton(target, drawText, l.plusButton, "+", sf::Color(55, 65, 85), true);
            const bool editing = d.editingField == kScale + 1;
            drawRect(target, l.scaleBox, sf::Color(40, 46, 58),
                     editing ? sf::Color(140, 170, 220) : sf::Color(100, 110, 130));
            // While typing, the box shows the field's own text without the percent sign that is
            // added for display.
            if (editing) {
                KivaTextField& f = d.fields[kScale];
                f.textColor = kivaColour("field.text");
                drawTextField(f, target, l.scaleBox, true, 12, font, drawText, blinkPhase(d), false, "",
                              sf::Color::White);
            } else {
                drawText(std::to_string(clampGraphicScale(d.spec.scale)) + "%", l.scaleBox.left + 6.f,
                         l.scaleBox.top + 3.f, 12, sf::Color(220, 225, 235), nullptr);
            }
        }
    }
    if (g && d.spec.placement == 13) {
        const char* keys[4] = {"ui.graphic.slice_l", "ui.graphic.slice_t", "ui.graphic.slice_r", "ui.graphic.slice_b"};
        const char* defs[4] = {"left", "top", "right", "bottom"};
        for (int k = 0; k < 4; ++k) {
            const sf::FloatRect& b = l.insetBoxes[static_cast<std::size_t>(k)];
            label(drawText, tr(keys[k], defs[k]), b);
            drawEditableBox(d, target, drawText, font, b, kInL + 1 + k,
                            d.fields[static_cast<std::size_t>(kInL + k)].text);
        }
    }
    drawRect(target, l.previewBox, sf::Color(22, 26, 34), sf::Color(70, 80, 100));
    // The previews get the spec in the same text form that OK puts in resultSpec. Text still being
    // typed is not part of it until it is committed.
    const std::string formatted = formatGraphicSpec(d.spec);
    if (g) drawGraphicPreview(target, formatted, l.previewBox, d.textureStore, l.previewBox);
    drawOkCancel(target, drawText, l.ok, l.cancel);
    drawRect(target, l.windowPreview, sf::Color(22, 26, 34), sf::Color(70, 80, 100));
    label(drawText, tr("ui.graphic.window_preview", "In window preview"), l.windowPreview);
    if (g && d.previewCallback)
        drawWidgetClipped(target, l.windowPreview,
                          [&] { d.previewCallback(target, l.windowPreview, formatted, drawText, font); });
    // Open lists are drawn last so that they cover the controls they drop over.
    if (d.placementListOpen) drawListBoxPopup(d.placementList, target, drawText);
    if (d.modeListOpen) drawListBoxPopup(d.modeList, target, drawText);
}

// The part after the last slash, or the whole string without one: "a/b.png" gives "b.png".
// Selection still works with the full path.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void drawFilePage(KivaGraphicDialog& d, sf::RenderTarget& target, const sf::FloatRect& R,
                  const KivaDrawTextFn& drawText) {
    const KivaGraphicFileLayout l = layoutGraphicFilePage(R);
    drawDimOverlay(target, R, 170);
    drawRect(target, l.dialog, sf::Color(34, 40, 52, 250), sf::Color(100, 110, 130));
    drawDialogText(drawText, l.dialog, tr("ui.graphic.file.title", "Choose PNG file"), 13, 10.f, 8.f);
    drawRect(target, l.filterBox, sf::Color(40, 46, 58), sf::Color(100, 110, 130));
    drawText(d.filterField.text, l.filterBox.left + 4.f, l.filterBox.top + 3.f, 12, sf::Color(220, 225, 235), nullptr);
    drawRect(target, l.list, sf::Color(24, 28, 36), sf::Color(70, 80, 100));
    // Filtering can shorten the list after it was scrolled, so the range is updated before the
    // offset is used.
    resizeScrollRange(d.fileScroll, static_cast<float>(d.shownImages.size()) * 20.f, l.list.height);
    drawWidgetClipped(target, l.list, [&] {
        for (std::size_t i = 0; i < d.shownImages.size(); ++i) {
            const float y = l.list.top - d.fileScroll.offset + 20.f * static_cast<float>(i);
            if (y + 20.f <= l.list.top || y >= l.list.top + l.list.height) continue;
            if (static_cast<int>(i) == d.selectedImage)
                drawRect(target, {l.list.left, y, l.list.width, 20.f}, sf::Color(60, 80, 110, 180),
                         sf::Color::Transparent);
            drawText(fileNameOf(d.shownImages[i]), l.list.left + 4.f, y + 2.f, 11, sf::Color(210, 215, 225), nullptr);
        }
    });
    drawOkCancel(target, drawText, l.ok, l.cancel);
}

void drawCropPage(KivaGraphicDialog& d, sf::RenderTarget& target, const sf::FloatRect& R,
                  const KivaDrawTextFn& drawText, const sf::Font* font) {
    const KivaGraphicCropLayout l = layoutGraphicCropPage(R);
    const CropView v = cropView(d, l);
    drawDimOverlay(target, R, 170);
    drawRect(target, l.panel, sf::Color(34, 40, 52, 250), sf::Color(100, 110, 130));
    drawDialogText(drawText, l.panel, tr("ui.graphic.crop.title", "Crop region"), 13, 10.f, 8.f);
    const char* names[4] = {"x", "y", "w", "h"};
    for (int k = 0; k < 4; ++k) {
        const sf::FloatRect& b = l.cropFields[static_cast<std::size_t>(k)];
        drawText(names[k], b.left - 16.f, b.top + 4.f, 12, sf::Color(160, 170, 190), nullptr);
        KivaTextField& f = d.fields[static_cast<std::size_t>(kCropX + k)];
        drawTextField(f, target, b, d.editingField == kCropX + 1 + k, 12, font, drawText, blinkPhase(d), true, "",
                      sf::Color::White);
    }
    drawOkCancel(target, drawText, l.ok, l.cancel);
    drawText(tr("ui.graphic.crop.zoom", "Zoom"), l.zoomField.left, l.zoomField.top - 13.f, 10, sf::Color(160, 170, 190),
             nullptr);
    const int step = (zoomStep(d.zoom) - 60) / 20;
    const std::string zl = step >= 0 && step < static_cast<int>(d.zoomLabels.size())
                               ? d.zoomLabels[static_cast<std::size_t>(step)]
                               : std::string("100%");
    drawComboBox(target, drawText, font, l.zoomField, zl, true, d.zoomListOpen);
    drawRect(target, l.imageArea, sf::Color(18, 22, 30, 240), sf::Color(80, 90, 110));
    if (const sf::Texture* tex = imageOf(d)) {
        drawWidgetClipped(target, l.imageArea, [&] {
            // The sprite uses the same origin and factor as cropOnScreen, so the frame lies over
            // the pixels it selects. Both are clipped, since a zoomed image can be larger than the
            // area.
            sf::Sprite sp(*tex);
            sp.setPosition(v.origin);
            sp.setScale(v.factor, v.factor);
            target.draw(sp);
            drawRect(target, v.cropOnScreen, sf::Color(80, 140, 220, 40), sf::Color(120, 180, 255, 220));
        });
        drawScrollBar(d.hScroll, target);
        drawScrollBar(d.vScroll, target);
        drawText(tr("ui.graphic.crop_hint", "Drag or resize"), l.imageArea.left + 6.f, l.imageArea.top - 16.f, 11,
                 sf::Color(180, 190, 210), nullptr);
    }
    if (d.zoomListOpen) drawListBoxPopup(d.zoomList, target, drawText);
}

}  // namespace

float graphicCropZoomFactor(int zoom) { return static_cast<float>(zoomStep(zoom)) / 100.f; }

// Stacks the rows of the left column with r as the running top. Which rows exist depends on the
// placement; a rectangle that is not set keeps its default, so test hasModeRow and hasScaleRow
// first. In an area 1000 wide the dialog is 980 wide and the left column 980 * 0.42 - 12 = 399.6.
KivaGraphicMainLayout layoutGraphicMainPage(const KivaGraphicDialog& d, const sf::FloatRect& R) {
    KivaGraphicMainLayout l;
    const float dw = std::min(R.width - 16.f, 980.f), dh = R.height - 16.f;
    l.dialog = {R.left + (R.width - dw) / 2.f, R.top + (R.height - dh) / 2.f, dw, dh};
    const float e = l.dialog.left + 8.f, top = l.dialog.top + 32.f, L = dw * 0.42f - 12.f;
    l.leftColumn = {e, top, L, dh - 48.f};
    l.windowPreview = {e + L + 8.f, top, dw - L - 24.f, dh - 48.f};
    const float bw = (L - 8.f) / 3.f;
    l.openButton = {e, top, bw, 24.f};
    l.configureButton = {e + bw + 4.f, top, bw, 24.f};
    l.clearButton = {e + 2.f * (bw + 4.f), top, bw, 24.f};
    // The placement's label sits between the buttons and its box.
    l.placementBox = {e, top + 44.f, L, 22.f};
    float r = top + 72.f;
    // Just the tile placement has a repeat or mirror mode. This row has no label, so the extra 14
    // for label text is added after it.
    if (d.spec.placement == 10) {
        l.hasModeRow = true;
        l.modeBox = {e, r, L, 22.f};
        r += 28.f;
    }
    r += 14.f;
    if (d.spec.placement == 13) {
        // A quarter of the width left after three gaps of 4: a column of 399.6 gives 96.9 per box.
        const float t = (L - 12.f) * 0.25f;
        for (int k = 0; k < 4; ++k)
            l.insetBoxes[static_cast<std::size_t>(k)] = {e + static_cast<float>(k) * (t + 4.f), r, t, 22.f};
    } else {
        l.offsetX = {e, r, L * 0.48f, 22.f};
        l.offsetY = {e + L * 0.52f, r, L * 0.48f, 22.f};
    }
    r += 28.f;
    if (placementUsesScale(d.spec.placement)) {
        l.hasScaleRow = true;
        r += 14.f;
        l.minusButton = {e, r, 22.f, 22.f};
        l.plusButton = {e + L - 22.f, r, 22.f, 22.f};
        l.scaleBox = {e + 26.f, r, std::max(L - 52.f, 40.f), 22.f};
        r += 28.f;
    }
    // Takes the height that is left, ending 52 above the dialog's bottom edge to make room for the
    // buttons, unless the minimum height of 60 applies.
    l.previewBox = {e, r, L, std::max(top + dh - 48.f - r - 36.f, 60.f)};
    const float by = l.dialog.top + dh - 28.f;
    l.ok = {e, by, L * 0.48f, 22.f};
    l.cancel = {e + L * 0.52f, by, L * 0.48f, 22.f};
    return l;
}

// Centres a dialog of at most 520 x 480: an 800 x 600 area gives 520 x 480 at 140, 60, with 390 of
// the height for the list.
KivaGraphicFileLayout layoutGraphicFilePage(const sf::FloatRect& R) {
    KivaGraphicFileLayout l;
    const float W = std::min(R.width - 40.f, 520.f), H = std::min(R.height - 40.f, 480.f);
    const float X = R.left + (R.width - W) / 2.f, Y = R.top + (R.height - H) / 2.f;
    l.dialog = {X, Y, W, H};
    l.filterBox = {X + 8.f, Y + 28.f, W - 16.f, 22.f};
    l.list = {X + 8.f, Y + 54.f, W - 16.f, H - 90.f};
    const float bw = (W - 20.f) * 0.48f;
    l.ok = {X + 8.f, Y + H - 28.f, bw, 22.f};
    l.cancel = {X + 8.f + bw + 4.f, Y + H - 28.f, bw, 22.f};
    return l;
}

KivaGraphicCropLayout layoutGraphicCropPage(const sf::FloatRect& R) {
    KivaGraphicCropLayout l;
    l.panel = {R.left + 8.f, R.top + 8.f, std::max(R.width - 16.f, 200.f), std::max(R.height - 16.f, 160.f)};
    // Each field's name stands left of it; the image starts below its hint line.
    const float e = R.left + 16.f, f = R.top + 36.f;
    for (int k = 0; k < 4; ++k)
        l.cropFields[static_cast<std::size_t>(k)] = {e + 18.f, f + 26.f * static_cast<float>(k), 142.f, 22.f};
    l.ok = {e, f + 110.f, 76.8f, 22.f};
    l.cancel = {e + 80.8f, f + 110.f, 76.8f, 22.f};
    l.zoomField = {e, l.panel.top + l.panel.height - 30.f, 160.f, 22.f};
    // Fills the panel up to 8 from its right and bottom edges: in an area 800 wide starting at 0,
    // the panel ends at 792 and the image area runs from 184 to 784. Neither side goes below 80.
    l.imageArea = {R.left + 184.f, f + 18.f, std::max(l.panel.width - 184.f, 80.f),
                   std::max(l.panel.height - 54.f, 80.f)};
    return l;
}

// Resets the dialog for a new request, so the same object can be opened again. The spec is parsed
// before writeFields shows it, and the filter is cleared before rebuildShown applies it.
void openGraphicDialog(KivaGraphicDialog& d, const KivaGraphicDialogRequest& req) {
    d.open = true;
    d.result = 0;
    d.resultSpec.clear();
    d.title = req.title ? req.title : tr("ui.graphic.title", "Graphic settings");
    parseGraphicSpec(req.specText, d.spec);
    d.targetRect = req.targetRect;
    d.dataRoot = req.dataRoot;
    d.textureStore = req.textureStore;
    d.previewCallback = req.previewCallback;
    d.page = 0;
    d.placementNames.clear();
    for (int i = 0; i < 14; ++i)
        d.placementNames.push_back(
            tr(std::string("ui.graphic.placement.") + graphicPlacementToken(i), kPlacementNames[i]));
    d.modeNames = {tr("ui.graphic.tile.repeat", "repeat"), tr("ui.graphic.tile.mirror", "mirror")};
    closeListBox(d.placementList);
    closeListBox(d.modeList);
    closeListBox(d.zoomList);
    d.placementListOpen = d.modeListOpen = d.zoomListOpen = false;
    d.editingField = 0;
    writeFields(d);
    d.hScroll = KivaScrollBar{};
    d.vScroll = KivaScrollBar{};
    d.blinkClock.restart();
    d.zoom = 100;
    d.scaleHold = 0;
    // Read at opening and kept, so files added while the dialog is open do not appear until it is
    // opened again.
    d.images = listMenuImages(d.dataRoot);
    d.filter.clear();
    setTextFieldText(d.filterField, "");
    d.selectedImage = -1;
    rebuildShown(d);
}

// Leaves result and resultSpec untouched, so the outcome can still be read after closing.
void closeGraphicDialog(KivaGraphicDialog& d) {
    d.open = false;
    d.page = 0;
    closeListBox(d.placementList);
    closeListBox(d.modeList);
    closeListBox(d.zoomList);
    d.placementListOpen = d.modeListOpen = d.zoomListOpen = false;
    d.scaleHold = 0;
}

void cancelGraphicDialog(KivaGraphicDialog& d) {
    d.result = 3;
    closeGraphicDialog(d);
}

bool handleGraphicDialogEvent(KivaGraphicDialog& d, const KivaInputEvent& ev, float mx, float my,
                              const sf::FloatRect& R, const sf::Font* font) {
    // False just when the dialog is closed; the page handlers return true for whatever they are
    // given, so an open dialog claims each event.
    if (!d.open) return false;
    // Remembered for the press-and-hold in drawMainPage, which is given no mouse position.
    if (ev.kind == KivaInputKind::MouseMoved || ev.kind == KivaInputKind::MouseButtonPressed) d.lastMouse = {mx, my};
    if (d.page == 1) return filePageEvent(d, ev, mx, my, R, font);
    if (d.page == 2) return cropPageEvent(d, ev, mx, my, R, font);
    return mainPageEvent(d, ev, mx, my, R, font);
}

void drawGraphicDialog(KivaGraphicDialog& d, sf::RenderTarget& target, const sf::FloatRect& R,
                       const KivaDrawTextFn& drawText, const sf::Font* font) {
    // An empty std::function throws when called, and the pages call drawText without testing it.
    if (!d.open || !drawText) return;
    if (d.page == 1)
        drawFilePage(d, target, R, drawText);
    else if (d.page == 2)
        drawCropPage(d, target, R, drawText, font);
    else
        drawMainPage(d, target, R, drawText, font);
}

// Returns false away from the crop page's image area. Inside it, during a resize the dragged
// handle decides the cursor even when the pointer has slipped off it; a moving crop uses type 0,
// and otherwise the handle under the pointer is looked up.
bool graphicDialogCursor(KivaGraphicDialog& d, sf::Window& window, float mx, float my, const sf::FloatRect& R) {
    if (!d.open || d.page != 2) return false;
    const KivaGraphicCropLayout l = layoutGraphicCropPage(R);
    if (!l.imageArea.contains(mx, my)) return false;
    int type = 0;
    if (d.cropHandle != 0)
        type = d.cropHandle;
    else if (!d.cropMoving)
        type = resizeHandleAt(cropView(d, l).cropOnScreen, mx, my, 6.f);
    KivaCursorCache& cache = cursorCacheInstance();
    createSystemCursors(cache);
    return setMouseCursorType(cache, window, type);
}

void drawGraphicField(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                      std::string_view specText, bool enabled, bool active) {
    drawRect(target, rect, active ? sf::Color(70, 90, 120, 220) : sf::Color(40, 46, 58, 220),
             enabled ? sf::Color(120, 140, 170) : sf::Color(80, 85, 95));
    if (!drawText) return;
    std::string text = describeGraphicSpec(specText);
    // An empty description would leave the field blank, so the word for "none" stands in.
    if (text.empty()) text = tr("ui.graphic.field.empty", "(none)");
    drawText(text, rect.left + 6.f, rect.top + 4.f, 12, enabled ? sf::Color(220, 225, 235) : sf::Color(130, 135, 145),
             nullptr);
}
