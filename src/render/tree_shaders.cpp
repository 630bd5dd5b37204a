/*
 * Compiles six small GLSL programs that move or patch tree images, and builds the per-row layout
 * textures that the L1 programs read. treeProgram returns null until buildTreeShaders has run, and
 * stays null for a program that failed to compile. getTreeLayoutTexture scans an image on the CPU
 * and packs trunk and shadow columns into one texel per row, which the fragments unpack through
 * layoutRow. CPU and GPU split trunk from shadow by the same colour spread, so isTrunkColor and
 * isTrunkPx have to change together.
 */
#include "render/tree_shaders.hpp"

#include "render/tree_wind_log.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <vector>

namespace {

// Texture coordinates arrive in texels; u_img_size is the full texture size.
const char* kPassVertex = R"(
void main() {
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
)";

// A vertex at the foot stays put and one at the top takes the full offset. Cubing keeps the lower
// part stiff: halfway up, only 0.125 of the offset applies. In shadow mode height is 1 and the
// wave has no position term, so the whole piece shifts by a single value, which the clip in the
// fragment stage relies on.
const char* kMeshVertex = R"(
uniform float u_phase;
uniform float u_bias;
uniform float u_swing;
uniform float u_legacy_amp;
uniform float u_bias_mode;
uniform float u_tree_foot_y;
uniform float u_tree_span_y;
uniform float u_shadow_mode;
void main() {
    vec4 p = gl_Vertex;
    float height = clamp((u_tree_foot_y - p.y) / max(u_tree_span_y, 1.0), 0.0, 1.0);
    if (u_shadow_mode < 0.5) height = height * height * height; else height = 1.0;
    float wave = u_shadow_mode > 0.5 ? sin(2.5 * u_phase) : sin(2.5 * u_phase + 0.0075 * p.x + 0.006 * p.y);
    float offset = mix(u_legacy_amp * wave, u_bias + u_swing * wave, u_bias_mode);
    p.x += offset * height;
    gl_Position = gl_ModelViewProjectionMatrix * p;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
)";

// Goes in front of each body. img does the scaling to 0..1 itself because the vertex programs pass
// texels through. A visible pixel counts as trunk when its channels spread by more than 0.10,
// otherwise as shadow, so any near-grey counts as shadow whatever its brightness.
const char* kCommonFragment = R"(
uniform sampler2D texture;
uniform vec2 u_img_size;
vec4 img(float u, float v) { return texture2D(texture, vec2(u / max(u_img_size.x, 1.0), v / max(u_img_size.y, 1.0))); }
bool isTrunkPx(vec4 c) { return c.a >= 0.04 && (max(c.r, max(c.g, c.b)) - min(c.r, min(c.g, c.b))) > 0.10; }
bool isShadowPx(vec4 c) { return c.a >= 0.04 && !isTrunkPx(c); }
)";

// Multiplying by 255 turns the stored channels back into pixel columns: r and g are the trunk's
// left and right, b and a the nearest shadow on either side. A row without a trunk holds r = g =
// 0, which hasTrunk rejects.
const char* kLayoutFragment = R"(
uniform sampler2D u_layout;
uniform float u_tex_h;
vec4 layoutRow(float v) { return texture2D(u_layout, vec2(0.5, (v + 0.5) / max(u_tex_h, 1.0))) * 255.0; }
bool hasTrunk(vec4 row) { return row.g >= row.r + 0.5; }
)";

// Cuts the strip of a shadow piece that would slide over the trunk next to it. With side +1, width
// 20 and offset 3, texels beyond 16.5 go; side -1 with offset -3 drops those below 3.5. A shift
// away from the trunk cuts nothing.
const char* kL2ClipFragment = R"(
uniform float u_shadow_mode;
uniform float u_l2_trunk_side;
uniform float u_l2_offset_px;
uniform float u_tex_w;
uniform float u_l2_clip;
void main() {
    float u = gl_TexCoord[0].x;
    vec4 pixel = img(u, gl_TexCoord[0].y);
    if (u_shadow_mode > 0.5 && u_l2_clip > 0.5 && abs(u_l2_offset_px) > 0.25 && abs(u_l2_trunk_side) > 0.5) {
        if (u_l2_trunk_side > 0.5 && u_l2_offset_px > 0.25 && u > u_tex_w - u_l2_offset_px - 0.5) discard;
        if (u_l2_trunk_side < -0.5 && u_l2_offset_px < -0.25 && u < -u_l2_offset_px + 0.5) discard;
    }
    gl_FragColor = gl_Color * pixel;
}
)";

