#include "ui/model/profile_choice.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/zone_presets.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The header is the section at a file's start: this much of a file is read
// first, and more only while the header runs on past it.
constexpr std::uintmax_t kProfileHeadBytes = 4096;

// The header of the lines of `text`; `ended` tells whether a line that ends
// the header was met.
KivaUiProfileHeader headerOfText(std::string_view text, bool& ended) {
    KivaUiProfileHeader header = initInterfaceProfileHeader();
    ended = false;
    bool inSection = false;
    std::size_t start = 0;
    std::string_view raw;
    while (nextTextLine(text, start, raw)) {
        const std::string_view line = trimmedView(raw, kBlanks, kBlanksCr);
        if (line.empty() || line.front() == '#') continue;
        if (line == "[profile]") {
            inSection = true;
            header.has_profile_section = true;
            continue;
        }
        if (line.size() >= 2 && line.front() == '[') {
            ended = true;
            break;
        }
        if (!inSection) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = toLowerCopy(trimmedView(line.substr(0, eq), kBlanks, kBlanksCr));
        const std::string_view value = trimmedView(line.substr(eq + 1), kBlanks, kBlanksCr);
        parseProfileHeaderKey(header, key, value);
    }
    return header;
}

// The header of the file whose first `limit` bytes are `head`, or nothing
// when they do not reach its end.
std::optional<KivaUiProfileHeader> headerOfHead(std::string_view head, std::uintmax_t limit) {
    bool ended = false;
    if (head.size() < limit) return headerOfText(head, ended);  // the whole file
    // Only whole lines: a cut "[prof" would read as the end of the header.
    const std::size_t lineEnd = head.rfind('\n');
    KivaUiProfileHeader header =
        headerOfText(head.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd + 1), ended);
    if (!ended) return std::nullopt;
    return header;
}

// The header of a file, read up to its end: the first 4 KB, then longer
// starts while the header runs on past them.
KivaUiProfileHeader readHeaderOfFile(const fs::path& path) {
    // Quiet: a file that cannot be read is told once by the loading of it.
    std::string unread;
    for (std::uintmax_t limit = kProfileHeadBytes;; limit *= 8) {
        std::string head;
        if (!readFileHead(path, head, limit, kMaxProfileFileBytes, &unread)) return initInterfaceProfileHeader();
        if (const std::optional<KivaUiProfileHeader> header = headerOfHead(head, limit)) return *header;
    }
}

}  // namespace

KivaUiProfileHeader readProfileHeaderFile(const fs::path& path, KivaUiProfileHeaderCache& headers) {
    // The stamp before the read: a change during the read gives another one.
    KivaFileStamp stamp;
    if (!takeFileStamp(path, stamp)) {
        headers.files.erase(path);
        return initInterfaceProfileHeader();
    }
    if (headers.wallClock) stamp.settled = fileStampSettledAt(stamp, headers.wallClock());
    const auto now = std::chrono::steady_clock::now();
    auto firstSeen = now;
    const auto known = headers.files.find(path);
    if (known != headers.files.end() && sameFileState(known->second.file, stamp)) {
        if (known->second.file.settled) return known->second.header;
        // A change time ahead of the clock (a share's clock ahead, the clock
        // set back) never settles by it: the same stamp seen for the settling
        // while since its first sight settles as well.
        firstSeen = known->second.firstSeen;
        if (now - firstSeen >= std::chrono::nanoseconds(kFileStampSettleNs)) stamp.settled = true;
    }
    ++headers.reads;
    // What a file that cannot be read gives stays until the file changes too.
    KivaUiProfileHeaderStamp& entry = headers.files[path];
    entry = {stamp, readHeaderOfFile(path), firstSeen};
    return entry.header;
}

