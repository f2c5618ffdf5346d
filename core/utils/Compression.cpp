#include "core/utils/Compression.h"

#include <algorithm>
#include <climits>
#include <string>

#include <fmt/format.h>
#include <zlib.h>

namespace {

// windowBits for zlib's gzip wrapper (15-bit window, plus 16 for the gzip header and trailer).
constexpr int GZIP_WINDOW_BITS = 15 + 16;
// A gzip member has a 10-byte header and an 8-byte trailer (CRC-32 and ISIZE).
constexpr std::size_t MIN_GZIP_SIZE = 18;
// zlib counts in uInt; feed it at most this much per call.
constexpr std::size_t MAX_CHUNK = 1u << 30;

std::string ZlibMessage(const z_stream& stream, int code) {
    return stream.msg ? std::string(stream.msg) : fmt::format("zlib error {}", code);
}

std::uint32_t ReadLittleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Ends the stream on every way out.
struct DeflateGuard {
    z_stream* stream;
    ~DeflateGuard() { deflateEnd(stream); }
};
struct InflateGuard {
    z_stream* stream;
    ~InflateGuard() { inflateEnd(stream); }
};

}  // namespace

std::vector<std::uint8_t> Compression::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    int code = deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) throw CompressionException("Could not start gzip compression: " + ZlibMessage(stream, code));
    DeflateGuard guard{&stream};

    std::vector<std::uint8_t> out;
    std::size_t consumed = 0;
    do {
        const std::size_t chunk = std::min(data.size() - consumed, MAX_CHUNK);
        // zlib does not write through next_in; its API is just not const-correct.
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(chunk);
        const bool last = consumed + chunk == data.size();
        do {
            const std::size_t before = out.size();
            const std::size_t room = std::max<std::size_t>(deflateBound(&stream, stream.avail_in), 64);
            out.resize(before + room);
            stream.next_out = out.data() + before;
            stream.avail_out = static_cast<uInt>(room);
            code = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (code == Z_STREAM_ERROR) throw CompressionException("gzip compression failed: " + ZlibMessage(stream, code));
            out.resize(before + (room - stream.avail_out));
        } while (stream.avail_out == 0 || (last && code != Z_STREAM_END));
        consumed += chunk - stream.avail_in;
    } while (code != Z_STREAM_END);
    return out;
}

std::vector<std::uint8_t> Compression::Decompress(std::span<const std::uint8_t> data, std::size_t maxSize) {
    if (data.size() < MIN_GZIP_SIZE)
        throw CompressionException(
            fmt::format("Not a gzip stream: {} bytes is shorter than the {} bytes of header and trailer", data.size(),
                        MIN_GZIP_SIZE));

    z_stream stream{};
    int code = inflateInit2(&stream, GZIP_WINDOW_BITS);
    if (code != Z_OK) throw CompressionException("Could not start gzip decompression: " + ZlibMessage(stream, code));
    InflateGuard guard{&stream};

    // One byte of room past the bound tells a stream that fits exactly from one that is larger.
    const std::size_t limit = maxSize == SIZE_MAX ? maxSize : maxSize + 1;
    std::vector<std::uint8_t> out;
    std::size_t consumed = 0;
    std::size_t produced = 0;
    while (code != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() >= limit)
                throw CompressionException(fmt::format("gzip stream inflates past the bound of {} bytes", maxSize));
            const std::size_t grown = std::max<std::size_t>(out.size() * 2, 64 * 1024);
            out.resize(std::min(grown, limit));
        }
        const std::size_t inChunk = std::min(data.size() - consumed, MAX_CHUNK);
        const std::size_t outChunk = std::min(out.size() - produced, MAX_CHUNK);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(outChunk);
        code = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - stream.avail_in;
        produced += outChunk - stream.avail_out;
        if (code == Z_STREAM_END) break;
        if (code == Z_BUF_ERROR && consumed == data.size() && stream.avail_out != 0)
            throw CompressionException("gzip stream is truncated");
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw CompressionException("gzip stream is damaged: " + ZlibMessage(stream, code));
        if (code == Z_OK && consumed == data.size() && stream.avail_out != 0)
            throw CompressionException("gzip stream is truncated");
    }
    if (produced > maxSize)
        throw CompressionException(fmt::format("gzip stream inflates past the bound of {} bytes", maxSize));
    if (consumed != data.size())
        throw CompressionException(fmt::format("{} bytes follow the end of the gzip stream", data.size() - consumed));
    out.resize(produced);

    // zlib checks the trailer too; check it here against what was actually produced, so that a
    // trailer that lies about the content never passes.
    const std::uint8_t* trailer = data.data() + data.size() - 8;
    const std::uint32_t expectedCrc = ReadLittleEndian32(trailer);
    const std::uint32_t expectedSize = ReadLittleEndian32(trailer + 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t offset = 0; offset < out.size(); offset += MAX_CHUNK) {
        const std::size_t chunk = std::min(out.size() - offset, MAX_CHUNK);
        crc = crc32(crc, out.data() + offset, static_cast<uInt>(chunk));
    }
    if (static_cast<std::uint32_t>(crc) != expectedCrc) throw CompressionException("gzip stream fails its CRC check");
    if (static_cast<std::uint32_t>(out.size()) != expectedSize)
        throw CompressionException("gzip stream's length trailer does not match its content");
    return out;
}
