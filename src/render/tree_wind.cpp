/*
 * Turns the current wind into a sway and draws tree images with it. setTreeWindSource stores the
 * wind, and prepareTreeWind derives the frame's state from it and has the programs built, so both
 * come before the draws. drawTreeWithShader then sends an image either to a split trunk and shadow
 * drawing or to a bending strip; both fall back to unbent drawing when their programs are missing.
 * The draws add to counters that logTreeWindFrame prints and resetTreeWindFrameStats clears, so
 * logging has to come before the reset.
 */
#include "render/tree_wind.hpp"

#include "base/settings.hpp"
#include "world/map_art.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// 48 bytes just hold the longest finite float: sign, 39 digits, point, six decimals and the
// terminating zero.
std::string fixed6(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// Corners run around the edge, as a triangle fan needs. Texture coordinates are texels counted
// from (0, 0), so the sprite's rectangle must start there too.
sf::VertexArray quad(float x, float y, float w, float h, sf::Color c) {
    sf::VertexArray q(sf::TriangleFan, 4);
    q[0] = sf::Vertex({x, y}, c, {0.f, 0.f});
    q[1] = sf::Vertex({x + w, y}, c, {w, 0.f});
    q[2] = sf::Vertex({x + w, y + h}, c, {w, h});
    q[3] = sf::Vertex({x, y + h}, c, {0.f, h});
    return q;
}

sf::RenderStates programStates(const sf::Texture& texture, sf::Shader* program) {
    sf::RenderStates states(sf::BlendAlpha);
    states.texture = &texture;
    states.shader = program;
    if (program) {
        const sf::Vector2u size = texture.getSize();
        // The size of the whole texture, not of the sprite's rectangle, because the fragments
        // divide texel positions by it.
        program->setUniform("u_img_size", sf::Glsl::Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    }
    return states;
}

// Sorts pixels with the same alpha and colour limits as the layout scan. It reads the texture back
// from the graphics card, so the caller limits it to once a second.
void countL1Pixels(KivaTreeFrameStats& s, const sf::Texture& texture, int w, int h) {
    const sf::Image pixels = texture.copyToImage();
    const int cols = std::min<int>(w, static_cast<int>(pixels.getSize().x));
    const int rows = std::min<int>(h, static_cast<int>(pixels.getSize().y));
    s.shadowPx = s.trunkPx = s.otherPx = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const sf::Color c = pixels.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a < 10)
                ++s.otherPx;
            else if (isTrunkColor(c.r, c.g, c.b))
                ++s.trunkPx;
            else
                ++s.shadowPx;
        }
}

