/*
 * Reads, checks and writes the one-line text form of a graphic: fields parted by '|' in the order
 * path, crop, placement, offset, tile mode, scale and insets. parseGraphicSpec starts from the
 * defaults and lets each readable field replace its own, so a malformed field costs only itself.
 * It returns true even for text that names no graphic, which shows as an empty path, and callers
 * have to look at that. formatGraphicSpec writes the same field order back, and listMenuImages
 * yields paths already in the form normaliseGraphicPath produces.
 */
#include "widgets/graphic_line.hpp"
#include "base/text_util.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <charconv>
#include <system_error>

namespace {

// The index is the placement number, so the order here is part of the format: "c" sits at 5 and
// "nine" at 13.
const char* const kTokens[14] = {"exact", "tl", "tc", "tr",   "ml",  "c",          "mr",
                                 "bl",    "bc", "br", "tile", "fit", "fit_aspect", "nine"};

// An optional sign, then digits; anything after the digits is ignored.
bool readInt(std::string_view part, int& out) {
    long long v = 0;
    // Reading into 64 bits lets a value outside 32 bits be seen and refused before the cast; `out`
    // is left as it was on failure.
    if (!readLeadingInteger(part, v, nullptr, kBlanks) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Empty parts are kept: "a||b" gives three and empty text gives one, so the result has at least
// one entry. The parts are views into `s`, whose text has to outlive them.
std::vector<std::string_view> splitAll(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

// Reads up to four numbers in order; each is stored as soon as it reads and
// reading stops at the first that does not. Returns how many read.
int readFour(std::string_view field, int* targets[4]) {
    const auto parts = splitAll(field, ',');
    // "1,2,3" stores nothing and returns 0, while "1,2,x,4" stores 1 and 2 and returns 2. Parts
    // past the fourth are ignored.
    if (parts.size() < 4) return 0;
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        int v = 0;
        if (!readInt(parts[static_cast<std::size_t>(k)], v)) break;
        *targets[k] = v;
        ++n;
    }
    return n;
}

}  // namespace

bool readGraphicInt(std::string_view part, int& out) { return readInt(part, out); }

int clampGraphicScale(int percent) { return std::clamp(percent, 10, 400); }
bool placementUsesScale(int p) { return p != 11 && p != 12 && p != 13; }
bool placementUsesOffset(int p) { return p != 0 && p != 13; }

const char* graphicPlacementToken(int p) { return (p < 0 || p > 13) ? "tl" : kTokens[p]; }

bool parseGraphicPlacement(std::string_view token, KivaGraphicPlacement& placement) {
    for (int i = 0; i < 14; ++i)
        if (token == kTokens[i]) {
            // Written only on an exact match, so a caller's default survives an unknown token.
            // Blanks have to be trimmed beforehand.
            placement = static_cast<KivaGraphicPlacement>(i);
            return true;
        }
    return false;
}

std::string normaliseGraphicPath(std::string_view text) {
    std::string p(trimmedView(text, kBlanks));
    std::replace(p.begin(), p.end(), '\\', '/');
    // Empty text stays empty instead of turning into the bare folder. Otherwise "a.png" and
    // "menuimg\a.png" both become "tga/menuimg/a.png", the slashes having been changed first so
    // the prefix tests can match.
    if (p.empty()) return p;
    if (p.starts_with("tga/menuimg/")) return p;
    if (p.starts_with("menuimg/")) return "tga/" + p;
    return "tga/menuimg/" + p;
}

bool graphicPathIsSafe(std::string_view path) {
    if (path.rfind("tga/menuimg/", 0) != 0) return false;
    // 12 is the length of "tga/menuimg/".
    std::string_view rest = path.substr(12);
    if (rest.empty()) return false;
    for (std::string_view part : splitAll(rest, '/')) {
        // A doubled or trailing slash shows up here as an empty part.
        if (part.empty() || part == "." || part == "..") return false;
        // The cast keeps bytes from 128 up, as in UTF-8 names, from comparing as negative and
        // being taken for control characters.
        for (char c : part)
            if (static_cast<unsigned char>(c) < 32 || c == ':') return false;
    }
    return true;
}

bool parseGraphicSpec(std::string_view text, KivaGraphicSpec& spec) {
    spec = KivaGraphicSpec{};
    text = trimmedView(text, kBlanks);
    if (text.empty()) return true;
    std::vector<std::string_view> fields;
    std::string_view path = text;
    const std::size_t bar = text.find('|');
    if (bar != std::string_view::npos) {
        path = text.substr(0, bar);
        fields = splitAll(text.substr(bar + 1), '|');
        // A single closing '|' adds no field, so "a.png|" reads like "a.png".
        if (!fields.empty() && fields.back().empty()) fields.pop_back();
        if (fields.size() > 6) fields.resize(6);
    }
    spec.path = normaliseGraphicPath(path);
    // A path that would leave the interface art folder is no graphic.
    if (!spec.path.empty() && !graphicPathIsSafe(spec.path)) spec.path.clear();
    if (fields.size() > 0) {
        int* t[4] = {&spec.cropX, &spec.cropY, &spec.cropW, &spec.cropH};
        // The count is ignored: a crop that breaks off keeps the numbers read before the break.
        readFour(fields[0], t);
    }
    if (fields.size() > 1) {
        KivaGraphicPlacement p = 1;
        if (parseGraphicPlacement(trimmedView(fields[1], kBlanks), p)) spec.placement = p;
    }
    if (fields.size() > 2) {
        const std::size_t comma = fields[2].find(',');
        if (comma != std::string_view::npos) {
            int x = 0;
            // The vertical offset is tried only after the horizontal one reads; "5,x" gives 5 and
            // 0.
            if (readInt(fields[2].substr(0, comma), x)) {
                spec.offsetX = x;
                int y = 0;
                if (readInt(fields[2].substr(comma + 1), y)) spec.offsetY = y;
            }
        }
    }
    if (fields.size() > 3) {
        const std::string_view m = trimmedView(fields[3], kBlanks);
        spec.tileMode = m == "mirror" ? 1 : 0;
    }
    if (fields.size() > 4) {
        int s = 0;
        if (readInt(fields[4], s)) spec.scale = clampGraphicScale(s);
    }
    if (fields.size() > 5) {
        int l = 0, t = 0, r = 0, b = 0;
        int* targets[4] = {&l, &t, &r, &b};
        // Insets are taken all four or not at all, unlike the crop, and negative ones become 0.
        if (readFour(fields[5], targets) == 4) {
            spec.insetLeft = std::max(l, 0);
            spec.insetTop = std::max(t, 0);
            spec.insetRight = std::max(r, 0);
            spec.insetBottom = std::max(b, 0);
        }
    }
    // Placement 1 with neither crop size set means fit, whether "tl" was written or is just the
    // default. So plain "a.png" comes out as 11, and a crop width or height of 1 or more keeps 1.
    if (spec.placement == 1 && spec.cropW < 1 && spec.cropH < 1) spec.placement = 11;
    return true;
}

std::string formatGraphicSpec(const KivaGraphicSpec& s) {
    if (s.path.empty()) return {};
    std::string out = s.path;
    out += "|" + std::to_string(s.cropX) + "," + std::to_string(s.cropY) + "," + std::to_string(s.cropW) + "," +
           std::to_string(s.cropH);
    out += "|";
    out += graphicPlacementToken(s.placement);
    out += "|" + std::to_string(s.offsetX) + "," + std::to_string(s.offsetY);
    out += s.tileMode == 1 ? "|mirror" : "|repeat";
    const int scale = clampGraphicScale(s.scale);
    // Insets are the sixth field, so nine has to write the scale even at 100 to hold the fifth
    // place. Other placements leave out 100, which the parser assumes anyway.
    if (s.placement == 13) {
        out += "|" + std::to_string(scale) + "|" + std::to_string(s.insetLeft) + "," + std::to_string(s.insetTop) +
               "," + std::to_string(s.insetRight) + "," + std::to_string(s.insetBottom);
    } else if (scale != 100) {
        out += "|" + std::to_string(scale);
    }
    return out;
}

bool graphicUsesNaturalSize(std::string_view text) {
    KivaGraphicSpec s;
    parseGraphicSpec(text, s);
    return !s.path.empty() && placementUsesScale(s.placement);
}

std::string describeGraphicSpec(std::string_view text) {
    KivaGraphicSpec s;
    parseGraphicSpec(text, s);
    if (s.path.empty()) return {};
    const std::size_t slash = s.path.rfind('/');
    return slash == std::string::npos ? s.path : s.path.substr(slash + 1);
}

std::vector<std::string> listMenuImages(const std::filesystem::path& dataRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path dir = dataRoot / "tga" / "menuimg";
    if (!fs::is_directory(dir, ec)) return out;
    // Links are resolved in the root as well as in each file below, so that the relative path
    // compares like with like.
    const fs::path root = fs::weakly_canonical(dataRoot, ec);
    if (ec) return out;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    // A tree that cannot be read lists what was found before the error.
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code lets one bad entry be skipped without ending the walk, which stops
        // on `ec`.
        std::error_code e2;
        if (!it->is_regular_file(e2) || it->path().extension() != ".png") continue;
        const fs::path full = fs::weakly_canonical(it->path(), e2);
        if (e2) continue;
        std::string rel = full.lexically_relative(root).generic_string();
        if (rel.rfind("tga/menuimg/", 0) != 0) continue;  // a link leading out of the folder
        out.push_back(std::move(rel));
    }
    // Directory order is unspecified, so sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}
