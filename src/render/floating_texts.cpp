/*
 * Queues damage numbers per entity, releases them at a limited rate, and draws them along with
 * ground marks and a centre message. A hit goes from addDamageNumber into the pending list, and
 * the tick moves it to the visible list, where it lives for a set number of ticks. Lifetimes and
 * cooldowns count ticks, while waiting times, mark animation and the centre message use the
 * caller's milliseconds, so the tick must run once per frame and all callers must pass the same
 * clock.
 */
#include "render/floating_texts.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::int64_t kSmallHitAgeMs = 2500;
constexpr std::int64_t kMaxWaitMs = 5000;
constexpr std::int64_t kClockStepMs = 100;
constexpr std::int64_t kCentreMessageMs = 3000;

int visibleCount(const KivaFloatingTextLayer& layer, int id) {
    return static_cast<int>(std::count_if(layer.visible.begin(), layer.visible.end(),
                                          [id](const KivaDamageNumber& n) { return n.entityId == id; }));
}

bool laneInUse(const KivaFloatingTextLayer& layer, int id, int lane) {
    return std::any_of(layer.visible.begin(), layer.visible.end(),
                       [&](const KivaDamageNumber& n) { return n.entityId == id && n.lane == lane; });
}

// Tries the middle first, then outward on alternating sides. In spread mode a release needs fewer
// than four visible numbers, so one of the five lanes is free and the final 0 is only a fallback.
int freeLane(const KivaFloatingTextLayer& layer, int id) {
    for (int lane : {0, -1, 1, -2, 2})
        if (!laneInUse(layer, id, lane)) return lane;
    return 0;
}

// A phase clock that runs while its set has entries.
void stepClock(bool active, int modulo, std::int64_t now, bool& running, int& phase, std::int64_t& next) {
    if (!active) {
        running = false;
        return;
    }
    // A restart begins at phase 0 with a full step ahead of it. The phase moves at most once per
    // call and the next step is timed from now, so a slow frame delays the animation instead of
    // skipping images.
    if (!running) {
        running = true;
        phase = 0;
        next = now + kClockStepMs;
    } else if (now >= next) {
        phase = (phase + 1) % modulo;
        next = now + kClockStepMs;
    }
}

// Releases at most one number per entity and call. With spread on, a steady stream puts one out
// every 5 ticks, up to 4 at once. With it off, the limit of 1 holds the next number back until the
// visible one has run its 20 ticks, which outlasts the cooldown of 12.
void releaseNumbers(KivaFloatingTextLayer& layer, std::int64_t now) {
    const bool spread = getFloatingDmgSpread();
    const int cooldownFrames = spread ? 5 : 12;
    const int limit = spread ? 4 : 1;
    // The ids are collected first because pruning and releasing erase from pending, which would
    // invalidate iterators over it.
    std::vector<int> ids;
    for (const KivaPendingDamage& p : layer.pending)
        if (std::find(ids.begin(), ids.end(), p.entityId) == ids.end()) ids.push_back(p.entityId);
    for (int id : ids) {
        pruneDamageNumbers(layer, id, now);
        // Searched only after pruning, which may have removed the entity's oldest number or all of
        // them.
        auto first = std::find_if(layer.pending.begin(), layer.pending.end(),
                                  [id](const KivaPendingDamage& p) { return p.entityId == id; });
        if (first == layer.pending.end() || visibleCount(layer, id) >= limit) continue;
        const auto cd = layer.cooldown.find(id);
        if (cd != layer.cooldown.end() && cd->second >= 1) continue;
        const int lane = spread ? freeLane(layer, id) : 0;
        // Outer lanes live shorter: lane 0 gets 20 ticks, lanes -1 and 1 get 18, and -2 and 2 get
        // 16.
        layer.visible.push_back({id, first->amount, kDamageNumberTtl - 2 * std::abs(lane), lane});
        layer.pending.erase(first);
        layer.cooldown[id] = cooldownFrames;
    }
}

}  // namespace

