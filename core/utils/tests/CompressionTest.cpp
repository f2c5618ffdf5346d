/*
 * Round-trips data through Compress and Decompress and feeds Decompress altered copies of a good
 * stream, expecting a CompressionException for each. The global operator new is replaced here, so
 * allocations across the test program consult failAllocationsFrom first; FailingAllocations sets
 * that threshold for a scope and its destructor clears it. Further tests measure peak heap use and
 * probe the output bound from both sides.
 */
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/Compression.h"
#include "platform/engine/testing/HeapPeak.h"

namespace {

// While not 0, allocations through operator new of at least this many bytes fail.
std::atomic<std::size_t> failAllocationsFrom{0};

}  // namespace

// Serves every allocation through the operator new the program would use otherwise (the
// sanitizer's or the standard library's, whose operator delete frees it), unless a test makes
// large allocations fail.
void* operator new(std::size_t size) {
    const std::size_t from = failAllocationsFrom.load();
    // Zero has to be ruled out first, since each size is at least 0 and would fail.
    if (from != 0 && size >= from) throw std::bad_alloc();
    using New = void* (*)(std::size_t);
    // The mangled name of operator new for an unsigned long size. RTLD_NEXT looks past this
    // definition, which a plain call would re-enter without end; the static does the lookup once.
    static const New next = reinterpret_cast<New>(dlsym(RTLD_NEXT, "_Znwm"));
    return next(size);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Pseudorandom(std::size_t size) {
    Bytes out(size);
    std::uint32_t x = 12345;
    for (auto& b : out) {
        x = x * 1664525u + 1013904223u;
        // The top byte, because the low bits of such a generator repeat quickly: the lowest just
        // alternates.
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
        Bytes(300000, 0),  // compresses far below its size: the output buffer must grow
        Pseudorandom(200000),  // barely compresses
    };
    for (const auto& input : inputs) {
        const Bytes packed = Compression::Compress(input);
        // Asserted, not expected, so the indexing below never runs on a shorter result; 18 is the
        // header plus trailer, which even empty input gets.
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

    // Drops the four length bytes and the last CRC byte.
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes bodyCut(good.begin(), good.end() - 9);  // the trailer and the last byte of the body gone
    Bytes lyingLength = good;
    // The last four bytes hold the length, which is truly 1004.
    WriteLittleEndian32(lyingLength.data() + lyingLength.size() - 4, 0xFFFFFFFFu);
    Bytes lyingShortLength = good;
    WriteLittleEndian32(lyingShortLength.data() + lyingShortLength.size() - 4, 1);
    Bytes badCrc = good;
    badCrc[badCrc.size() - 8] ^= 0x01;
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes notGzip = FromText("this is plain text, not a gzip stream at all");
    Bytes flipped = good;
    // Index 12 is past the ten header bytes, in the compressed body.
    flipped[12] ^= 0xFF;

    const std::pair<const char*, Bytes> cases[] = {
        {"empty input", {}},         {"17 bytes", Bytes(17, 0x1f)},        {"truncated trailer", truncated},
        {"truncated body", bodyCut}, {"ISIZE claims 4 GiB", lyingLength},  {"ISIZE claims 1 byte", lyingShortLength},
        {"CRC mismatch", badCrc},    {"bytes after the stream", trailing}, {"not gzip", notGzip},
        {"damaged body", flipped},
    };
    for (const auto& [name, data] : cases) EXPECT_THROW(Compression::Decompress(data), CompressionException) << name;
}

// Large allocations fail for the guard's lifetime.
struct FailingAllocations {
    explicit FailingAllocations(std::size_t from) { failAllocationsFrom = from; }
    // Resets to 0, not to the earlier threshold, so guards must not be nested.
    ~FailingAllocations() { failAllocationsFrom = 0; }
};

TEST(CompressionTest, MemoryHeldStaysWithinTheBoundPlusASmallConstant) {
    if (!engine::testing::HeapPeak::Supported()) GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    constexpr std::size_t bound = 4 << 20;
    constexpr std::size_t slack = 128 * 1024;  // zlib's state and window
    const Bytes fits = Compression::Compress(Bytes(bound, 0));
    // Eight times the bound, 32 MiB of zeros, packs into a small stream.
    const Bytes bomb = Compression::Compress(Bytes(8 * bound, 0));
    {
        engine::testing::HeapPeak meter;
        EXPECT_EQ(Compression::Decompress(fits, bound).size(), bound);
        EXPECT_LE(meter.bytes(), bound + slack);
    }
    {
        engine::testing::HeapPeak meter;
        // Thrown in the counting pass, before the output buffer is allocated.
        EXPECT_THROW(Compression::Decompress(bomb, bound), CompressionException);
        EXPECT_LE(meter.bytes(), bound + slack);
    }
}

TEST(CompressionTest, AnAllocationThatFailsIsACompressionException) {
    const Bytes input(1 << 20, 1);
    const Bytes packed = Compression::Compress(input);
    {
        // Both calls ask for at least 1 MiB at once, above this 256 KiB limit: Decompress for its
        // result, Compress for the room deflateBound gives.
        FailingAllocations failing(256 * 1024);
        EXPECT_THROW(Compression::Decompress(packed), CompressionException);
        EXPECT_THROW(Compression::Compress(input), CompressionException);
    }
    EXPECT_EQ(Compression::Decompress(packed), input);
}

TEST(CompressionTest, OutputIsBounded) {
    const Bytes big(1 << 20, 7);
    const Bytes packed = Compression::Compress(big);
    EXPECT_THROW(Compression::Decompress(packed, 64 * 1024), CompressionException);
    // One byte under the size must fail and the exact size must pass, which pins the check as
    // produced > maxSize.
    EXPECT_THROW(Compression::Decompress(packed, big.size() - 1), CompressionException);
    EXPECT_EQ(Compression::Decompress(packed, big.size()), big);  // exactly the bound fits
}

}  // namespace
