/*
 * Keeps the open popups in a vector whose order is both the drawing order and, from the back, the
 * input order. Each refresh collects a new list from the registered sources and the extra
 * provider, then merges it into the lasting list by id, so a popup that stays open keeps its place
 * in the stack. Events go to the last entry first, and Escape or a press outside then closes it.
 * The callbacks of most entries hold plain pointers to widgets or sources, which must therefore
 * outlive the entries.
 */
#include "ui/runtime/transient_popups.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <utility>

#include "ui/runtime/runtime.hpp"
#include "widgets/list_box.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/text_field_view.hpp"

// Searches from the back because later entries are drawn over earlier ones, so where two overlap
// the later one is found. The result points into the vector and must not be kept across a change
// of the list.
const KivaUiTransientEntry* findTransientEntryAt(const KivaUiTransientList& list, float x, float y) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->bounds.contains(x, y)) return &*it;
    return nullptr;
}

namespace {
// The fields every popup entry added by an owner shares.
KivaUiTransientEntry makeOwnedTransient(const std::string& id, const sf::FloatRect& bounds, bool blocking,
                                        std::string_view layer, std::string_view owner, std::function<void()> close) {
    // The layer and owner views are copied into strings, so the entry does not depend on the
    // caller's buffers. draw and handleEvent stay empty here and are left to the caller.
    KivaUiTransientEntry e;
    e.id = id;
    e.bounds = bounds;
    e.blocking = blocking;
    e.layer = std::string(layer);
    e.owner = std::string(owner);
    e.close = std::move(close);
    return e;
}
}  // namespace

// The entry is non-blocking and has no event handler. A press inside the menu is thus reported as
// not used, and the caller must still pass it on to the field.
void addTextFieldTransient(KivaUiTransientList& list, KivaTextField& field, const std::string& id,
                           std::string_view layer, std::string_view owner, std::function<void()> close) {
    const auto rect = textFieldMenuBounds(field);
    if (!rect || rect->width <= 0.f || rect->height <= 0.f) return;
    KivaUiTransientEntry e = makeOwnedTransient(id, *rect, false, layer, owner, std::move(close));
    // The callback outlives this call, so it keeps the address of the field and not the reference
    // parameter.
    KivaTextField* f = &field;
    e.draw = [f](sf::RenderWindow& window, KivaDrawTextFn drawText) {
        drawTextFieldMenu(*f, window, drawText, nullptr);
    };
    list.push_back(std::move(e));
}

void registerColorPickerTransients(KivaColorPicker& picker, KivaUiTransientList& list, const std::string& idPrefix,
                                   std::string_view owner, std::string_view layer) {
    if (!picker.open) return;
    const std::pair<KivaTextField*, const char*> fields[] = {{&picker.fieldRed, ".field_r"},
                                                             {&picker.fieldGreen, ".field_g"},
                                                             {&picker.fieldBlue, ".field_b"},
                                                             {&picker.fieldAlpha, ".field_a"},
                                                             {&picker.fieldHex, ".field_hex"}};
    // Each close callback copies the field pointer, so it stays usable after the local array is
    // gone; the picker itself must live on. The prefix "tint" gives ids such as "tint.field_r".
    for (const auto& [field, suffix] : fields)
        addTextFieldTransient(list, *field, idPrefix + suffix, layer, owner, [field] { closeTextFieldMenu(*field); });
}

KivaUiEnumDropdownTransientSource::KivaUiEnumDropdownTransientSource(KivaListBox* listBox, std::string id,
                                                                     std::string layer, std::string owner)
    : listBox_(listBox), id_(std::move(id)), layer_(std::move(layer)), owner_(std::move(owner)) {}
bool KivaUiEnumDropdownTransientSource::isOpen() const { return listBox_ && listBox_->open; }
sf::FloatRect KivaUiEnumDropdownTransientSource::bounds() const {
    return listBox_ ? listBoxFullRect(*listBox_) : sf::FloatRect{};
}
void KivaUiEnumDropdownTransientSource::close() {
    if (listBox_) closeListBox(*listBox_);
}
// Tests the open flag again because the list box may have closed after its entry was last
// collected.
void KivaUiEnumDropdownTransientSource::draw(sf::RenderWindow& window, KivaDrawTextFn drawText) {
    if (listBox_ && listBox_->open) drawListBoxPopup(*listBox_, window, drawText);
}

KivaUiReferencePickerTransientSource::KivaUiReferencePickerTransientSource(KivaRefPicker* picker, std::string id,
                                                                           std::string layer, std::string owner)
    : picker_(picker), id_(std::move(id)), layer_(std::move(layer)), owner_(std::move(owner)) {}
