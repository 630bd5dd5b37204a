/*
 * Tests the decoder of compressed frames by encoding texts, decoding them again and comparing. A
 * payload starts with the plain length in two bytes, low byte first, followed by the compressed
 * stream. Round trips alone would miss an error shared by encoder and decoder, so stored frames
 * from an independent encoder are decoded as well. The remaining tests cover the limits: payloads
 * that are too short, output that is too large, streams that run to the end of the buffer, and
 * random input.
 */
#include "net/lzari.hpp"
#include "platform/atomic_file.hpp"
#include "support/lzari_encoder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using tavri::test::lzariEncodePayload;

// Decodes as the frame receiver does: from a zero-padded 8192-byte buffer.
bool decode(const std::string& payload, std::string& plain, int& declared) {
    std::vector<unsigned char> in(8192, 0);
    std::copy(payload.begin(), payload.begin() + static_cast<long>(std::min<std::size_t>(payload.size(), 8192)),
              in.begin());
    // Filled with 0xEE and not zero, so that bytes the decoder skipped cannot pass for decoded
    // zeros.
    std::vector<unsigned char> out(8192, 0xEE);
    int written = 0;
    const bool ok = lzariDecodeFrame(out.data(), 8192, in.data(), static_cast<int>(payload.size()), written, declared);
    // Takes the declared length and not the written one, which may be larger when the last match
    // runs over. After a failure the text is empty.
    plain.assign(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(ok ? declared : 0));
    return ok;
}

std::string replyLikeText(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text;
    const char* words[] = {"VR", "1001", "Hero@Guild", ":", "#", "12", "-1", "Орк", "77:3:0:", ";CH", "Привет", "x"};
    while (text.size() < size) {
        // The 12 must match the number of words above. Repeated words give the encoder matches to
        // find, and the random digit after each one breaks them up. The same seed gives the same
        // text on every run.
        text += words[rng() % 12];
        text += static_cast<char>('0' + rng() % 10);
    }
    text.resize(size);
    return text;
}

TEST(Lzari, DecodesReferenceFramesOfAnIndependentEncoder) {
    // The environment variable takes precedence over the path compiled in, so the tests can run
    // from a source tree that has been moved.
    const char* dir = std::getenv("TAVRI_SOURCE_DIR");
    if (dir == nullptr) dir = TAVRI_SOURCE_DIR_BUILT_IN;
    const std::string base = std::string(dir) + "/tests/data/lzari/";
    for (const char* name : {"short_ascii", "cp1251_text", "repetitive"}) {
        std::string payload, plain, decoded;
        ASSERT_TRUE(readFileToString(base + name + ".payload", payload)) << name;
        ASSERT_TRUE(readFileToString(base + name + ".plain", plain)) << name;
        int declared = 0;
        ASSERT_TRUE(decode(payload, decoded, declared)) << name;
        EXPECT_EQ(declared, static_cast<int>(plain.size())) << name;
        EXPECT_EQ(decoded, plain) << name;
        // Our test encoder must agree with the independent one on the plain text.
        std::string again;
        ASSERT_TRUE(decode(lzariEncodePayload(plain), again, declared));
        EXPECT_EQ(again, plain) << name;
    }
}

TEST(Lzari, RoundTripsEveryInterestingLength) {
    for (std::size_t size :
         {1u, 2u, 3u, 4u, 59u, 60u, 61u, 62u, 255u, 1000u, 4035u, 4036u, 4095u, 4096u, 4097u, 6000u, 8191u, 8192u}) {
        const std::string plain = replyLikeText(size, static_cast<unsigned>(size));
        const std::string payload = lzariEncodePayload(plain);
        // The payload must leave spare zero bytes in the 8192-byte input, because the decoder
        // reads a little ahead of the bits it uses.
        ASSERT_LT(payload.size(), 8191u) << size;
        std::string decoded;
        int declared = 0;
        ASSERT_TRUE(decode(payload, decoded, declared)) << size;
        EXPECT_EQ(decoded, plain) << size;
    }
}

TEST(Lzari, RoundTripsRandomBytesWhoseStreamFits) {
    std::mt19937 rng(7);
    // Random bytes hardly compress, so the sizes stop at 7800 to keep the payload below the 8191
    // asserted here.
    for (std::size_t size : {1u, 17u, 300u, 5000u, 7800u}) {
        std::string plain(size, '\0');
        for (char& c : plain) c = static_cast<char>(rng());
        const std::string payload = lzariEncodePayload(plain);
        ASSERT_LT(payload.size(), 8191u);
        std::string decoded;
        int declared = 0;
        ASSERT_TRUE(decode(payload, decoded, declared)) << size;
        EXPECT_EQ(decoded, plain) << size;
    }
}

