#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/Compression.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Pseudorandom(std::size_t size) {
    Bytes out(size);
    std::uint32_t x = 12345;
    for (auto& b : out) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

void WriteLittleEndian32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(CompressionTest, RoundTrip) {
    const Bytes inputs[] = {
        {},
        FromText("x"),
        FromText("{\"gold\":100,\"diamond\":5}"),
        Bytes(300000, 0),         // compresses far below its size: the output buffer must grow
        Pseudorandom(200000),     // barely compresses
    };
    for (const auto& input : inputs) {
        const Bytes packed = Compression::Compress(input);
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);  // gzip magic
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(Compression::Decompress(packed), input) << input.size() << " bytes";
    }
}

TEST(CompressionTest, CompressesAtTheBestLevel) {
    const Bytes packed = Compression::Compress(FromText(std::string(4096, 'a')));
    EXPECT_EQ(packed[8], 2);  // XFL: the slowest, best compression was used
    EXPECT_LT(packed.size(), 64u);
}

TEST(CompressionTest, RefusesDamagedStreams) {
    const Bytes good = Compression::Compress(FromText(std::string(1000, 'q') + "tail"));

    Bytes truncated(good.begin(), good.end() - 5);
    Bytes bodyCut(good.begin(), good.end() - 9);  // the trailer and the last byte of the body gone
    Bytes lyingLength = good;
    WriteLittleEndian32(lyingLength.data() + lyingLength.size() - 4, 0xFFFFFFFFu);
    Bytes lyingShortLength = good;
    WriteLittleEndian32(lyingShortLength.data() + lyingShortLength.size() - 4, 1);
    Bytes badCrc = good;
    badCrc[badCrc.size() - 8] ^= 0x01;
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes notGzip = FromText("this is plain text, not a gzip stream at all");
    Bytes flipped = good;
    flipped[12] ^= 0xFF;

    const std::pair<const char*, Bytes> cases[] = {
        {"empty input", {}},
        {"17 bytes", Bytes(17, 0x1f)},
        {"truncated trailer", truncated},
        {"truncated body", bodyCut},
        {"ISIZE claims 4 GiB", lyingLength},
        {"ISIZE claims 1 byte", lyingShortLength},
        {"CRC mismatch", badCrc},
        {"bytes after the stream", trailing},
        {"not gzip", notGzip},
        {"damaged body", flipped},
    };
    for (const auto& [name, data] : cases) EXPECT_THROW(Compression::Decompress(data), CompressionException) << name;
}

TEST(CompressionTest, OutputIsBounded) {
    const Bytes big(1 << 20, 7);
    const Bytes packed = Compression::Compress(big);
    EXPECT_THROW(Compression::Decompress(packed, 64 * 1024), CompressionException);
    EXPECT_THROW(Compression::Decompress(packed, big.size() - 1), CompressionException);
    EXPECT_EQ(Compression::Decompress(packed, big.size()), big);  // exactly the bound fits
}

}  // namespace