void drawShadowMix(KivaTreeWind& t, sf::RenderTarget& target, const sf::Sprite& sprite, int image, std::uint64_t now) {
    KivaTreeShaders& sh = t.shaders;
    sf::Shader* trunk = treeProgram(sh, kTreeL1Trunk);
    sf::Shader* shadow = treeProgram(sh, kTreeL1Shadow);
    // Without both programs the untouched sprite is drawn, so the image stays whole but does not
    // move.
    if (!sh.l1PairOk || !trunk || !shadow) {
        target.draw(sprite);
        return;
    }
    const sf::Texture& texture = *sprite.getTexture();
    const sf::IntRect rect = sprite.getTextureRect();
    const float x = sprite.getPosition().x, y = sprite.getPosition().y;
    const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    const sf::Color colour = sprite.getColor();
    const sf::Texture* layout = getTreeLayoutTexture(sh, image, texture, rect.width, rect.height);

    if (layout) {
        trunk->setUniform("u_layout", *layout);
        trunk->setUniform("u_tex_h", h);
    }
    // The trunk goes down first and unshifted; the moving shadow and the gap filling follow on
    // top.
    target.draw(quad(x, y, w, h, colour), programStates(texture, trunk));

    // The same offset moves the shadow quad and is given to its program, which needs it to tell
    // which texels would land on the trunk.
    const float off = treeWindOffset(t.state, windPhaseSeconds(now));
    KivaTreeFrameStats& s = t.stats;
    ++s.l1MixDraws;
    s.lastOffset = off;
    const int debug = getTreeWindDebugL1();
    // One stamp serves all images, so at most one image a second is counted and logged: whichever
    // is drawn first once the time is up.
    if (debug >= 2 && (s.debugStamp == 0 || now - s.debugStamp >= 1000)) {
        s.debugStamp = now;
        countL1Pixels(s, texture, rect.width, rect.height);
        s.debugImage = image;
        writeTreeWindLog(t.log, "[l1dbg] img=" + std::to_string(image) + " offPx=" + fixed6(off) + " shadowPx=" +
                                    std::to_string(s.shadowPx) + " trunkPx=" + std::to_string(s.trunkPx) +
                                    " otherPx=" + std::to_string(s.otherPx) + " dbgRed=1");
    }
    // At debug level 1 and up the shifted quad is painted solid red, trunk pixels included, and
    // the gap pass below is left out so that it cannot cover the red.
    shadow->setUniform("u_debug_red", debug >= 1 ? 1.f : 0.f);
    shadow->setUniform("u_offset_px", debug >= 1 ? 0.f : off);
    shadow->setUniform("u_tex_h", h);
    if (layout) shadow->setUniform("u_layout", *layout);
    target.draw(quad(x + off, y, w, h, colour), programStates(texture, shadow));

    sf::Shader* gap = treeProgram(sh, kTreeL1Gap);
    // The limit of 0.25 matches the one in the gap program, which would discard every pixel for a
    // smaller shift.
    if (debug == 0 && std::fabs(off) > 0.25f && gap && layout) {
        gap->setUniform("u_layout", *layout);
        gap->setUniform("u_offset_px", off);
        gap->setUniform("u_tex_w", w);
        gap->setUniform("u_tex_h", h);
        target.draw(quad(x, y, w, h, colour), programStates(texture, gap));
    }
    // Counts images, not passes: up to three draws add one.
    ++s.shaderDraws;
}

void drawMesh(KivaTreeWind& t, sf::RenderTarget& target, const sf::Sprite& sprite, int image, int cellY, int layer,
              std::uint64_t now) {
    const sf::Texture& texture = *sprite.getTexture();
    const sf::IntRect rect = sprite.getTextureRect();
    const float x = sprite.getPosition().x, y = sprite.getPosition().y;
    const float w = static_cast<float>(rect.width), h = static_cast<float>(rect.height);
    const sf::Color colour = sprite.getColor();

    // Without a profile the image bends about its own bottom edge. The minimum span of 20 keeps a
    // very low image from bending too abruptly.
    float foot = y + h, span = std::max(20.f, h);
    if (const KivaTreeBinding* b = treeBindingOf(t.profiles, image)) {
        if (const KivaTreeProfile* p = treeProfileOf(t.profiles, *b)) {
            // Subtracting dy gives the row where the whole tree starts, so its pieces share one
            // foot and one span and meet at the seams while bending. With cellY 12, dy 2, top 4
            // and foot 78, the foot lies at 278 and the span is 74.
            foot = static_cast<float>(cellY - b->dy) * 20.f + p->foot;
            span = std::max(20.f, p->foot - p->top);
        }
    }
    // Nine rows of two vertices make eight bands. The bend is computed per vertex, so a plain
    // four-corner quad could only slant and not curve.
    sf::VertexArray mesh(sf::TriangleStrip, 18);
    for (int k = 0; k <= 8; ++k) {
        const float v = h * static_cast<float>(k) / 8.f;
        mesh[static_cast<std::size_t>(2 * k)] = sf::Vertex({x, y + v}, colour, {0.f, v});
        mesh[static_cast<std::size_t>(2 * k + 1)] = sf::Vertex({x + w, y + v}, colour, {w, v});
    }
    sf::Shader* program = treeProgram(t.shaders, kTreeMesh);
    if (!t.shaders.meshOk || !program) {
        // Still drawn, just straight.
        target.draw(mesh, programStates(texture, nullptr));
        return;
    }
    const float phase = windPhaseSeconds(now);
    const bool shadowMode = getTreeWindShadowSway() && layer == 2 && t.profiles.l2FullShadow.count(image);
    // The vertex program shifts a shadow piece by the scaled values, while the clip uses
    // treeWindOffset with its own factor of 0.4. The two factors must stay equal, or the cut strip
    // no longer matches the shift.
    const float scale = shadowMode ? kTreeShadowScale : 1.f;
    const KivaTreeWindState& st = t.state;
    // One program serves all images and keeps its uniforms between draws, so each of these is set
    // every time, zeros included; otherwise the previous tree's values would apply.
    program->setUniform("u_phase", phase);
    program->setUniform("u_bias", st.bias * scale);
    program->setUniform("u_swing", st.swing * scale);
    program->setUniform("u_legacy_amp", st.legacyAmplitude * scale);
    program->setUniform("u_bias_mode", st.biasMode);
    program->setUniform("u_tree_foot_y", foot);
    program->setUniform("u_tree_span_y", span);
    program->setUniform("u_shadow_mode", shadowMode ? 1.f : 0.f);
    program->setUniform("u_l2_trunk_side", shadowMode ? static_cast<float>(treeTrunkSideOf(t.profiles, image)) : 0.f);
    program->setUniform("u_l2_offset_px", shadowMode ? treeWindOffset(st, phase) : 0.f);
    program->setUniform("u_tex_w", w);
    program->setUniform("u_l2_clip", shadowMode && t.profiles.l2Clip.count(image) ? 1.f : 0.f);
    target.draw(mesh, programStates(texture, program));
    ++t.stats.shaderDraws;
}

}  // namespace

