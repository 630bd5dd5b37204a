#pragma once
// The table records that table zones fill and the table drawing reads: the
// style, the columns, the rows and their cells. They sit with the widgets,
// below the interface runtime that builds them, because the widgets draw
// them.

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <vector>

struct KivaUiTableStyle {
    float rowHeight = 22.f;
    float headerHeight = 22.f;
    float filterRowHeight = 22.f;
    int linesPerRow = 0;  // most text lines a cell draws; 0 or less: as many as the row holds
    int fontSize = 12;
    sf::Color headerBg{45, 52, 68};
    sf::Color groupBg{24, 28, 37};
    sf::Color headerText{210, 215, 225};
    sf::Color rowBg{40, 46, 58};
    sf::Color rowAltBg{36, 42, 52};
    sf::Color hoverBg{70, 90, 130};
    sf::Color selectedBg{52, 64, 88};
    sf::Color text{230, 234, 245};
    sf::Color grid{60, 68, 82};
    sf::Color frame{90, 100, 120};
    sf::Color shade{18, 22, 29};
    sf::Color accent{70, 82, 105};
};

// What a table cell shows: its text, or the icon of its item.
enum class KivaUiTableCellKind { text, icon };

struct KivaUiTableColumn {
    std::string title;
    float width = 0.f;
    KivaUiTableCellKind kind = KivaUiTableCellKind::text;
    std::string key;
    bool numeric = false;
    std::string menuLabel;

    bool operator==(const KivaUiTableColumn&) const = default;
};

struct KivaUiTableCell {
    KivaUiTableCellKind kind = KivaUiTableCellKind::text;
    std::string text;
    int itemIndex = 0;  // what an icon cell draws; 0 none
    bool dimmed = false;

    bool operator==(const KivaUiTableCell&) const = default;
};

struct KivaUiTableRow {
    std::string key;
    int sourceIndex = -1;
    bool isGroup = false;
    std::string groupLabel;
    std::vector<KivaUiTableCell> cells;

    bool operator==(const KivaUiTableRow&) const = default;
};
