#include "ui/model/layout_overrides.hpp"

#include "platform/atomic_file.hpp"
#include "ui/model/profile_values.hpp"
#include "platform/text_trim.hpp"

#include <sstream>

namespace fs = std::filesystem;

fs::path layoutOverridesPath(const fs::path& root, std::string_view profileName) {
    const std::string name = profileName.empty() ? std::string("default") : std::string(profileName);
    if (!isSafeFileStem(name)) return {};
    return root / "ui_layout" / (name + ".cfg");
}

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string formatHash64(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[value & 0xF];
        value >>= 4;
    }
    return out;
}

std::string windowDesignHashText(const KivaUiWindowDefinition& w) {
    std::string t;
    t += placementName(w.placement);
    t += '|';
    for (float f : {w.width, w.height, w.min_w, w.min_h, w.max_w, w.max_h}) {
        t += formatUiFloat(f);
        t += '|';
    }
    t += w.band_allow_set ? '1' : '0';
    t += w.band_allow_left ? '1' : '0';
    t += w.band_allow_top ? '1' : '0';
    t += w.band_allow_right ? '1' : '0';
    t += w.band_allow_bottom ? '1' : '0';
    t += '|';
    t += std::to_string(static_cast<int>(w.band_flow));
    t += '|';
    t += w.band_follow;
    t += '|';
    t += formatUiFloat(w.band_gap);
    t += '|';
    t += w.autoresize ? '1' : '0';
    if (w.autoresize_keep_aspect) t += 'a';
    t += '|';
    t += formatUiFloat(w.game_pad.left) + "," + formatUiFloat(w.game_pad.top) + "," + formatUiFloat(w.game_pad.right) +
         "," + formatUiFloat(w.game_pad.bottom);
    t += '|';
    t += std::to_string(static_cast<int>(w.game_pad_mode));
    if (w.placement_full_window) t += "|full";
    return t;
}

std::string windowDesignHash(const KivaUiWindowDefinition& window) {
    return formatHash64(fnv1a64(windowDesignHashText(window)));
}

namespace {

KivaUiMatchMode parseMatchWord(std::string_view v) {
    if (v == "starts") return KivaUiMatchMode::starts;
    if (v == "ends") return KivaUiMatchMode::ends;
    return KivaUiMatchMode::contains;
}

const char* matchWord(KivaUiMatchMode m) {
    switch (m) {
        case KivaUiMatchMode::starts:
            return "starts";
        case KivaUiMatchMode::ends:
            return "ends";
        default:
            return "contains";
    }
}

KivaUiBandAlign parseAlignWord(std::string_view v) {
    if (v == "center") return KivaUiBandAlign::center;
    if (v == "space") return KivaUiBandAlign::space;
    if (v == "right" || v == "bottom" || v == "end") return KivaUiBandAlign::end;
    return KivaUiBandAlign::start;
}

// Reads "%f,%f,%f,%f": four floats separated by commas, blanks allowed
// before each number.
bool readFourFloats(std::string_view v, KivaUiEdges& out) {
    float parts[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= v.size() || v[pos] != ',') return false;
            ++pos;
        }
        std::size_t used = 0;
        if (!readLeadingFloat(v.substr(pos), parts[i], &used)) return false;
        pos += used;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

enum class Section { none, window, table, band };

}  // namespace

