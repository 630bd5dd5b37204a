/*
 * Times the decoding of 200 copies of a six-letter Cyrillic word and a space, 13 bytes each, so
 * 2,600 bytes a round.
 */
#include "base/text_util.hpp"

#include <benchmark/benchmark.h>

static void BM_DecodeUtf8Cyrillic(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ";
    for (auto _ : state) benchmark::DoNotOptimize(decodeUtf8ToSfString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeUtf8Cyrillic);