TEST(Lzari, RefusesShortPayloadsAndZeroLength) {
    unsigned char out[16];
    unsigned char in[8192] = {};
    int written = -1, declared = -1;
    EXPECT_FALSE(lzariDecodeFrame(out, 16, in, 0, written, declared));
    EXPECT_FALSE(lzariDecodeFrame(out, 16, in, 1, written, declared));
    EXPECT_FALSE(lzariDecodeFrame(out, 16, in, 2, written, declared));  // declares 0
    // It was -1 before the calls, so this shows that a refusal sets the count to 0.
    EXPECT_EQ(written, 0);
    // The payload now declares 5 bytes, so the refusal below comes from the output size of 0.
    in[0] = 5;
    EXPECT_FALSE(lzariDecodeFrame(out, 0, in, 4, written, declared));
}

TEST(Lzari, InitialWindowIsSpacesThenZeros) {
    // Zero bytes can only come from window positions 4036..4095 before they
    // are written, spaces from below 4036: both must be one short match.
    for (char fill : {'\0', ' '}) {
        const std::string plain(40, fill);
        const std::string payload = lzariEncodePayload(plain);
        // Two of these bytes are the length, which leaves at most five for 40 characters: far too
        // few for literals.
        EXPECT_LT(payload.size(), 8u);
        std::string decoded;
        int declared = 0;
        ASSERT_TRUE(decode(payload, decoded, declared));
        EXPECT_EQ(decoded, plain);
    }
}

TEST(Lzari, LastMatchPastDeclaredLengthIsCopiedWhole) {
    std::string payload = lzariEncodePayload(std::string(200, 'a'));
    // The real length is 200. With 50 declared, decoding stops at the first symbol that reaches
    // 50, but a match begun before that is still copied to its end, so written may exceed
    // declared. The extra bytes are real output, as the loop below checks.
    payload[0] = 50;  // declare fewer bytes than the stream holds
    payload[1] = 0;
    std::vector<unsigned char> in(8192, 0), out(8192, 0);
    std::copy(payload.begin(), payload.end(), in.begin());
    int written = 0, declared = 0;
    ASSERT_TRUE(lzariDecodeFrame(out.data(), 8192, in.data(), static_cast<int>(payload.size()), written, declared));
    EXPECT_EQ(declared, 50);
    EXPECT_GE(written, 50);
    for (int i = 0; i < written; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 'a');
}

TEST(Lzari, OutputBeyondTheFrameLimitFails) {
    const std::string payload = lzariEncodePayload(std::string(9000, 'q'));
    std::string decoded;
    int declared = 0;
    EXPECT_FALSE(decode(payload, decoded, declared));
    // The declared length is reported even when decoding fails.
    EXPECT_EQ(declared, 9000);
    // A smaller output buffer is a limit too.
    std::vector<unsigned char> in(8192, 0), out(100, 0);
    const std::string small = lzariEncodePayload(std::string(101, 'q'));
    std::copy(small.begin(), small.end(), in.begin());
    int written = 0;
    // One byte too many for this buffer: 101 declared against room for 100.
    EXPECT_FALSE(lzariDecodeFrame(out.data(), 100, in.data(), static_cast<int>(small.size()), written, declared));
}

TEST(Lzari, StreamFillingAllPayloadBytesFailsOnItsLookAhead) {
    // Random bytes cost a little over one payload byte each: find a plain
    // length whose payload is exactly 8192 bytes.
    std::mt19937 rng(99);
    std::string base(8300, '\0');
    for (char& c : base) c = static_cast<char>(rng());
    // A binary search for the shortest prefix whose payload reaches 8192 bytes. It relies on the
    // payload growing with the text, which holds only roughly, so the result is a starting point
    // and not yet an exact hit.
    std::size_t lo = 7000, hi = 8300;
    std::string payload;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        payload = lzariEncodePayload(base.substr(0, mid));
        if (payload.size() < 8192)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Tries lo and the seven lengths below it. Each is encoded again, since the payload left over
    // from the search may belong to another length.
    for (std::size_t n = lo; n > lo - 8; --n) {
        payload = lzariEncodePayload(base.substr(0, n));
        if (payload.size() == 8192) break;
    }
    if (payload.size() != 8192) GTEST_SKIP() << "no plain length gives exactly 8192 payload bytes";
    std::string decoded;
    int declared = 0;
    // With every input byte in use there is no zero padding left, so the decoder's reading ahead
    // runs past the end and the frame is refused.
    EXPECT_FALSE(decode(payload, decoded, declared));
}

TEST(Lzari, SurvivesArbitraryPayloads) {
    std::mt19937 rng(3);
    std::vector<unsigned char> in(8192), out(8192);
    for (int round = 0; round < 300; ++round) {
        std::fill(in.begin(), in.end(), 0);
        // The range is 0 to 8192 inclusive, so empty and completely full payloads can both come
        // up.
        const int length = static_cast<int>(rng() % 8193);
        for (int i = 0; i < length; ++i) in[static_cast<std::size_t>(i)] = static_cast<unsigned char>(rng());
        int written = 0, declared = 0;
        // The result is ignored, since random input may or may not decode. What has to hold is
        // that the decoder returns and that its count stays within the output buffer.
        lzariDecodeFrame(out.data(), 8192, in.data(), length, written, declared);
        ASSERT_LE(written, 8192);
    }
}

}  // namespace
