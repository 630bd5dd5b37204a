/*
 * Places the windows docked in one band. layoutBand groups the items into chains, which hold
 * indices into the items list, then lays the chains out as rows in a horizontal band or as blocks
 * one below another in a vertical one. Lengths are first shared out between fixed and stretching
 * windows, then fitted to aspect ratio and limits, and last turned into offsets that count from
 * the band's own corner. Nothing is kept between calls; the steps pass their results on through
 * arguments and return values.
 */
#include "ui/model/band_arrangement.hpp"

#include "ui/model/profile.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

const std::string kNoName;

bool isHorizontalBand(int band) { return band == band_top || band == band_bottom; }

// Share of the spare room d that goes before a window: all of it for 2, half for 1 and 3, none
// otherwise. Code 3 spreads windows out in placeAlongBand, but a single window in its slot is just
// centred. With d = 40 the offsets are 40, 20 and 0.
float alignOffset(int alignment, float d) {
    if (alignment == 2) return d;
    if (alignment == 1 || alignment == 3) return d * 0.5f;
    return 0.f;
}

float minWidthOf(const KivaUiBandItem& item, bool allowBelowMin) {
    return allowBelowMin ? 1.f : std::max(1.f, item.minWidth);
}

float minHeightOf(const KivaUiBandItem& item, bool allowBelowMin) {
    return allowBelowMin ? 1.f : std::max(1.f, item.minHeight);
}

// Height of a stretching item held within its maximum (the minimum wins over
// a smaller maximum).
float limitStretchHeight(float height, const KivaUiBandItem& item, bool allowBelowMin) {
    if (item.maxHeight > 0.f) {
        const float minH = allowBelowMin ? 1.f : item.minHeight;
        height = std::min(height, std::max(minH, item.maxHeight));
    }
    return height;
}

KivaUiBandSegment alongSegment(const KivaUiBandItem& item, bool allowBelowMin) {
    KivaUiBandSegment s;
    s.preferred = item.width;
    s.minimum = allowBelowMin ? 1.f : item.minWidth;
    s.maximum = item.maxWidth;
    s.stretch = item.stretch;
    return s;
}

// Holds a share between minimum and maximum, and the minimum wins if they conflict. Without a
// maximum the available length is the upper limit: minimum 50, available 200 and share 240 give
// 200. If only 30 is available, the limit rises to 50 and the share with it.
float clampShare(const KivaUiBandSegment& s, float available, float share) {
    float upper = s.maximum > 0.f ? s.maximum : std::max(s.minimum, available);
    upper = std::max(upper, s.minimum);
    if (share > upper) return upper;
    if (share < s.minimum) return s.minimum;
    return share;
}

}  // namespace

const std::string& bandItemName(const KivaUiBandItem& item) { return item.window ? item.window->system_name : kNoName; }

std::vector<KivaUiBandChain> orderDockedWindows(const std::vector<KivaUiBandItem>& items) {
    const std::size_t n = items.size();
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < n; ++i) byName[bandItemName(items[i])] = i;

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> target(n, kNone);
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& follow = items[i].follow;
        auto it = follow.empty() ? byName.end() : byName.find(follow);
        // An empty or unknown name, or the item's own, makes it a root, so such an item still gets
        // a chain.
        if (it == byName.end() || follow == bandItemName(items[i])) {
            roots.push_back(i);
        } else {
            target[i] = it->second;
        }
    }
    auto byOrder = [&](std::size_t a, std::size_t b) { return items[a].order < items[b].order; };
    std::stable_sort(roots.begin(), roots.end(), byOrder);

    std::vector<KivaUiBandChain> chains;
    std::vector<std::size_t> chainOf(n, kNone);
    // Roots that don't flow vertically share chain 0, and each vertical root opens its own chain
    // afterwards. This loop must run first, or chain 0 could already belong to a vertical root.
    for (std::size_t r : roots) {
        if (items[r].flow == KivaUiBandFlow::vertical) continue;
        if (chains.empty()) chains.emplace_back();
        chains[0].push_back(r);
        chainOf[r] = 0;
    }
    for (std::size_t r : roots) {
        if (items[r].flow != KivaUiBandFlow::vertical) continue;
        chains.push_back({r});
        chainOf[r] = chains.size() - 1;
    }

    // Followers attach one level per pass, against the chains as they stood
    // at the start of the pass.
    for (int pass = 0; pass < 4; ++pass) {
        // Reading from the copy makes the outcome independent of item order: a follower of a
        // follower waits for the next pass even if its target was attached a moment ago. Four
        // passes reach followers up to four links from a root.
        const std::vector<std::size_t> before = chainOf;
        bool attached = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (target[i] == kNone || before[i] != kNone) continue;
            const std::size_t c = before[target[i]];
            if (c == kNone) continue;
            chains[c].push_back(i);
            chainOf[i] = c;
            attached = true;
        }
        if (!attached) break;
    }
    // Circular links never reach a root: if A follows B and B follows A, neither gets a chain
    // above and both land in chain 0. Followers more than four links deep end up here too.
    for (std::size_t i = 0; i < n; ++i) {
        if (chainOf[i] != kNone) continue;
        if (chains.empty()) chains.emplace_back();
        chains[0].push_back(i);
        chainOf[i] = 0;
    }
    // The order values decide the final sequence, not the links, so a follower can even come
    // before its target. Equal orders keep the sequence of attachment, with roots ahead of
    // followers.
    for (auto& chain : chains) std::stable_sort(chain.begin(), chain.end(), byOrder);
    return chains;
}

