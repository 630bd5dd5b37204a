// LZARI decoding of full frames, one request round trip against the loopback
// peer, and a world poll end to end (receive, decompress, split, parse).

#include "net/game_session.hpp"
#include "net/lzari.hpp"
#include "net/action_requests.hpp"
#include "net/world_requests.hpp"
#include "support/lzari_encoder.hpp"
#include "support/wire_peer.hpp"
#include "world/world_snapshot.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A world reply of realistic shape: some events, then compact entity
// records, as many as an 8192-byte frame holds.
std::string worldText(int& entities) {
    // The length of this head goes in front of the reply as a decimal number; it is 33 bytes here,
    // so the text starts with "33:0:".
    std::string head = "CHBob:hello there;SY1:2;HP50:100;";
    std::string tail;
    // The fixed seed repeats the same number sequence on every run, which keeps the text and its
    // compressed size comparable.
    std::mt19937 rng(5);
    entities = 0;
    for (;;) {
        const int id = 2000 + entities;
        std::string record = "P40 7:W:" + std::to_string(id) + ":" + std::to_string(rng() % 90) + ":" +
                             std::to_string(rng() % 90) + ":9:9;";
        // Builds the whole reply with the candidate record included, because only the full text
        // shows whether it still fits. The 2 added below stands for the closing "\r\n", so the
        // result never exceeds 8190 bytes, and a record that would pass that limit is dropped
        // uncounted.
        const std::string text = std::to_string(head.size()) + ":0:" + head + tail + record + "NoE";
        if (text.size() + 2 > 8190) break;
        tail += record;
        ++entities;
    }
    return std::to_string(head.size()) + ":0:" + head + tail + "NoE\r\n";
}

std::string replyText8k() {
    int entities = 0;
    std::string text = worldText(entities);
    // The text is at most 8190 bytes, so this only pads with spaces and never cuts a record.
    text.resize(8192, ' ');
    return text;
}

void BM_LzariDecode8KFrame(benchmark::State& state) {
    const std::string payload = tavri::test::lzariEncodePayload(replyText8k());
    std::vector<unsigned char> in(8192, 0);
    // The copy has no bounds check of its own: the encoded payload must fit in the 8192 bytes of
    // the input buffer.
    std::copy(payload.begin(), payload.end(), in.begin());
    std::vector<unsigned char> out(8192);
    for (auto _ : state) {
        int written = 0, declared = 0;
        benchmark::DoNotOptimize(
            lzariDecodeFrame(out.data(), 8192, in.data(), static_cast<int>(payload.size()), written, declared));
    }
    // Throughput is counted in decoded bytes, not in the smaller or larger payload that was read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 8192);
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_LzariDecode8KFrame);

void BM_RequestRoundTrip(benchmark::State& state) {
    tavri::test::WirePeer peer;
    peer.setReply("FT", tavri::test::PeerReply::ofText("OK\r\n"));
    KivaGameSession session;
    // An empty string from the login means success; any text is treated as a failure.
    if (!tavri::test::loginToPeer(session, peer).empty()) {
        state.SkipWithError("login to the loopback peer failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(requestClearTarget(session));
}
// Wall time is used because a round trip is partly spent waiting for the peer, which CPU time
// would leave out.
BENCHMARK(BM_RequestRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_WorldPollEndToEnd(benchmark::State& state) {
    int entities = 0;
    const std::string text = worldText(entities);
    tavri::test::WirePeer peer;
    peer.setReply("VR", tavri::test::PeerReply::ofText(text));
    KivaGameSession session;
    if (!tavri::test::loginToPeer(session, peer).empty()) {
        state.SkipWithError("login to the loopback peer failed");
        return;
    }
    KivaWorldSnapshot snapshot;
    KivaVrLocalRecord local;
    KivaVrContext context;
    // Record ids start at 2000, so none of the generated entities carries this local id.
    context.localId = 1001;
    // The context keeps a plain pointer, so the local record must live as long as the parsing
    // loop.
    context.localRecord = &local;
    for (auto _ : state) {
        KivaVrReply vr = requestVr(session, "VR", 2);
        // Every poll parses into the same snapshot, so the entity counter below describes the last
        // poll.
        parseVrPayload(vr.tail, snapshot, context);
        benchmark::DoNotOptimize(snapshot.entities.size());
    }
    state.counters["entities"] = static_cast<double>(snapshot.entities.size());
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WorldPollEndToEnd)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
