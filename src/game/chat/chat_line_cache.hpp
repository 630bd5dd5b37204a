#pragma once
// The display lines of a chat view, kept between frames: each history line
// is wrapped once, and again only when the tab, the wrap width or the zone's
// fonts or colours change.

#include "ui/model/zone_definition.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct KivaUiFontSet;

struct KivaChatDisplayLine {
    std::string text;
    std::uint8_t r = 0, g = 0, b = 0;
    bool colorSet = false;
    std::int32_t fontSize = 14;
    std::string fontName;
    std::string sourceText;  // the whole history entry the line belongs to
};

// What a view's lines were laid out for; any difference lays them out anew.
struct KivaChatLineLook {
    std::uint8_t tab = 0;
    float width = 0.f;
    const KivaUiFontSet* fonts = nullptr;
    int fontPx = 0;
    std::string fontId;
    std::array<KivaUiColor, chat_channel_count> colours{};
    std::array<std::string, chat_channel_count> channelFontIds{};
    std::array<int, chat_channel_count> channelFontPx{};
    bool operator==(const KivaChatLineLook&) const = default;
};

// The lines of one history entry within the cache.
struct KivaChatLineBlock {
    std::uint64_t serial = 0;
    std::uint32_t lines = 0;
};

struct KivaChatLineCache {
    KivaChatLineLook look;
    bool filled = false;
    std::uint32_t revision = 0;  // of the chat histories the lines were taken from
    std::vector<KivaChatDisplayLine> lines;
    std::vector<KivaChatLineBlock> blocks;  // oldest first, one per entry shown
};