// Stores the values unchecked, in the field order of KivaTreeWindInput. They take effect at the
// next prepareTreeWind.
void setTreeWindSource(KivaTreeWind& t, int directionIndex, int strengthSetting, float direction, float strength) {
    t.wind = {directionIndex, strengthSetting, direction, strength};
}

// Wind with no horizontal part counts as calm however strong it is, since the trees only move
// sideways: strength 0.5 with direction 0.001 gives 0.0005 and is inactive.
bool isTreeWindActive(const KivaTreeWind* t) {
    if (!t) return false;
    const float s = t->wind.strength, d = t->wind.direction;
    return s > 0.001f && std::fabs(s * d) > 0.001f;
}

// Taking the remainder first keeps the float below 1000, where it still resolves single
// milliseconds however long the clock has run. 1234567 gives 234.567.
float windPhaseSeconds(std::uint64_t nowMs) { return static_cast<float>(nowMs % 1000000) * 0.001f; }

void prepareTreeWind(KivaTreeWind* t, std::uint64_t nowMs) {
    if (!t) return;
    KivaTreeWindState& st = t->state;
    // Starting from zero means that calm leaves no sway from the frame before; only the phase is
    // filled in. Calm also returns before the programs are built.
    st = {};
    st.phase = windPhaseSeconds(nowMs);
    if (!isTreeWindActive(t)) return;
    const float s = t->wind.strength, d = t->wind.direction;
    if (getTreeWindBiasSway()) {
        // Here the tree leans with the wind and swings around that lean, so direction affects only
        // the bias. Strength 0.5 and direction -1 give swing 2, bias -7 and amplitude 9. The other
        // branch swings evenly around the resting position, with amplitude 7 for the same wind.
        st.biasMode = 1.f;
        st.swing = 4.f * s;
        st.bias = 14.f * s * d;
        st.amplitude = std::fabs(14.f * s * d) + 4.f * s;
    } else {
        st.legacyAmplitude = 14.f * s * d;
        st.amplitude = std::fabs(14.f * s * d);
    }
    // Called on every windy frame; after the first build it returns at once.
    buildTreeShaders(t->shaders, t->log, getTreeWindBiasSway());
}

// The sideways shift in pixels for shadows, using the same wave as the mesh program in shadow
// mode. Bias -7 and swing 2 keep it between -3.6 and -2. One wave lasts about 2.5 seconds.
float treeWindOffset(const KivaTreeWindState& st, float phase) {
    const float w = std::sin(2.5f * phase);
    if (st.biasMode > 0.5f) return (st.swing * w + st.bias) * 0.4f;
    return st.legacyAmplitude * w * 0.4f;
}

void countTreeDraw(KivaTreeWind* t, int layer, int image, bool isTree) {
    // The layer indexes arrays of three, so other values are ignored.
    if (!t || layer < 0 || layer > 2) return;
    KivaTreeFrameStats& s = t->stats;
    ++s.draws[static_cast<std::size_t>(layer)];
    if (isTree) {
        ++s.treeDraws[static_cast<std::size_t>(layer)];
        return;
    }
    // Collects up to eight different layer 2 images drawn as something other than a tree, for the
    // log. Stopping at eight also keeps the write below inside the array.
    if (layer != 2 || s.missingL2Count >= 8) return;
    const auto end = s.missingL2.begin() + s.missingL2Count;
    if (std::find(s.missingL2.begin(), end, image) == end)
        s.missingL2[static_cast<std::size_t>(s.missingL2Count++)] = image;
}