// Fixed segments get their preferred length, and stretching ones split the rest in proportion to
// theirs. With 300 available, one fixed 60 and stretching 100 and 200, the shares are 80 and 160.
// If the last has a maximum of 120 it is pinned there, and the next pass gives the other 300 - 180
// = 120.
void distributeBandLengths(float available, std::vector<KivaUiBandSegment>& segments) {
    std::vector<char> stretching(segments.size(), 0);
    std::size_t n = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        auto& s = segments[i];
        s.minimum = std::max(s.minimum, 0.f);
        s.preferred = std::max(s.preferred, 1.f);
        if (s.stretch) {
            stretching[i] = 1;
            ++n;
        } else {
            s.result = s.preferred;
        }
    }
    if (n == 0) return;

    // A pass that pins no segment ends the loop, so n + 1 passes are enough to settle all n
    // stretching ones.
    for (std::size_t pass = 0; pass < n + 1; ++pass) {
        double fixed = 0.0;
        double weight = 0.0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (stretching[i])
                weight += segments[i].preferred;
            else
                fixed += segments[i].result;
        }
        if (weight <= 0.0) break;
        bool stopped = false;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (!stretching[i]) continue;
            auto& s = segments[i];
            // If the fixed segments exceed the available length the share turns negative and
            // clampShare lifts it to the minimum, so the sum can be longer than the band.
            const float share = static_cast<float>(s.preferred / weight * (available - fixed));
            s.result = share;
            const float clamped = clampShare(s, available, share);
            if (std::fabs(clamped - share) > 0.5f) {
                s.result = clamped;
                stretching[i] = 0;
                stopped = true;
            }
        }
        if (!stopped) break;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        auto& s = segments[i];
        if (stretching[i]) s.result = clampShare(s, available, s.result);
        s.result = std::max(s.result, 1.f);
    }
}

std::vector<float> placeAlongBand(float available, int alignment, const std::vector<float>& sizes) {
    std::vector<float> starts(sizes.size(), 0.f);
    float total = 0.f;
    for (float s : sizes) total += s;
    // Windows that fill or overflow the length are packed from 0 whatever the alignment, which
    // keeps the starts from going negative.
    if (total >= available - 0.5f || alignment == 0) {
        float at = 0.f;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            starts[i] = at;
            at += sizes[i];
        }
        return starts;
    }
    const float free = available - total;
    if (alignment == 1 || alignment == 2) {
        float at = alignment == 2 ? free : free * 0.5f;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            starts[i] = at;
            at += sizes[i];
        }
        return starts;
    }
    // There is one more gap than windows, so both ends get one too. Sizes 20 and 30 in 110 leave
    // 60; the gap is 20 and the starts are 20 and 60.
    const float gap = free / static_cast<float>(sizes.size() + 1);
    float at = gap;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        starts[i] = at;
        at += sizes[i] + gap;
    }
    return starts;
}