void addDamageNumber(KivaFloatingTextLayer& layer, int entityId, int amount, std::int64_t nowMs) {
    if (entityId < 1 || amount < 1) return;
    layer.pending.push_back({entityId, amount, nowMs});
    pruneDamageNumbers(layer, entityId, nowMs);
    // Pruning has already held this entity to its own limit; this cap spans all entities and cuts
    // from the front, where the oldest arrivals are.
    if (layer.pending.size() > kMaxPendingDamage)
        layer.pending.erase(layer.pending.begin(),
                            layer.pending.begin() + static_cast<std::ptrdiff_t>(layer.pending.size() - kMaxPendingDamage));
}

void pruneDamageNumbers(KivaFloatingTextLayer& layer, int entityId, std::int64_t nowMs) {
    auto& q = layer.pending;
    int largest = 0;
    for (const KivaPendingDamage& p : q)
        if (p.entityId == entityId) largest = std::max(largest, p.amount);
    if (largest > 0) {
        // 40 percent of the largest waiting hit, rounded. With a largest of 100 the threshold is
        // 40, so after 2.5 s a waiting 39 is dropped and a 40 stays until the 5 s limit.
        const int threshold = static_cast<int>(static_cast<double>(largest) * 0.4 + 0.5);
        std::erase_if(q, [&](const KivaPendingDamage& p) {
            return p.entityId == entityId && nowMs >= p.time + kSmallHitAgeMs && p.amount < threshold;
        });
    }
    std::erase_if(q,
                  [&](const KivaPendingDamage& p) { return p.entityId == entityId && nowMs >= p.time + kMaxWaitMs; });
    // Removes the smallest hit until eight are left, so a weak new arrival may be the one to go.
    // The search starts over each time because erase invalidates the iterators.
    for (;;) {
        auto smallest = q.end();
        std::size_t count = 0;
        for (auto it = q.begin(); it != q.end(); ++it) {
            if (it->entityId != entityId) continue;
            ++count;
            // Strict comparisons keep the earliest, then the first queued.
            if (smallest == q.end() || it->amount < smallest->amount ||
                (it->amount == smallest->amount && it->time < smallest->time))
                smallest = it;
        }
        if (count <= kMaxPendingPerEntity) break;
        q.erase(smallest);
    }
}

void tickFloatingDamageNumbers(KivaFloatingTextLayer& layer, std::int64_t nowMs) {
    // Ageing comes before releasing, so a new number is first drawn with its full ttl. Cooldowns
    // also drop before the release: one set to 5 lets the next number out on the fifth tick after
    // it.
    for (KivaDamageNumber& n : layer.visible) --n.ttl;
    std::erase_if(layer.visible, [](const KivaDamageNumber& n) { return n.ttl <= 0; });
    // A spent cooldown is the same as none: it leaves the table.
    for (auto it = layer.cooldown.begin(); it != layer.cooldown.end();) {
        if (it->second > 0) --it->second;
        it = it->second > 0 ? std::next(it) : layer.cooldown.erase(it);
    }
    releaseNumbers(layer, nowMs);
    // The moduli match the images drawn: blink phases 0 to 7 are used directly as magic images,
    // and ground phases 0 to 5 are added to map image 472.
    stepClock(!layer.blinkMarked.empty(), 8, nowMs, layer.blinkRunning, layer.blinkPhase, layer.blinkNext);
    stepClock(!layer.groundMarks.empty(), 6, nowMs, layer.groundRunning, layer.groundPhase, layer.groundNext);
}