KivaUiLayoutOverrides readLayoutOverrides(const fs::path& path) {
    KivaUiLayoutOverrides result;
    std::string text;
    if (path.empty() || !readFileToString(path, text)) return result;

    Section section = Section::none;
    std::string name;
    int bandSide = 0;
    KivaUiWindowLayoutOverride win;
    KivaUiTableViewState table;

    auto endSection = [&]() {
        if (section == Section::table) {
            if (table.present && name.size() > 6) result.tables[name.substr(6)] = table;
        } else if (section == Section::window) {
            win.has_size = win.w > 0 && win.h > 0;
            const bool anything = win.has_size || win.has_band || win.has_band_gap || win.has_autoresize ||
                                  win.has_game_pad || win.has_game_pad_mode;
            if (!win.design_hash.empty() && anything) result.windows[name] = win;
        }
        section = Section::none;
    };

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = std::string(trimmedView(std::string_view(text).substr(start, end - start), kBlanksCr));
        start = end + 1;
        if (line.empty() || line[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            endSection();
            name = line.substr(1, line.size() - 2);
            win = KivaUiWindowLayoutOverride{};
            table = KivaUiTableViewState{};
            if (name == "band:left") {
                section = Section::band;
                bandSide = 0;
            } else if (name == "band:right") {
                section = Section::band;
                bandSide = 1;
            } else if (name == "band:top") {
                section = Section::band;
                bandSide = 2;
            } else if (name == "band:bottom") {
                section = Section::band;
                bandSide = 3;
            } else if (name.rfind("table:", 0) == 0)
                section = Section::table;
            else if (!name.empty())
                section = Section::window;
            else
                section = Section::none;
        } else if (section != Section::none) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                const std::string key = std::string(trimmedView(std::string_view(line).substr(0, eq), kBlanksCr));
                const std::string value = std::string(trimmedView(std::string_view(line).substr(eq + 1), kBlanksCr));
                if (section == Section::table) {
                    table.present = true;
                    if (key == "source")
                        table.source = value;
                    else if (key == "filter_open") {
                        table.filter_open = parseUiBool(value);
                        table.has_filter_open = true;
                    } else if (key == "filter_layout") {
                        table.filter_layout = value == "columns" ? 1 : 0;
                        table.has_filter_layout = true;
                    } else if (key == "match") {
                        table.match = parseMatchWord(value);
                        table.has_match = true;
                    } else if (key.rfind("match.", 0) == 0)
                        table.match_by_column[key.substr(6)] = parseMatchWord(value);
                    else if (key == "autofit") {
                        table.autofit = parseUiBool(value);
                        table.has_autofit = true;
                    } else if (key == "order") {
                        table.order = value;
                        table.has_order = true;
                    } else if (key == "sort_set")
                        table.sort_set = parseUiBool(value);
                    else if (key == "sort")
                        table.sort = value;
                    else if (key == "sort_dir")
                        table.sort_dir = value == "desc" ? 1 : 0;
                    else if (key == "widths") {
                        table.has_widths = true;
                        std::size_t p = 0;
                        while (p <= value.size()) {
                            std::size_t comma = value.find(',', p);
                            if (comma == std::string::npos) comma = value.size();
                            const std::string_view piece = std::string_view(value).substr(p, comma - p);
                            const std::size_t peq = piece.find('=');
                            if (peq != std::string_view::npos) {
                                float f = 0;
                                if (readLeadingFloat(piece.substr(peq + 1), f))
                                    table.widths[std::string(trimmedView(piece.substr(0, peq), kBlanksCr))] = f;
                            }
                            p = comma + 1;
                        }
                    } else if (key == "hidden") {
                        table.hidden = value;
                        table.has_hidden = true;
                    }
                } else if (section == Section::band) {
                    if (key == "align_h") {
                        result.bands[bandSide].has_align_h = true;
                        result.bands[bandSide].align_h = parseAlignWord(value);
                    } else if (key == "align_v") {
                        result.bands[bandSide].has_align_v = true;
                        result.bands[bandSide].align_v = parseAlignWord(value);
                    }
                } else if (section == Section::window) {
                    float f = 0;
                    if (key == "x") {
                        if (readLeadingFloat(value, f)) win.x = f;
                    } else if (key == "y") {
                        if (readLeadingFloat(value, f)) win.y = f;
                    } else if (key == "w") {
                        if (readLeadingFloat(value, f)) win.w = f;
                    } else if (key == "h") {
                        if (readLeadingFloat(value, f)) win.h = f;
                    } else if (key == "design_hash")
                        win.design_hash = value;
                    else if (key == "band") {
                        win.has_band = true;
                        win.band = value == "left_of_game"    ? 11
                                   : value == "top_of_game"   ? 12
                                   : value == "right_of_game" ? 13
                                                              : 14;
                    } else if (key == "band_gap") {
                        if (readLeadingFloat(value, f)) {
                            win.band_gap = f;
                            win.has_band_gap = true;
                        }
                    } else if (key == "autoresize") {
                        win.autoresize = parseUiBool(value);
                        win.has_autoresize = true;
                    } else if (key == "game_pad") {
                        KivaUiEdges e;
                        if (readFourFloats(value, e)) {
                            win.game_pad = e;
                            win.has_game_pad = true;
                        }
                    } else if (key == "game_pad_mode") {
                        win.game_pad_mode = value == "edge"   ? KivaUiGamePadMode::edge
                                            : value == "both" ? KivaUiGamePadMode::both
                                                              : KivaUiGamePadMode::window;
                        win.has_game_pad_mode = true;
                    }
                }
            }
        }
        if (end == text.size()) break;
    }
    endSection();
    return result;
}

namespace {

// Section names and keys are single lines; anything with a line break in it
// cannot be written without adding lines, so it is left out.
bool isSingleLine(std::string_view s) {
    return s.find('\n') == std::string_view::npos && s.find('\r') == std::string_view::npos;
}

}  // namespace