std::vector<KivaUiProfileCandidate> collectProfileCandidates(const fs::path& root, int screenW, int screenH,
                                                             KivaUiProfileHeaderCache& headers) {
    std::vector<KivaUiProfileCandidate> out;
    const fs::path dir = interfaceProfileDir(root);
    const std::vector<std::string> names = listInterfaceProfiles(root);
    for (const std::string& name : names) {
        KivaUiProfileCandidate c;
        c.name = name;
        c.header = readProfileHeaderFile(dir / (name + ".ui"), headers);
        if (c.header.hidden || c.header.platform == "mobile") continue;
        c.larger_than_screen = screenW < c.header.design_w || screenH < c.header.design_h;
        out.push_back(std::move(c));
    }
    // The files gone from the folder go from the cache, which would otherwise
    // keep every name the title ever saw.
    std::erase_if(headers.files, [&](const auto& file) {
        return file.first.parent_path() == dir &&
               !std::binary_search(names.begin(), names.end(), file.first.stem().string());
    });
    return out;
}

std::string chooseInterfaceProfileForScreen(const fs::path& root, int w, int h, KivaUiProfileHeaderCache& headers) {
    return chooseInterfaceProfileAmong(collectProfileCandidates(root, w, h, headers), w, h);
}

std::string chooseInterfaceProfileAmong(const std::vector<KivaUiProfileCandidate>& candidates, int w, int h) {
    const KivaUiProfileCandidate* best = nullptr;
    std::int64_t bestDiff = 0;
    const std::int64_t screenArea = static_cast<std::int64_t>(w) * h;
    for (const auto& c : candidates) {
        const KivaUiProfileHeader& hd = c.header;
        const bool fits = !hd.skip_auto && (hd.screen_min_w < 1 || w >= hd.screen_min_w) &&
                          (hd.screen_min_h < 1 || h >= hd.screen_min_h) &&
                          (hd.screen_max_w < 1 || hd.screen_max_w >= w) &&
                          (hd.screen_max_h < 1 || hd.screen_max_h >= h);
        if (!fits) continue;
        std::int64_t diff = static_cast<std::int64_t>(hd.design_w) * hd.design_h - screenArea;
        if (diff < 0) diff = -diff;
        if (!best || hd.priority > best->header.priority || (hd.priority == best->header.priority && diff < bestDiff)) {
            best = &c;
            bestDiff = diff;
        }
    }
    if (best) return best->name;
    for (const auto& c : candidates)
        if (c.name == "default" && !c.header.skip_auto) return c.name;
    for (const auto& c : candidates)
        if (!c.header.skip_auto) return c.name;
    if (candidates.empty()) return "default";
    return candidates.front().name;
}

std::string profileDisplayName(const KivaUiProfileCandidate& c) {
    const std::string& preferred = getUiLanguage() == 1 ? c.header.display_name_en : c.header.display_name_ru;
    if (!preferred.empty()) return preferred;
    if (!c.header.display_name_ru.empty()) return c.header.display_name_ru;
    if (!c.header.display_name_en.empty()) return c.header.display_name_en;
    return c.name;
}

std::string screenRangeLabel(const KivaUiProfileHeader& h) {
    const std::string minText = formatSizeLabel(h.screen_min_w, h.screen_min_h);
    const std::string maxText = formatSizeLabel(h.screen_max_w, h.screen_max_h);
    const bool hasMin = h.screen_min_w > 0 || h.screen_min_h > 0;
    const bool hasMax = h.screen_max_w > 0 || h.screen_max_h > 0;
    if (hasMin && hasMax) return minText + "..." + maxText;
    if (hasMin) return tr("title.ui_profile.screens_from", "from") + " " + minText;
    if (hasMax) return tr("title.ui_profile.screens_to", "up to") + " " + maxText;
    return tr("title.ui_profile.screens_any", "any screen");
}

std::string profileChoiceLabel(const KivaUiProfileCandidate& c) {
    std::string label = profileDisplayName(c);
    label += " \xE2\x80\x94 ";
    label += formatSizeLabel(c.header.design_w, c.header.design_h);
    label += " \xC2\xB7 ";
    label += screenRangeLabel(c.header);
    label += " \xC2\xB7 ";
    if (c.header.platform == "desktop")
        label += tr("title.ui_profile.platform_desktop", "PC");
    else if (c.header.platform == "mobile")
        label += tr("title.ui_profile.platform_mobile", "mobile");
    else
        label += tr("title.ui_profile.platform_any", "any");
    if (c.larger_than_screen) {
        label += " \xC2\xB7 ";
        label += tr("title.ui_profile.larger_than_screen", "larger than screen");
    }
    return label;
}
