#include "app/playfield_pointer.hpp"

#include "app/application.hpp"
#include "app/walking.hpp"

#include <SFML/Window/Event.hpp>

void handlePlayfieldPress(KivaApplication& app, const sf::Event& event) {
    KivaShellState& shell = app.shell;
    if (event.mouseButton.button != sf::Mouse::Left) return;
    shell.leftHeld = true;
    shell.pointer = {static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)};
    int cx = 0, cy = 0;
    if (app.interfaceEditorOpen || !pointerCell(app, shell.pointer, cx, cy)) return;
    shell.pressUsed = false;
    shell.holdWalk = true;
    shell.mouseFollow = false;
}

void handlePlayfieldWheel(KivaApplication&, const sf::Event&) {}

void handleItemDrop(KivaApplication& app, const sf::Event& event) {
    KivaShellState& shell = app.shell;
    if (event.mouseButton.button == sf::Mouse::Left) {
        shell.leftHeld = false;
        shell.holdWalk = false;
        shell.pressUsed = false;
    }
}