bool writeLayoutOverrides(const fs::path& path, const KivaUiLayoutOverrides& o) {
    if (path.empty()) return false;
    std::ostringstream out;
    out << "# ui layout user overrides \xE2\x80\x94 not a profile\n";
    for (const auto& [name, w] : o.windows) {
        const bool anything =
            w.has_size || w.has_band || w.has_band_gap || w.has_autoresize || w.has_game_pad || w.has_game_pad_mode;
        if (name.empty() || w.design_hash.empty() || !anything) continue;
        if (!isSingleLine(name) || !isSingleLine(w.design_hash)) continue;
        out << '[' << name << "]\n";
        if (w.has_size) {
            out << "x=" << formatUiFloat(w.x) << "\ny=" << formatUiFloat(w.y) << "\nw=" << formatUiFloat(w.w)
                << "\nh=" << formatUiFloat(w.h) << '\n';
        }
        out << "design_hash=" << w.design_hash << '\n';
        if (w.has_band) {
            const char* b = w.band == 11   ? "left_of_game"
                            : w.band == 12 ? "top_of_game"
                            : w.band == 13 ? "right_of_game"
                                           : "bottom_of_game";
            out << "band=" << b << '\n';
        }
        if (w.has_band_gap) out << "band_gap=" << formatUiFloat(w.band_gap) << '\n';
        if (w.has_autoresize) out << "autoresize=" << (w.autoresize ? 1 : 0) << '\n';
        if (w.has_game_pad)
            out << "game_pad=" << formatUiFloat(w.game_pad.left) << ',' << formatUiFloat(w.game_pad.top) << ','
                << formatUiFloat(w.game_pad.right) << ',' << formatUiFloat(w.game_pad.bottom) << '\n';
        if (w.has_game_pad_mode) {
            const char* m = w.game_pad_mode == KivaUiGamePadMode::edge   ? "edge"
                            : w.game_pad_mode == KivaUiGamePadMode::both ? "both"
                                                                         : "window";
            out << "game_pad_mode=" << m << '\n';
        }
    }
    for (const auto& [key, t] : o.tables) {
        if (key.empty() || !t.present || !isSingleLine(key)) continue;
        out << "[table:" << key << "]\n";
        auto line = [&](const char* k, const std::string& v) {
            if (isSingleLine(v)) out << k << '=' << v << '\n';
        };
        if (!t.source.empty()) line("source", t.source);
        if (t.has_filter_open) out << "filter_open=" << (t.filter_open ? 1 : 0) << '\n';
        if (t.has_filter_layout) out << "filter_layout=" << (t.filter_layout == 1 ? "columns" : "unified") << '\n';
        if (t.has_match) out << "match=" << matchWord(t.match) << '\n';
        for (const auto& [col, mode] : t.match_by_column)
            if (isSingleLine(col) && col.find('=') == std::string::npos)
                out << "match." << col << '=' << matchWord(mode) << '\n';
        if (t.has_autofit) out << "autofit=" << (t.autofit ? 1 : 0) << '\n';
        if (t.has_order) line("order", t.order);
        if (t.sort_set) {
            out << "sort_set=1\n";
            if (!t.sort.empty()) {
                line("sort", t.sort);
                out << "sort_dir=" << (t.sort_dir == 1 ? "desc" : "asc") << '\n';
            }
        }
        if (t.has_widths) {
            out << "widths=";
            bool first = true;
            for (const auto& [col, width] : t.widths) {
                if (!isSingleLine(col) || col.find(',') != std::string::npos || col.find('=') != std::string::npos)
                    continue;
                if (!first) out << ',';
                out << col << '=' << formatUiFloat(width);
                first = false;
            }
            out << '\n';
        }
        if (t.has_hidden) line("hidden", t.hidden);
    }
    static const char* const kBandSections[band_count] = {"band:left", "band:right", "band:top", "band:bottom"};
    for (int side = 0; side < band_count; ++side) {
        const KivaUiBandAlignOverride& b = o.bands[side];
        if (!b.has_align_h && !b.has_align_v) continue;
        out << '[' << kBandSections[side] << "]\n";
        if (b.has_align_h) {
            const char* n = b.align_h == KivaUiBandAlign::center  ? "center"
                            : b.align_h == KivaUiBandAlign::end   ? "right"
                            : b.align_h == KivaUiBandAlign::space ? "space"
                                                                  : "left";
            out << "align_h=" << n << '\n';
        }
        if (b.has_align_v) {
            const char* n = b.align_v == KivaUiBandAlign::center  ? "center"
                            : b.align_v == KivaUiBandAlign::end   ? "bottom"
                            : b.align_v == KivaUiBandAlign::space ? "space"
                                                                  : "top";
            out << "align_v=" << n << '\n';
        }
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    return writeFileAtomic(path, out.str());
}
