// Figure sheets of the demo data root: player figures 0 to 5 (nine sheets
// each) and two monster figures (four sheets each), 60x60 cells, 8 to a row,
// laid out as the renderer's frame tables read them. Every cell shows a body,
// a mark pointing where the figure faces, the pose letter and the step.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"

#include <cmath>
#include <vector>

namespace {

using tavri::demo::drawLabel;
using tavri::demo::drawLine;
using tavri::demo::drawNumber;
using tavri::demo::fillEllipse;
using tavri::demo::fillRect;

constexpr int kCell = 60;
constexpr int kPerRow = 8;
constexpr int kSheetSize = kCell * kPerRow;

struct Run {
    int sheet;
    int firstRow;
    int rows;
};

struct PoseBlock {
    const char* letter;
    std::vector<Run> runs;  // 80 cells in all: facing x 10 + step
};

const std::vector<PoseBlock>& playerBlocks() {
    static const std::vector<PoseBlock> blocks = {
        {"W", {{0, 0, 8}, {1, 0, 2}}},  {"S", {{1, 2, 6}, {2, 0, 4}}},  {"F", {{2, 4, 4}, {3, 0, 6}}},
        {"WB", {{3, 6, 2}, {4, 0, 8}}}, {"SB", {{5, 0, 8}, {6, 0, 2}}}, {"FB", {{6, 2, 6}, {7, 0, 4}}},
    };
    return blocks;
}

const std::vector<PoseBlock>& monsterBlocks() {
    static const std::vector<PoseBlock> blocks = {
        {"W", {{2, 4, 4}, {3, 0, 6}}}, {"S", {{1, 2, 6}, {2, 0, 4}}}, {"F", {{0, 0, 8}, {1, 0, 2}}}};
    return blocks;
}

void drawCell(sf::Image& sheet, int cellX, int cellY, sf::Color body, int facing, int step, const char* pose,
              bool seated) {
    const float cx = cellX + 30.f, cy = cellY + 34.f;
    const float bob = seated ? 6.f : static_cast<float>(step % 2);
    const sf::Color dark(body.r / 2, body.g / 2, body.b / 2, 255);
    if (!seated) {  // legs swing with the step
        const float swing = static_cast<float>((step % 4) - 1.5f) * 2.f;
        fillRect(sheet, static_cast<int>(cx - 6 + swing), static_cast<int>(cy + 10), 4, 12, dark);
        fillRect(sheet, static_cast<int>(cx + 2 - swing), static_cast<int>(cy + 10), 4, 12, dark);
    }
    fillEllipse(sheet, cx, cy + bob, 11.f, 14.f, body);
    fillEllipse(sheet, cx, cy - 17.f + bob, 7.f, 7.f, sf::Color(240, 210, 180));
    const float a = static_cast<float>(facing) * 3.14159265f / 4.f;
    drawLine(sheet, cx, cy + bob, cx + std::sin(a) * 20.f, cy + bob - std::cos(a) * 20.f, sf::Color(255, 255, 0), 3);
    drawLabel(sheet, cellX + 2, cellY + 2, pose, sf::Color(255, 255, 255));
    drawNumber(sheet, cellX + kCell - 6, cellY + 2, step, sf::Color(255, 255, 255));
    drawNumber(sheet, cellX + 2, cellY + kCell - 7, facing, sf::Color(255, 200, 0));
}

bool writeFigure(const std::filesystem::path& folder, int figure, int sheetCount, const std::vector<PoseBlock>& blocks,
                 sf::Color body, bool withSeated, std::string& error) {
    std::vector<sf::Image> sheets(static_cast<std::size_t>(sheetCount));
    for (auto& s : sheets) s.create(kSheetSize, kSheetSize, sf::Color::Transparent);
    for (const auto& block : blocks) {
        int frame = 0;
        for (const auto& run : block.runs)
            for (int row = run.firstRow; row < run.firstRow + run.rows; ++row)
                for (int col = 0; col < kPerRow; ++col, ++frame)
                    drawCell(sheets[run.sheet], col * kCell, row * kCell, body, frame / 10, frame % 10, block.letter,
                             false);
    }
    if (withSeated) {
        for (int facing = 0; facing < 8; ++facing)
            drawCell(sheets[8], (facing % 4) * kCell, (facing / 4) * kCell, body, facing, 0, "Z", true);
    }
    for (int i = 0; i < sheetCount; ++i) {
        const auto path = folder / (std::to_string(figure) + "_" + std::to_string(i) + ".png");
        if (!tavri::demo::saveDemoImage(sheets[i], path, error)) return false;
    }
    return true;
}

}  // namespace

TAVRI_DEMO_WRITER(figures) {
    const auto base = root / "tga" / "figures";
    const sf::Color players[6] = {{40, 160, 60, 255},  {50, 90, 200, 255},  {150, 100, 50, 255},
                                  {110, 130, 40, 255}, {210, 90, 160, 255}, {140, 140, 150, 255}};
    for (int f = 0; f < 6; ++f)
        if (!writeFigure(base / "figures_complete", f, 9, playerBlocks(), players[f], true, error)) return false;
    // Monster figure 0 is race 4 (zombie), figure 2 race 6 (rat).
    if (!writeFigure(base / "figures_complete_monsters", 0, 4, monsterBlocks(), sf::Color(90, 120, 80), false, error))
        return false;
    if (!writeFigure(base / "figures_complete_monsters", 2, 4, monsterBlocks(), sf::Color(120, 90, 70), false, error))
        return false;
    return true;
}