// Takes the slot in width and height and shrinks it to the largest box with the item's own ratio.
// Limits are then applied by scaling both sides with one factor, which keeps the ratio. Items that
// don't both stretch and keep their aspect are left alone.
void fitKeepAspect(float& width, float& height, const KivaUiBandItem& item, bool allowBelowMin) {
    if (!item.stretch || !item.keepAspect) return;
    if (!(item.width > 1.f && item.height > 1.f && width > 1.f && height > 1.f)) return;
    const float w0 = width;
    const float h0 = height;
    const float r = item.width / item.height;
    // A slot that is too wide for the ratio is limited by its height. A 300 by 100 slot for a 100
    // by 50 item has r = 2, so the width becomes 200.
    if (w0 / h0 > r)
        width = h0 * r;
    else
        height = w0 / r;

    const float minW = minWidthOf(item, allowBelowMin);
    const float minH = minHeightOf(item, allowBelowMin);
    const bool belowMin = width < minW || height < minH;
    if (belowMin && allowBelowMin) return;
    if (!belowMin) {
        const float capW = std::max(minW, item.maxWidth > 0.f ? std::min(w0, item.maxWidth) : w0);
        const float capH = std::max(minH, item.maxHeight > 0.f ? std::min(h0, item.maxHeight) : h0);
        if (width > capW || height > capH) {
            const float k = std::min(capW / width, capH / height);
            if (k > 0.f && k < 1.f) {
                width *= k;
                height *= k;
            }
        }
        if (allowBelowMin || (width >= minW && height >= minH)) return;
    }
    // The larger factor satisfies both minimums, even if the box then outgrows its slot or
    // maximum. A 40 by 20 box with minimums 60 and 25 gets k = 1.5 and becomes 60 by 30.
    const float k = std::max(minW / std::max(1.f, width), minH / std::max(1.f, height));
    width *= k;
    height *= k;
}

namespace {

// Each chain is a row: widths are shared along the length, row heights across the thickness. Slot
// widths are kept apart from final widths, because aspect fitting can leave a window narrower than
// its slot; it is then aligned inside that slot.
KivaUiBandLayout layoutHorizontalBand(const std::vector<KivaUiBandItem>& items,
                                      const std::vector<KivaUiBandChain>& chains, float length, float thickness,
                                      int along, int across, bool allowBelowMin) {
    KivaUiBandLayout out;
    const std::size_t rowCount = chains.size();
    std::vector<std::vector<float>> slots(rowCount);
    std::vector<KivaUiBandSegment> rows(rowCount);
    bool anyStretch = false;
    float preferredSum = 0.f;

    for (std::size_t r = 0; r < rowCount; ++r) {
        std::vector<KivaUiBandSegment> segs;
        segs.reserve(chains[r].size());
        for (std::size_t idx : chains[r]) segs.push_back(alongSegment(items[idx], allowBelowMin));
        distributeBandLengths(length, segs);
        for (const auto& s : segs) slots[r].push_back(s.result);

        float tallest = 1.f;
        bool stretch = false;
        float minimum = 1.f;
        float maximum = 0.f;
        for (std::size_t idx : chains[r]) {
            const auto& it = items[idx];
            tallest = std::max(tallest, it.height);
            if (it.stretch) {
                stretch = true;
                const float minW = minWidthOf(it, allowBelowMin);
                const float minH = minHeightOf(it, allowBelowMin);
                float m = minH;
                // With a kept aspect the minimum width implies a height as well: a minimum width
                // of 80 on a 100 by 50 item needs 40.
                if (it.keepAspect && it.width > 1.f && it.height > 1.f) m = std::max(m, minW * it.height / it.width);
                minimum = std::max(minimum, m);
                maximum = std::max(maximum, it.maxHeight);
            } else {
                minimum = std::max(minimum, it.height);
            }
        }
        auto& row = rows[r];
        row.preferred = tallest;
        row.stretch = stretch;
        if (stretch) {
            row.minimum = minimum;
            row.maximum = maximum > 0.f ? std::max(maximum, minimum) : 0.f;
        } else {
            row.minimum = tallest;
            row.maximum = 0.f;
        }
        anyStretch = anyStretch || stretch;
        preferredSum += tallest;
    }
    // Zero marks a row height as not shared out, which makes the placing loop fall back to the
    // preferred height.
    for (auto& row : rows) row.result = 0.f;
    if (anyStretch && std::fabs(thickness - preferredSum) > 0.5f) distributeBandLengths(thickness, rows);

    float top = 0.f;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const float rowHeight = std::max(1.f, rows[r].result > 0.f ? rows[r].result : rows[r].preferred);
        std::vector<float> widths;
        std::vector<float> heights;
        float actual = 0.f;
        for (std::size_t k = 0; k < chains[r].size(); ++k) {
            const auto& it = items[chains[r][k]];
            float w = slots[r][k];
            float h = it.height;
            if (it.stretch) {
                h = limitStretchHeight(rowHeight, it, allowBelowMin);
                fitKeepAspect(w, h, it, allowBelowMin);
            }
            widths.push_back(w);
            heights.push_back(h);
            actual = std::max(actual, h);
        }
        const std::vector<float> starts = placeAlongBand(length, along, slots[r]);
        for (std::size_t k = 0; k < chains[r].size(); ++k) {
            const auto& it = items[chains[r][k]];
            KivaUiPlacedWindow p;
            p.name = bandItemName(it);
            p.width = widths[k];
            p.height = heights[k];
            p.x = starts[k] + (widths[k] < slots[r][k] ? alignOffset(along, slots[r][k] - widths[k]) : 0.f);
            // Windows are aligned against the tallest final window, not the height granted to the
            // row, and the next row begins right below that window.
            p.y = top + (heights[k] < actual ? alignOffset(across, actual - heights[k]) : 0.f);
            out.windows.push_back(std::move(p));
        }
        out.usedThickness += std::max(1.f, actual);
        top += actual;
    }
    return out;
}