bool KivaUiReferencePickerTransientSource::isOpen() const { return picker_ && picker_->open; }
void KivaUiReferencePickerTransientSource::close() {
    if (picker_) closeRefPicker(*picker_);
}
void KivaUiReferencePickerTransientSource::draw(sf::RenderWindow& window, KivaDrawTextFn drawText) {
    if (picker_ && picker_->open) drawRefPicker(*picker_, window, bounds(), drawText, font_);
}
// The lower limit of 1 keeps bounds() from being empty, since collectTransientEntries skips a
// source without area. setSize(0, 0) gives a 1 by 1 popup that is still listed.
void KivaUiReferencePickerTransientSource::setSize(float w, float h) {
    width_ = std::max(w, 1.f);
    height_ = std::max(h, 1.f);
}

// Stores the pointer without taking ownership, so the source must live as long as the store uses
// it. Null and an already registered pointer are ignored; a source listed twice would yield two
// entries with one id.
void registerTransientSource(KivaUiTransientStore& store, KivaUiTransientSource* source) {
    if (!source) return;
    for (auto* s : store.sources)
        if (s == source) return;
    store.sources.push_back(source);
}

// Appends to the list without clearing it, in the order of registration. Closed sources and those
// without area are left out, which makes a later syncTransientEntries drop their old entries.
void collectTransientEntries(KivaUiTransientStore& store, KivaUiTransientList& list, float width, float height) {
    for (KivaUiTransientSource* source : store.sources) {
        if (!source || !source->isOpen()) continue;
        const sf::FloatRect b = source->bounds();
        if (b.width <= 0.f || b.height <= 0.f) continue;
        KivaUiTransientEntry e;
        e.id = std::string(source->id());
        e.layer = std::string(source->layer());
        e.owner = std::string(source->owner());
        e.bounds = b;
        e.blocking = source->isBlocking();
        e.close = [source] { source->close(); };
        e.draw = [source](sf::RenderWindow& window, KivaDrawTextFn drawText) {
            source->draw(window, std::move(drawText));
        };
        // The handler is copied, so a change to the source's input takes effect at the next
        // collection.
        e.handleEvent = source->input;
        list.push_back(std::move(e));
    }
    // Runs after the sources, so when both open a popup in the same pass, the provider's lies on
    // top.
    if (store.extraProvider) store.extraProvider(list, width, height);
}

// Makes the list hold the ids of fresh while keeping the order of those already there; new ones go
// on top. A list of A, B with fresh B, A, C becomes A, B, C. Ids must be unique, because a second
// fresh entry with the same id overwrites the first. The entries of fresh are moved from and must
// not be read afterwards.
void syncTransientEntries(KivaUiTransientList& list, KivaUiTransientList& fresh) {
    auto inFresh = [&](const std::string& id) {
        for (const auto& f : fresh)
            if (f.id == id) return true;
        return false;
    };
    // Counts down so that an erase shifts only entries that were already looked at.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (inFresh(list[i].id)) continue;
        // Taken out before the erase destroys the entry, and called only once the entry has left
        // the list.
        auto close = std::move(list[i].close);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (close) close();
    }
    for (auto& f : fresh) {
        auto it = std::find_if(list.begin(), list.end(), [&](const KivaUiTransientEntry& e) { return e.id == f.id; });
        if (it == list.end()) {
            list.push_back(std::move(f));
            continue;
        }
        // An entry that stays gets all fields but its id replaced, so moved bounds and new
        // callbacks apply without changing its place in the stack.
        it->bounds = f.bounds;
        it->blocking = f.blocking;
        it->layer = std::move(f.layer);
        it->owner = std::move(f.owner);
        it->draw = std::move(f.draw);
        it->close = std::move(f.close);
        it->handleEvent = std::move(f.handleEvent);
    }
}

// Does nothing when either pointer is null. A popup that closed since the last call leaves the
// list here, and its close callback runs as well, so that callback must cope with a widget that is
// already closed.
void refreshTransientEntries(KivaUiTransientList* list, KivaUiTransientStore* store, float width, float height) {
    if (!list || !store) return;
    KivaUiTransientList fresh;
    fresh.reserve(12);
    collectTransientEntries(*store, fresh, width, height);
    syncTransientEntries(*list, fresh);
}

void addDropdownTransient(KivaUiTransientList& list, KivaListBox& listBox, const std::string& id,
                          std::string_view layer, std::string_view owner, std::function<void()> close) {
    if (!listBox.open) return;
    const sf::FloatRect rect = listBoxFullRect(listBox);
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    KivaUiTransientEntry e = makeOwnedTransient(id, rect, false, layer, owner, std::move(close));
    KivaListBox* box = &listBox;
    e.draw = [box](sf::RenderWindow& window, KivaDrawTextFn drawText) {
        if (box->open) drawListBoxPopup(*box, window, drawText);
    };
    list.push_back(std::move(e));
}