// Draws the trunk at rest. Shadow-coloured pixels inside the trunk span are repainted with a trunk
// colour taken near the span's left end, or else its right, so no holes show when the shadow moves
// away. Shadow outside the span is left to the shadow program.
const char* kL1TrunkFragment = R"(
void main() {
    float u = gl_TexCoord[0].x;
    float v = gl_TexCoord[0].y;
    vec4 pixel = img(u, v);
    if (pixel.a < 0.04) discard;
    vec4 row = layoutRow(v);
    bool inTrunkSpan = hasTrunk(row) && row.r <= u && u <= row.g;
    if (isShadowPx(pixel)) {
        if (!inTrunkSpan) discard;
        vec4 ref = img(row.r + 0.5, v);
        if (!isTrunkPx(ref)) ref = img(row.g - 0.5, v);
        if (!isTrunkPx(ref)) discard;
        gl_FragColor = gl_Color * ref;
        return;
    }
    gl_FragColor = gl_Color * pixel;
}
)";

// Runs on a quad already moved by u_offset_px, so s is where the texel lands in the resting image.
// Shadow that started beside the trunk but lands on it is dropped: with a trunk from column 8 and
// offset 3, u = 6.5 lands at 9.5 and goes, while 4.5 lands at 7.5 and stays.
const char* kL1ShadowFragment = R"(
uniform float u_debug_red;
uniform float u_offset_px;
void main() {
    float u = gl_TexCoord[0].x;
    float v = gl_TexCoord[0].y;
    vec4 pixel = img(u, v);
    if (u_debug_red > 0.5) {
        if (pixel.a < 0.04) discard;
        gl_FragColor = vec4(1.0, 0.0, 0.0, pixel.a * gl_Color.a);
        return;
    }
    if (!isShadowPx(pixel)) discard;
    vec4 row = layoutRow(v);
    if (hasTrunk(row)) {
        if (row.r <= u && u <= row.g) discard;
        if (abs(u_offset_px) > 0.25) {
            float s = u + u_offset_px;
            if (u < row.r - 0.5 && s >= row.r) discard;
            if (u > row.g + 0.5 && s <= row.g) discard;
        }
    }
    gl_FragColor = gl_Color * pixel;
}
)";

// Runs on the resting quad and puts back the original shadow in the strip the moving shadow
// uncovers beside the trunk. With the trunk ending at column 11 and offset 3, that is u above 11
// up to 14.5. The stored 255 on the right and 0 on the left mean there is no shadow on that side
// to restore.
const char* kL1GapFragment = R"(
uniform float u_offset_px;
uniform float u_tex_w;
void main() {
    float u = gl_TexCoord[0].x;
    float v = gl_TexCoord[0].y;
    vec4 row = layoutRow(v);
    if (!hasTrunk(row)) discard;
    if (row.r <= u && u <= row.g) discard;
    vec4 pixel = img(u, v);
    if (!isShadowPx(pixel)) discard;
    bool fill = false;
    if (u_offset_px > 0.25) fill = row.a < 254.0 && u > row.g && u <= row.g + u_offset_px + 0.5;
    else if (u_offset_px < -0.25) fill = row.b > 0.5 && u < row.r && u >= row.r + u_offset_px - 0.5;
    if (!fill) discard;
    gl_FragColor = gl_Color * pixel;
}
)";

// Keeps just the strip along the trunk-side edge that a shift away from the trunk uncovers: side
// +1, width 20 and offset -3 keep u above 16.5 up to 19.5.
const char* kL2GapFragment = R"(
uniform float u_offset_px;
uniform float u_trunk_side;
uniform float u_tex_w;
uniform float u_tex_h;
void main() {
    float u = gl_TexCoord[0].x;
    vec4 pixel = img(u, gl_TexCoord[0].y);
    if (pixel.a < 0.04) discard;
    bool fill = (u_trunk_side > 0.5 && u_offset_px < -0.25 && u > u_tex_w + u_offset_px - 0.5 && u <= u_tex_w - 0.5) ||
                (u_trunk_side < -0.5 && u_offset_px > 0.25 && u >= 0.0 && u < u_offset_px + 0.5);
    if (!fill) discard;
    gl_FragColor = gl_Color * pixel;
}
)";

