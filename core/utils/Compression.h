#pragma once
// gzip streams of byte arrays, written at the best compression level.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/utils/UtilsErrors.h"

class Compression {
public:
    // The largest output Decompress produces unless told otherwise.
    static constexpr std::size_t MAX_DECOMPRESSED_SIZE = std::size_t{256} * 1024 * 1024;

    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

    // Inflates one gzip stream. The trailer is not trusted for sizing: a first pass checks the
    // stream and counts its output (stopping as soon as it passes `maxSize`) without keeping it,
    // a second fills a buffer of exactly that size, so at most the output plus a few tens of KiB
    // is held at once; the trailer's CRC and length are checked afterwards. Throws
    // CompressionException for input shorter than a gzip stream can be, a damaged or truncated
    // stream, bytes after its end, output larger than `maxSize`, or an allocation that fails.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data,
                                                std::size_t maxSize = MAX_DECOMPRESSED_SIZE);
};