void drawDamageNumbers(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font,
                       std::int32_t entityId, float x, float y) {
    const bool spread = getFloatingDmgSpread();
    for (const KivaDamageNumber& n : layer.visible) {
        if (n.entityId != entityId) continue;
        sf::Text text(std::to_string(n.amount), font, 16);
        const sf::FloatRect b = text.getLocalBounds();
        // The origin is the top centre of the glyph bounds, so numbers of any width stay centred
        // on x.
        text.setOrigin(b.left + b.width * 0.5f, b.top);
        // Lane -1 sits 12 pixels left and 5 up, lane 2 sits 24 right and 10 up. The setting is
        // read again here, so switching it also moves numbers already in flight.
        const float dx = spread ? static_cast<float>(n.lane * 12) : 0.f;
        const float dy = spread ? static_cast<float>((std::abs(n.lane) % 3) * 5) : 0.f;
        // Rises 1.125 pixels per tick. A side lane that starts at ttl 18 is therefore already 2.25
        // pixels up when it first appears.
        text.setPosition(x + dx, y - dy - static_cast<float>(kDamageNumberTtl - n.ttl) * 1.125f);
        text.setFillColor(sf::Color(255, 0, 0, 255));
        target.draw(text);
    }
}

void addGroundMark(KivaFloatingTextLayer& layer, int x, int y) {
    const std::pair<int, int> cell(x, y);
    if (std::find(layer.groundMarks.begin(), layer.groundMarks.end(), cell) == layer.groundMarks.end())
        layer.groundMarks.push_back(cell);
}

void drawGroundMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, KivaTextureStore& textures, int firstCol,
                     int firstRow, int endCol, int endRow) {
    if (layer.groundMarks.empty()) return;
    const int image = 472 + layer.groundPhase;
    const sf::Texture* texture = mapImageTexture(textures, image);
    if (!texture) return;
    const sf::Vector2i size = mapImageSize(textures, image);
    if (size.x < 1 || size.y < 1) return;
    sf::Sprite sprite(*texture, {0, 0, size.x, size.y});
    for (const auto& [x, y] : layer.groundMarks) {
        // The end column and row are exclusive.
        if (x < firstCol || x >= endCol || y < firstRow || y >= endRow) continue;
        sprite.setPosition(static_cast<float>(x * 20), static_cast<float>(y * 20));
        target.draw(sprite);
    }
}

void markEntity(KivaFloatingTextLayer& layer, int id) {
    if (id > 0) layer.marked.insert(id);
}

void markEntityBlink(KivaFloatingTextLayer& layer, int id) {
    if (id > 0) layer.blinkMarked.insert(id);
}

// A new message replaces the current one and restarts the three seconds.
void showCentreMessage(KivaFloatingTextLayer& layer, std::string_view text, std::int64_t nowMs) {
    layer.centreText.assign(text);
    layer.centreUntil = nowMs + kCentreMessageMs;
}

void drawCentreMessage(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font, float centreX,
                       float centreY, std::int64_t nowMs) {
    // The text is kept after it expires; only the time check hides it.
    if (layer.centreText.empty() || nowMs >= layer.centreUntil) return;
    drawOutlinedCentredText(target, font, layer.centreText, 22, centreX, centreY);
}

void drawOutlinedCentredText(sf::RenderTarget& target, const sf::Font& font, std::string_view utf8, unsigned size,
                             float centreX, float centreY) {
    if (utf8.empty()) return;
    sf::Text text(decodeUtf8ToSfString(utf8), font, size);
    const sf::FloatRect b = text.getLocalBounds();
    // Glyph bounds need not start at 0, so left and top are included to centre the visible ink
    // rather than the text's own origin.
    text.setOrigin(b.left + b.width * 0.5f, b.top + b.height * 0.5f);
    text.setFillColor(sf::Color(0, 0, 0, 255));
    // Four black copies, each shifted by one pixel, form the outline. The white text must come
    // last or they would cover it.
    for (const sf::Vector2f offset : std::array<sf::Vector2f, 4>{{{-1.f, 0.f}, {1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}}}) {
        text.setPosition(centreX + offset.x, centreY + offset.y);
        target.draw(text);
    }
    text.setFillColor(sf::Color(255, 255, 255, 255));
    text.setPosition(centreX, centreY);
    target.draw(text);
}