// Samples the same column u_edge_u for each fragment, so that one column is stretched across the
// full width of the quad.
const char* kL2EdgeGapFragment = R"(
uniform float u_edge_u;
uniform float u_tex_h;
void main() {
    vec4 pixel = img(u_edge_u, gl_TexCoord[0].y);
    if (pixel.a < 0.04) discard;
    gl_FragColor = gl_Color * pixel;
}
)";

// The shared helpers must come first, since GLSL needs a function declared before it is called.
// Only bodies that call layoutRow or hasTrunk need the layout part.
std::string fragment(const char* body, bool layout) {
    return std::string(kCommonFragment) + (layout ? kLayoutFragment : "") + body;
}

// Indexed by KivaTreeProgram, so the order must follow the enum.
const char* kFailureLines[kTreeProgramCount] = {
    "[shader] TEST20 mesh compile FAILED",      "[shader] TEST20 L1 trunk compile FAILED",
    "[shader] TEST20 L1 shadow compile FAILED", "[shader] TEST20j L1 gap compile FAILED",
    "[shader] TEST20l L2 gap compile FAILED",   "[shader] TEST20m L2 ext-gap compile FAILED",
};

// Null on failure. CurrentTexture makes the sampler follow the texture given in the render states
// of each draw, so it is set only once here.
std::unique_ptr<sf::Shader> compile(const KivaTreeProgramSource& source) {
    auto shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromMemory(source.vertex, source.fragment)) return nullptr;
    shader->setUniform("texture", sf::Shader::CurrentTexture);
    return shader;
}

}  // namespace

// Order follows KivaTreeProgram. Only the mesh program moves vertices; the others rely on where
// the caller places the quad.
std::array<KivaTreeProgramSource, kTreeProgramCount> defaultTreeProgramSources() {
    return {{
        {kMeshVertex, fragment(kL2ClipFragment, false)},
        {kPassVertex, fragment(kL1TrunkFragment, true)},
        {kPassVertex, fragment(kL1ShadowFragment, true)},
        {kPassVertex, fragment(kL1GapFragment, true)},
        {kPassVertex, fragment(kL2GapFragment, false)},
        {kPassVertex, fragment(kL2EdgeGapFragment, false)},
    }};
}

// The spread has to reach 26 of 255: (120, 90, 60) is trunk, (40, 40, 50) is shadow.
bool isTrunkColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return static_cast<float>(hi) / 255.f - static_cast<float>(lo) / 255.f > 0.1f;
}

// The cache is keyed by image number and checked by width alone, so it cannot notice changed
// pixels. Clearing frees the textures, and pointers handed out earlier become invalid.
void clearTreeLayouts(KivaTreeShaders& s) {
    s.layouts.clear();
    s.layoutWidths.clear();
}

sf::Shader* treeProgram(KivaTreeShaders& s, KivaTreeProgram program) { return s.programs[program].get(); }