// The bounds are taken once, at this call, so a menu that moves needs a new entry to be hit and
// closed correctly.
void addContextMenuTransient(KivaUiTransientList& list, KivaPopupMenu& menu, const std::string& id,
                             std::string_view layer, std::string_view owner, std::function<void()> close,
                             std::function<void(int)> onSelect) {
    if (!menu.open) return;
    const sf::FloatRect rect = popupMenuBounds(menu);
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    KivaUiTransientEntry e = makeOwnedTransient(id, rect, false, layer, owner, std::move(close));
    KivaPopupMenu* m = &menu;
    e.draw = [m](sf::RenderWindow& window, KivaDrawTextFn drawText) {
        if (m->open) drawPopupMenu(*m, window, drawText, nullptr);
    };
    e.handleEvent = [m, onSelect = std::move(onSelect)](const KivaInputEvent& event, sf::Vector2f p) {
        if (!m->open) return false;
        const bool handled = handlePopupMenuEvent(*m, event, p.x, p.y);
        if (m->chosenIndex >= 0) {
            // The choice is cleared before onSelect runs, so it is reported once and a callback
            // that uses the menu again does not find the old index.
            const int chosen = m->chosenIndex;
            m->chosenIndex = -1;
            m->chosenId = -1;
            if (onSelect) onSelect(chosen);
        }
        return handled;
    };
    list.push_back(std::move(e));
}

// Unlike the other add functions this makes a blocking entry, so a press outside closes the panel
// and is used up. There is no open flag to test; the caller adds it only while it should show.
void addCustomTransient(KivaUiTransientList& list, const std::string& id, const sf::FloatRect& bounds,
                        std::string_view layer, std::string_view owner, std::function<void()> close,
                        std::function<void(sf::RenderWindow&, KivaDrawTextFn)> draw) {
    if (bounds.width <= 0.f || bounds.height <= 0.f) return;
    KivaUiTransientEntry e = makeOwnedTransient(id, bounds, true, layer, owner, std::move(close));
    e.draw = std::move(draw);
    list.push_back(std::move(e));
}

const KivaUiTransientEntry* topTransientEntry(const KivaUiTransientList& list) {
    return list.empty() ? nullptr : &list.back();
}

bool popTopTransientEntry(KivaUiTransientList& list) {
    if (list.empty()) return false;
    // The callback is moved out and the entry removed before the call, so a callback that looks at
    // or changes the list no longer meets the entry being closed.
    auto close = std::move(list.back().close);
    list.pop_back();
    if (close) close();
    return true;
}

bool closeTopTransientEntry(KivaUiTransientList& list) { return popTopTransientEntry(list); }

// Closes at most one popup per press. The result tells whether the press is used up: outside a
// drop-down it is false, so the same press can also act on what lies below, while outside a
// blocking panel it is true.
bool handleTransientOutsidePress(KivaUiTransientList& list, float x, float y) {
    if (list.empty() || list.back().bounds.contains(x, y)) return false;
    const bool blocking = list.back().blocking;
    popTopTransientEntry(list);
    return blocking;
}

// Closes from the top down. The loop ends only when the list is empty, so close callbacks must not
// keep adding entries.
void closeTransientEntries(KivaUiTransientList& list) {
    while (popTopTransientEntry(list)) {
    }
}

bool handleTransientEvent(const KivaInputEvent& event, const std::function<void()>& refresh,
                          KivaUiTransientList& list) {
    // Comes first so that the top entry and its bounds are current before the event is matched
    // against them.
    if (refresh) refresh();
    // Events without a pointer position reach the handler with 0, 0.
    sf::Vector2f p(0.f, 0.f);
    if (event.kind == KivaInputKind::MouseMoved || event.kind == KivaInputKind::MouseButtonPressed ||
        event.kind == KivaInputKind::MouseButtonReleased || event.kind == KivaInputKind::MouseWheel)
        p = sf::Vector2f(static_cast<float>(event.x), static_cast<float>(event.y));
    // Only the top entry is asked. When its handler returns false, Escape and the outside press
    // below still apply, to whichever entry is then on top.
    if (const KivaUiTransientEntry* top = topTransientEntry(list); top && top->handleEvent) {
        // The handler may change the list; it is called through a copy.
        auto handler = top->handleEvent;
        if (handler(event, p)) return true;
    }
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape)
        return closeTopTransientEntry(list);
    if (event.kind == KivaInputKind::MouseButtonPressed) return handleTransientOutsidePress(list, p.x, p.y);
    return false;
}

// Front to back, so the last entry is painted over the others.
void drawTransientEntries(const KivaUiTransientList& list, sf::RenderWindow& window, const KivaDrawTextFn& drawText) {
    for (const auto& e : list)
        if (e.draw) e.draw(window, drawText);
}
