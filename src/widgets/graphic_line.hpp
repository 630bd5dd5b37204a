#pragma once
// The graphic spec: one line of text naming an interface picture, the part
// of it to use, and how it is placed, tiled, scaled and sliced.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// 0 exact, 1 tl, 2 tc, 3 tr, 4 ml, 5 c, 6 mr, 7 bl, 8 bc, 9 br, 10 tile,
// 11 fit, 12 fit_aspect, 13 nine.
using KivaGraphicPlacement = std::uint8_t;

struct KivaGraphicSpec {
    std::string path;
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
    KivaGraphicPlacement placement = 1;
    int offsetX = 0, offsetY = 0;
    std::uint8_t tileMode = 0;  // 0 repeat, 1 mirror
    int scale = 100;
    int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

bool parseGraphicSpec(std::string_view text, KivaGraphicSpec& spec);
std::string formatGraphicSpec(const KivaGraphicSpec& spec);
bool parseGraphicPlacement(std::string_view token, KivaGraphicPlacement& placement);
const char* graphicPlacementToken(int placement);
std::string normaliseGraphicPath(std::string_view text);
// True when the normalised path stays inside the interface art folder: no
// "..", no empty or "." components, not absolute.
bool graphicPathIsSafe(std::string_view path);
bool graphicUsesNaturalSize(std::string_view text);
std::string describeGraphicSpec(std::string_view text);
std::vector<std::string> listMenuImages(const std::filesystem::path& dataRoot);

// The integer rule of the text form: an optional sign, then digits; text
// after the digits is ignored; no digits or a value outside 32 bits fails.
bool readGraphicInt(std::string_view part, int& out);

int clampGraphicScale(int percent);
bool placementUsesScale(int placement);
bool placementUsesOffset(int placement);