bool buildTreeShaders(KivaTreeShaders& s, KivaTreeWindLog& log, bool biasSway) {
    // A new record has stamp 0, so its first call always passes here. A changed stamp throws away
    // programs and layouts together and allows one more build.
    if (s.rebuildStamp != kTreeShaderRebuildStamp) {
        s.built = s.meshOk = s.l1PairOk = false;
        for (auto& p : s.programs) p.reset();
        clearTreeLayouts(s);
        s.rebuildStamp = kTreeShaderRebuildStamp;
    }
    if (s.built) return s.meshOk;
    // Set before anything can fail, so a failed build is not tried again on each frame.
    s.built = true;
    if (!s.apiAvailable || !s.apiAvailable()) {
        writeTreeWindLog(log, "[shader] API unavailable");
        return false;
    }
    // The mesh program is required: without it the others are not even compiled.
    s.programs[kTreeMesh] = compile(s.sources[kTreeMesh]);
    if (!s.programs[kTreeMesh]) {
        writeTreeWindLog(log, kFailureLines[kTreeMesh]);
        return false;
    }
    sf::Shader& mesh = *s.programs[kTreeMesh];
    // Neutral values, so that a draw before the first per-image setup neither shifts as shadow nor
    // clips.
    mesh.setUniform("u_shadow_mode", 0.f);
    mesh.setUniform("u_l2_trunk_side", 0.f);
    mesh.setUniform("u_l2_offset_px", 0.f);
    mesh.setUniform("u_tex_w", 1.f);
    mesh.setUniform("u_l2_clip", 0.f);
    s.meshOk = true;
    for (int p = kTreeL1Trunk; p < kTreeProgramCount; ++p) {
        s.programs[p] = compile(s.sources[p]);
        if (!s.programs[p]) {
            writeTreeWindLog(log, kFailureLines[p]);
            // Losing one of these costs only its own effect; the mesh still works.
            continue;
        }
        if (p == kTreeL1Shadow) {
            s.programs[p]->setUniform("u_debug_red", 0.f);
            s.programs[p]->setUniform("u_offset_px", 0.f);
            s.programs[p]->setUniform("u_tex_h", 1.f);
        }
    }
    // Trunk and shadow each draw one half of the image, so one without the other would leave part
    // of it missing.
    s.l1PairOk = s.programs[kTreeL1Trunk] && s.programs[kTreeL1Shadow];
    const auto flag = [&](int p) { return s.programs[p] ? "1" : "0"; };
    writeTreeWindLog(log, std::string("[shader] TEST20o ok mesh=") + (s.meshOk ? "1" : "0") +
                              " l1trunk=" + flag(kTreeL1Trunk) + " l1shadow=" + flag(kTreeL1Shadow) +
                              " l1gap=" + flag(kTreeL1Gap) + " l2gap=" + flag(kTreeL2Gap) +
                              " l2ext=" + flag(kTreeL2EdgeGap) + " bias=" + (biasSway ? "1" : "0"));
    return true;
}

const sf::Texture* getTreeLayoutTexture(KivaTreeShaders& s, std::int32_t image, const sf::Texture& texture, int w,
                                        int h) {
    // Columns are stored in 8-bit channels, hence the limit of 255.
    if (w <= 0 || h <= 0 || w > 255) return nullptr;
    const auto cached = s.layouts.find(image);
    if (cached != s.layouts.end()) {
        const auto width = s.layoutWidths.find(image);
        if (width != s.layoutWidths.end() && width->second == w) return cached->second.get();
    }
    // Copies the pixels back from the graphics card, which is slow; this is why the result is
    // cached.
    const sf::Image pixels = texture.copyToImage();
    const int cols = std::min<int>(w, static_cast<int>(pixels.getSize().x));
    const int rows = std::min<int>(h, static_cast<int>(pixels.getSize().y));
    sf::Image layout;
    // Rows that are skipped below keep this value, which reads as no trunk and no shadow.
    layout.create(1, static_cast<unsigned>(h), sf::Color(0, 0, 0, 255));
    // The widest span taken for a trunk: 8 columns for width 20, and never less than 6.
    const int limit = std::max(6, (2 * w) / 5);
    for (int y = 0; y < rows; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < cols; ++x) {
            const sf::Color c = pixels.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a < 10 || !isTrunkColor(c.r, c.g, c.b)) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0 || right - left + 1 > limit) continue;
        int leftEdge = -1, rightEdge = -1;
        for (int x = 0; x < cols; ++x) {
            const sf::Color c = pixels.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a < 10 || isTrunkColor(c.r, c.g, c.b)) continue;
            // The last hit left of the trunk and the first one right of it are the nearest shadow
            // columns. Shadow at 2..7, trunk at 9..12 and shadow at 15..18 give (9, 12, 7, 15).
            if (x < left) leftEdge = x;
            if (x > right && rightEdge < 0) rightEdge = x;
        }
        const auto clamp8 = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
        layout.setPixel(0, static_cast<unsigned>(y),
                        sf::Color(clamp8(left), clamp8(right), clamp8(leftEdge < 0 ? 0 : leftEdge),
                                  clamp8(rightEdge < 0 ? 255 : rightEdge)));
    }
    auto made = std::make_unique<sf::Texture>();
    if (!made->loadFromImage(layout)) return nullptr;
    // Blending neighbouring rows would produce columns that belong to neither.
    made->setSmooth(false);
    const sf::Texture* result = made.get();
    // Moving the owner does not move the texture, so result stays valid until this image is
    // rebuilt for another width or the cache is cleared. A failed load is not cached and is tried
    // again next time.
    s.layouts[image] = std::move(made);
    s.layoutWidths[image] = w;
    return result;
}
