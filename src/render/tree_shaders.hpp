#pragma once
// The six tree programs (compiled once, on the first pass with wind) and
// the per-image layout texture: for each row of an L1 trunk image, where the
// trunk is and where the baked shadow beside it ends.

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct KivaTreeWindLog;

enum KivaTreeProgram : int {
    kTreeMesh = 0,
    kTreeL1Trunk,
    kTreeL1Shadow,
    kTreeL1Gap,
    kTreeL2Gap,
    kTreeL2EdgeGap,
    kTreeProgramCount
};

struct KivaTreeProgramSource {
    std::string vertex;
    std::string fragment;
};

std::array<KivaTreeProgramSource, kTreeProgramCount> defaultTreeProgramSources();

inline constexpr int kTreeShaderRebuildStamp = 34;

struct KivaTreeShaders {
    int rebuildStamp = 0;
    bool built = false;
    bool meshOk = false;
    bool l1PairOk = false;
    std::array<std::unique_ptr<sf::Shader>, kTreeProgramCount> programs;
    std::array<KivaTreeProgramSource, kTreeProgramCount> sources = defaultTreeProgramSources();
    // Whether the graphics system runs programs at all; tests swap it.
    bool (*apiAvailable)() = &sf::Shader::isAvailable;
    std::unordered_map<std::int32_t, std::unique_ptr<sf::Texture>> layouts;
    std::unordered_map<std::int32_t, int> layoutWidths;
};

// Builds once; later calls return the mesh program's state. A failure is final.
bool buildTreeShaders(KivaTreeShaders& shaders, KivaTreeWindLog& log, bool biasSway);
sf::Shader* treeProgram(KivaTreeShaders& shaders, KivaTreeProgram program);
// Null for images wider than 255, empty ones, or when the texture cannot be made.
const sf::Texture* getTreeLayoutTexture(KivaTreeShaders& shaders, std::int32_t image, const sf::Texture& texture, int w,
                                        int h);
void clearTreeLayouts(KivaTreeShaders& shaders);
// The colour test the layout and the L1 programs share.
bool isTrunkColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