void drawTreeWithShader(KivaTreeWind& t, sf::RenderTarget& target, const sf::Sprite& sprite, int image, int, int cellY,
                        int layer, std::uint64_t nowMs) {
    if (!sprite.getTexture()) return;
    // Only layer 1 images with mixed trunk and shadow are split, and only while shadow sway is
    // switched on. Everything else bends as a strip.
    if (getTreeWindShadowSway() && layer == 1 && isTreeShadowMixImage(image))
        drawShadowMix(t, target, sprite, image, nowMs);
    else
        drawMesh(t, target, sprite, image, cellY, layer, nowMs);
}

// The time stamps, last offset and pixel counts are kept on purpose: the once-a-second limits span
// many frames. Old missingL2 entries may stay, as the count decides how many are read.
void resetTreeWindFrameStats(KivaTreeWind* t) {
    if (!t) return;
    KivaTreeFrameStats& s = t->stats;
    s.draws = {};
    s.treeDraws = {};
    s.missingL2Count = 0;
    s.shaderDraws = 0;
    s.l1MixDraws = 0;
}

void logTreeWindFrame(KivaTreeWind* t, std::string_view modeName, std::uint64_t nowMs) {
    if (!t) return;
    KivaTreeFrameStats& s = t->stats;
    // Stamp 0 means nothing has been logged yet, so the first call is not held back.
    if (s.frameStamp != 0 && nowMs - s.frameStamp < 1000) return;
    s.frameStamp = nowMs;
    const KivaTreeWindState& st = t->state;
    std::string missing;
    for (int i = 0; i < s.missingL2Count; ++i)
        missing += (i ? "," : "") + std::to_string(s.missingL2[static_cast<std::size_t>(i)]);
    // Pairs such as L1 and L2 show all draws, then tree draws. The counts cover the time since the
    // last reset, not the whole second between two lines.
    std::string line =
        "[frame] mode=" + (modeName.empty() ? std::string("?") : std::string(modeName)) +
        " skipCache=" + (isTreeWindActive(t) ? "1" : "0") + " shader=" + (t->shaders.meshOk ? "1" : "0") +
        " ampPx=" + fixed6(st.amplitude) + " biasPx=" + fixed6(st.bias) + " swingPx=" + fixed6(st.swing) +
        " biasMode=" + (getTreeWindBiasSway() ? "1" : "0") + " phase=" + fixed6(st.phase) +
        " testDraws=" + std::to_string(s.shaderDraws) + " dir=" + std::to_string(t->wind.directionIndex) +
        " str=" + std::to_string(t->wind.strengthSetting) + " visEw=" + fixed6(t->wind.direction) +
        " visStr=" + fixed6(t->wind.strength) + " L1=" + std::to_string(s.draws[1]) + "/" +
        std::to_string(s.treeDraws[1]) + " L1mix=" + std::to_string(s.l1MixDraws) + " offPx=" + fixed6(s.lastOffset) +
        " L2=" + std::to_string(s.draws[2]) + "/" + std::to_string(s.treeDraws[2]) + " missL2=[" + missing + "]" +
        " nyElka=" + (t->profiles.composite.valid ? "1" : "0") +
        " shadowL2=" + std::to_string(t->profiles.l2FullShadow.size()) + " shadowScale=" + fixed6(kTreeShadowScale);
    // debugImage stays -1 until a count has been taken. The three numbers are shadow, trunk and
    // other pixels from the latest one, possibly from an earlier frame.
    if (getTreeWindDebugL1() >= 2 && s.debugImage >= 0)
        line += " l1pix=" + std::to_string(s.debugImage) + ":" + std::to_string(s.shadowPx) + "/" +
                std::to_string(s.trunkPx) + "/" + std::to_string(s.otherPx);
    line += " draw=varray+TEST20o-shadow";
    writeTreeWindLog(t->log, line);
}
