// Base64 against the standard's own vectors, and refusals of malformed text and streams.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/snapshot/SnapshotCodec.h"

namespace {

using snapshot_codec::Bytes;

Bytes Of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SnapshotCodecTest, Base64MatchesTheStandardsVectorsBothWays) {
    // Lengths 0 to 6 cover no padding, one "=" and two. The last vector, bytes ff fe 3f, splits
    // into the six-bit values 63, 63, 56 and 63, which brings in "/".
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe?", "//4/"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(snapshot_codec::Base64Encode(Of(plain)), encoded);
        EXPECT_EQ(snapshot_codec::Base64Decode(encoded), Of(plain)) << encoded;
    }
    // In turn: padding one short, three pads, data after a pad, a character outside the alphabet,
    // a pad in front.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"})
        EXPECT_FALSE(snapshot_codec::Base64Decode(bad)) << bad;
}

TEST(SnapshotCodecTest, GunzipRefusesWhatIsNotOneWholeStream) {
    const Bytes packed = snapshot_codec::Gzip(std::string("snapshot"));
    EXPECT_EQ(snapshot_codec::Gunzip(packed), Of("snapshot"));
    // Gzip ends with a four-byte checksum and a four-byte length, so this cut leaves the
    // compressed data whole and drops just the length.
    EXPECT_FALSE(snapshot_codec::Gunzip(Bytes(packed.begin(), packed.end() - 4))) << "cut short";
    Bytes trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(snapshot_codec::Gunzip(trailing)) << "bytes after the stream";
    EXPECT_FALSE(snapshot_codec::Gunzip(Of("not gzip at all")));
}

}  // namespace
