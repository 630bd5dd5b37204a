#pragma once
// The context menu: a panel of rows with nested submenus that reports the
// chosen row's id. Menus own their labels.

#include "base/colour_table.hpp"
#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/scroll_bar.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KivaPopupMenuItem {
    std::string label;
    bool enabled = true;
    bool checked = false;
    bool separatorAbove = false;
    int id = 0;
    std::vector<KivaPopupMenuItem> children;
};

// What a caller sets before opening (position, area, rows, look) and the
// state the open menu keeps.
struct KivaPopupMenu {
    bool open = false;
    float x = 0.f, y = 0.f;
    unsigned areaWidth = 1280, areaHeight = 720;
    sf::FloatRect bounds;
    bool hasBounds = false;
    std::vector<KivaPopupMenuItem> items;
    float rowHeight = 22.f;
    float minWidth = 0.f;
    bool closeOnChoose = true;
    sf::Color fillColor = kivaColour("popup.fill");
    sf::Color outlineColor = kivaColour("popup.outline");
    sf::Color textColor = kivaColour("popup.text");
    sf::Color disabledTextColor = kivaColour("popup.disabled_text");
    sf::Color hoverColor = kivaColour("popup.hover");
    sf::Color checkedColor = kivaColour("popup.checked");
    sf::Color separatorColor = kivaColour("popup.separator");
    unsigned textSize = 12;
    sf::FloatRect panelRect;
    float contentWidth = 0.f;
    int hoverIndex = -1;
    int chosenIndex = -1;
    int chosenId = -1;
    int submenuOwner = -1;
    std::int64_t closeDeadline = 0;
    bool closeTimerArmed = false;
    std::unique_ptr<KivaPopupMenu> submenu;
    const sf::Font* font = nullptr;
    KivaScrollRange scroll;

    KivaPopupMenu() = default;
    // A copy carries everything but the open submenu.
    KivaPopupMenu(const KivaPopupMenu& other);
    KivaPopupMenu& operator=(const KivaPopupMenu& other);
    KivaPopupMenu(KivaPopupMenu&&) noexcept = default;
    KivaPopupMenu& operator=(KivaPopupMenu&&) noexcept = default;
    ~KivaPopupMenu() = default;
};

// Opens `menu` as `request` describes it (its position, area, rows and
// look; its state is ignored). No rows closes the menu.
void openPopupMenu(KivaPopupMenu& menu, KivaPopupMenu request);
void closePopupMenu(KivaPopupMenu& menu);
void closePopupSubmenu(KivaPopupMenu& menu);
bool handlePopupMenuEvent(KivaPopupMenu& menu, const KivaInputEvent& event, float mouseX, float mouseY);
void drawPopupMenu(KivaPopupMenu& menu, sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font);
int popupMenuRowAt(const KivaPopupMenu& menu, float x, float y);
sf::FloatRect popupMenuBounds(const KivaPopupMenu& menu);
void activatePopupMenuItem(KivaPopupMenu& menu, int index);
void movePopupMenuHover(KivaPopupMenu& menu, int step);
void layoutPopupMenu(KivaPopupMenu& menu);
