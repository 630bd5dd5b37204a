#pragma once
// The popup list: drop-downs, context menus and panels that lie over the
// whole interface. The last entry is the topmost popup.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/list_box.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/text_field.hpp"

struct KivaUiTransientEntry {
    std::string id;
    sf::FloatRect bounds{};
    bool blocking = false;
    std::string layer;
    std::string owner;
    std::function<void()> close;
    std::function<void(sf::RenderWindow&, KivaDrawTextFn)> draw;
    std::function<bool(const KivaInputEvent&, sf::Vector2f)> handleEvent;
};

using KivaUiTransientList = std::vector<KivaUiTransientEntry>;

// The topmost entry whose bounds contain the point, or null.
const KivaUiTransientEntry* findTransientEntryAt(const KivaUiTransientList& list, float x, float y);
// Appends an entry for the field's open context menu; nothing while it is closed.
void addTextFieldTransient(KivaUiTransientList& list, KivaTextField& field, const std::string& id,
                           std::string_view layer, std::string_view owner, std::function<void()> close);

// While the picker is open: the context menus of its five fields, red,
// green, blue, alpha and hexadecimal, as popups under `idPrefix` + ".field_r",
// ".field_g", ".field_b", ".field_a" and ".field_hex".
void registerColorPickerTransients(KivaColorPicker& picker, KivaUiTransientList& list, const std::string& idPrefix,
                                   std::string_view owner, std::string_view layer);

// A widget that reports its popup each frame while it is open.
class KivaUiTransientSource {
public:
    virtual ~KivaUiTransientSource() = default;
    virtual bool isOpen() const = 0;
    virtual std::string_view id() const = 0;
    virtual sf::FloatRect bounds() const = 0;
    virtual bool isBlocking() const = 0;
    virtual std::string_view layer() const = 0;
    virtual std::string_view owner() const = 0;
    virtual void close() = 0;
    virtual void draw(sf::RenderWindow& window, KivaDrawTextFn drawText) = 0;
    // What the popup does with the events that reach it; empty leaves them
    // to the popup list's own close-on-outside-press and Escape.
    std::function<bool(const KivaInputEvent&, sf::Vector2f)> input;
};

class KivaUiEnumDropdownTransientSource : public KivaUiTransientSource {
public:
    KivaUiEnumDropdownTransientSource(KivaListBox* listBox, std::string id, std::string layer, std::string owner);
    bool isOpen() const override;
    std::string_view id() const override { return id_; }
    sf::FloatRect bounds() const override;
    bool isBlocking() const override { return false; }
    std::string_view layer() const override { return layer_; }
    std::string_view owner() const override { return owner_; }
    void close() override;
    void draw(sf::RenderWindow& window, KivaDrawTextFn drawText) override;

private:
    KivaListBox* listBox_;
    std::string id_, layer_, owner_;
};

class KivaUiReferencePickerTransientSource : public KivaUiTransientSource {
public:
    KivaUiReferencePickerTransientSource(KivaRefPicker* picker, std::string id, std::string layer, std::string owner);
    bool isOpen() const override;
    std::string_view id() const override { return id_; }
    sf::FloatRect bounds() const override { return {0.f, 0.f, width_, height_}; }
    bool isBlocking() const override { return true; }
    std::string_view layer() const override { return layer_; }
    std::string_view owner() const override { return owner_; }
    void close() override;
    void draw(sf::RenderWindow& window, KivaDrawTextFn drawText) override;
    void setSize(float w, float h);
    // The font of the picker's filter field; without one the field shows no caret.
    void setFont(const sf::Font* font) { font_ = font; }

private:
    KivaRefPicker* picker_;
    std::string id_, layer_, owner_;
    float width_ = 1600.f;
    float height_ = 900.f;
    int drawFlags_ = 0;
    const sf::Font* font_ = nullptr;
};

struct KivaUiTransientStore {
    std::vector<KivaUiTransientSource*> sources;
    std::function<void(KivaUiTransientList&, float, float)> extraProvider;
};

void registerTransientSource(KivaUiTransientStore& store, KivaUiTransientSource* source);
void collectTransientEntries(KivaUiTransientStore& store, KivaUiTransientList& list, float width, float height);
void syncTransientEntries(KivaUiTransientList& list, KivaUiTransientList& fresh);
void refreshTransientEntries(KivaUiTransientList* list, KivaUiTransientStore* store, float width, float height);
void addDropdownTransient(KivaUiTransientList& list, KivaListBox& listBox, const std::string& id,
                          std::string_view layer, std::string_view owner, std::function<void()> close);
void addContextMenuTransient(KivaUiTransientList& list, KivaPopupMenu& menu, const std::string& id,
                             std::string_view layer, std::string_view owner, std::function<void()> close,
                             std::function<void(int)> onSelect);
void addCustomTransient(KivaUiTransientList& list, const std::string& id, const sf::FloatRect& bounds,
                        std::string_view layer, std::string_view owner, std::function<void()> close,
                        std::function<void(sf::RenderWindow&, KivaDrawTextFn)> draw);
bool handleTransientEvent(const KivaInputEvent& event, const std::function<void()>& refresh, KivaUiTransientList& list);
const KivaUiTransientEntry* topTransientEntry(const KivaUiTransientList& list);
bool popTopTransientEntry(KivaUiTransientList& list);
bool closeTopTransientEntry(KivaUiTransientList& list);
bool handleTransientOutsidePress(KivaUiTransientList& list, float x, float y);
void closeTransientEntries(KivaUiTransientList& list);
void drawTransientEntries(const KivaUiTransientList& list, sf::RenderWindow& window, const KivaDrawTextFn& drawText);
