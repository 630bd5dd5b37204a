// Snapshot texts from the server are untrusted: any bytes must parse without
// a crash, an out-of-range read or an item outside the visible area, and the
// motion table must take whatever the parser produced.
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::int32_t takeInt(const std::uint8_t*& data, std::size_t& size) {
    std::int32_t v = 0;
    if (size >= 4) {
        std::memcpy(&v, data, 4);
        data += 4;
        size -= 4;
    }
    return v;
}

bool inView(std::int64_t x, std::int64_t y, const KivaVrContext& c) {
    return std::llabs(x - c.tileX) <= c.visX && std::llabs(y - c.tileY) <= c.visY;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KivaVrLocalRecord local;
    KivaVrContext ctx;
    ctx.localId = takeInt(data, size);
    ctx.tileX = takeInt(data, size);
    ctx.tileY = takeInt(data, size);
    ctx.visX = static_cast<std::int32_t>(takeInt(data, size) & 0x3ff);
    ctx.visY = static_cast<std::int32_t>(takeInt(data, size) & 0x3ff);
    ctx.localName = "Hero@Clan";
    ctx.localRecord = &local;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    static KivaWorldSnapshot snapshot;
    static KivaMotionTable motion;
    snapshot.previousEntities = snapshot.entities;
    parseVrPayload(text, snapshot, ctx);

    // An empty text keeps the lists of the run before, parsed around
    // another tile.
    if (!text.empty()) {
        for (const auto& g : snapshot.gridCells)
            if (g.value < 1 || g.value > 9 || !inView(g.x, g.y, ctx)) std::abort();
        for (const auto& i : snapshot.groundItems)
            if (i.count <= 0 || !inView(i.x, i.y, ctx)) std::abort();
        for (const auto& o : snapshot.objects)
            if (!inView(o.x, o.y, ctx)) std::abort();
        for (const auto& e : snapshot.entities)
            if (e.dir < 0 || e.dir > 7 || e.step < 0 || e.step > 9) std::abort();
    }

    if (local.valid && ctx.localId > 0) syncLocal(motion, ctx.localId, local.entity);
    applyRemoteMotionSnapshot(motion, snapshot, snapshot.previousEntities);
    tickRemoteMotion(motion, 0.1f, kMotionStepSeconds);
    if (motion.records.size() > 100000) clearMotion(motion);
    return 0;
}