// Each chain is a block along the length, with its members side by side across the thickness.
// Block lengths are shared out first, because they limit the heights of the stretching members.
KivaUiBandLayout layoutVerticalBand(const std::vector<KivaUiBandItem>& items,
                                    const std::vector<KivaUiBandChain>& chains, float length, float thickness,
                                    int along, int across, bool allowBelowMin) {
    KivaUiBandLayout out;
    std::vector<KivaUiBandSegment> segs(chains.size());
    for (std::size_t c = 0; c < chains.size(); ++c) {
        float tallest = 1.f;
        float minimum = 1.f;
        float maximum = 0.f;
        bool stretch = false;
        for (std::size_t idx : chains[c]) {
            const auto& it = items[idx];
            tallest = std::max(tallest, it.height);
            if (it.stretch) {
                stretch = true;
                minimum = std::max(minimum, allowBelowMin ? 1.f : it.minHeight);
                maximum = std::max(maximum, it.maxHeight);
            } else {
                minimum = std::max(minimum, it.height);
            }
        }
        segs[c].preferred = tallest;
        segs[c].minimum = minimum;
        segs[c].maximum = (stretch && maximum > 0.f) ? std::max(maximum, minimum) : 0.f;
        segs[c].stretch = stretch;
    }
    distributeBandLengths(length, segs);

    std::vector<float> chainLengths;
    std::vector<std::vector<float>> widths(chains.size());
    std::vector<std::vector<float>> heights(chains.size());
    float used = 0.f;
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const float chainLength = segs[c].result;
        chainLengths.push_back(chainLength);
        // Inside this loop the name across hides the alignment parameter; the placing loop further
        // down uses the parameter again.
        std::vector<KivaUiBandSegment> across;
        for (std::size_t idx : chains[c]) across.push_back(alongSegment(items[idx], allowBelowMin));
        distributeBandLengths(std::max(1.f, thickness), across);
        float chainWidth = 0.f;
        for (std::size_t k = 0; k < chains[c].size(); ++k) {
            const auto& it = items[chains[c][k]];
            float w = it.width;
            float h = it.height;
            if (it.stretch) {
                w = across[k].result;
                h = limitStretchHeight(chainLength, it, allowBelowMin);
                fitKeepAspect(w, h, it, allowBelowMin);
            }
            widths[c].push_back(w);
            heights[c].push_back(h);
            chainWidth += w;
        }
        used = std::max(used, chainWidth);
    }
    out.usedThickness = used;

    const std::vector<float> tops = placeAlongBand(length, along, chainLengths);
    for (std::size_t c = 0; c < chains.size(); ++c) {
        // Narrower chains are aligned against the widest one rather than the band's thickness. If
        // the widest is 200 and a chain fills 120, across = 2 starts it at 80.
        const std::vector<float> xs = placeAlongBand(std::max(1.f, used), across, widths[c]);
        for (std::size_t k = 0; k < chains[c].size(); ++k) {
            KivaUiPlacedWindow p;
            p.name = bandItemName(items[chains[c][k]]);
            p.width = widths[c][k];
            p.height = heights[c][k];
            p.x = xs[k];
            p.y = tops[c] + (p.height < chainLengths[c] ? alignOffset(along, chainLengths[c] - p.height) : 0.f);
            out.windows.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace

// Length runs along the band and thickness across it. Band values other than top and bottom are
// laid out as vertical bands.
KivaUiBandLayout layoutBand(int band, const std::vector<KivaUiBandItem>& items, float length, float thickness,
                            int alongAlign, int acrossAlign, bool allowBelowMin) {
    const std::vector<KivaUiBandChain> chains = orderDockedWindows(items);
    if (isHorizontalBand(band))
        return layoutHorizontalBand(items, chains, length, thickness, alongAlign, acrossAlign, allowBelowMin);
    return layoutVerticalBand(items, chains, length, thickness, alongAlign, acrossAlign, allowBelowMin);
}
