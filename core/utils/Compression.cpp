#include "core/utils/Compression.h"

#include <algorithm>
#include <climits>
#include <new>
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

// Room for output that is only counted.
constexpr std::size_t SCRATCH_SIZE = 32 * 1024;

// Inflates the one gzip stream of `data`: its output fills `target` and, past the end of it, is
// only counted. Returns the size of the whole output. Throws CompressionException for a damaged or
// truncated stream, bytes after its end, or output larger than `maxSize` (as soon as it is).
std::size_t Inflate(std::span<const std::uint8_t> data, std::span<std::uint8_t> target, std::size_t maxSize) {
    z_stream stream{};
    int code = inflateInit2(&stream, GZIP_WINDOW_BITS);
    if (code != Z_OK) throw CompressionException("Could not start gzip decompression: " + ZlibMessage(stream, code));
    InflateGuard guard{&stream};

    std::uint8_t scratch[SCRATCH_SIZE];
    std::size_t consumed = 0;
    std::size_t produced = 0;
    while (true) {
        const bool intoTarget = produced < target.size();
        std::uint8_t* window = intoTarget ? target.data() + produced : scratch;
        const std::size_t outChunk = intoTarget ? std::min(target.size() - produced, MAX_CHUNK) : SCRATCH_SIZE;
        const std::size_t inChunk = std::min(data.size() - consumed, MAX_CHUNK);
        stream.next_in = const_cast<Bytef*>(data.data() + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = window;
        stream.avail_out = static_cast<uInt>(outChunk);
        code = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - stream.avail_in;
        produced += outChunk - stream.avail_out;
        if (produced > maxSize)
            throw CompressionException(fmt::format("gzip stream inflates past the bound of {} bytes", maxSize));
        if (code == Z_STREAM_END) break;
        if (code == Z_MEM_ERROR) throw std::bad_alloc();
        if (code == Z_BUF_ERROR && consumed == data.size() && stream.avail_out != 0)
            throw CompressionException("gzip stream is truncated");
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw CompressionException("gzip stream is damaged: " + ZlibMessage(stream, code));
        if (code == Z_OK && consumed == data.size() && stream.avail_out != 0)
            throw CompressionException("gzip stream is truncated");
    }
    if (consumed != data.size())
        throw CompressionException(fmt::format("{} bytes follow the end of the gzip stream", data.size() - consumed));
    return produced;
}

}  // namespace

std::vector<std::uint8_t> Compression::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    int code = deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) throw CompressionException("Could not start gzip compression: " + ZlibMessage(stream, code));
    DeflateGuard guard{&stream};

    std::vector<std::uint8_t> out;
    std::size_t consumed = 0;
    try {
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
                if (code == Z_STREAM_ERROR)
                    throw CompressionException("gzip compression failed: " + ZlibMessage(stream, code));
                out.resize(before + (room - stream.avail_out));
            } while (stream.avail_out == 0 || (last && code != Z_STREAM_END));
            consumed += chunk - stream.avail_in;
        } while (code != Z_STREAM_END);
    } catch (const std::bad_alloc&) {
        throw CompressionException("Not enough memory to compress the data");
    }
    return out;
}

std::vector<std::uint8_t> Compression::Decompress(std::span<const std::uint8_t> data, std::size_t maxSize) {
    if (data.size() < MIN_GZIP_SIZE)
        throw CompressionException(
            fmt::format("Not a gzip stream: {} bytes is shorter than the {} bytes of header and trailer", data.size(),
                        MIN_GZIP_SIZE));

    std::vector<std::uint8_t> out;
    try {
        // The first pass checks the stream and measures it without keeping its output; the second
        // inflates it into a buffer of exactly its size.
        const std::size_t size = Inflate(data, {}, maxSize);
        out.resize(size);
        if (Inflate(data, out, maxSize) != size) throw CompressionException("gzip stream inflated differently twice");
    } catch (const std::bad_alloc&) {
        throw CompressionException("Not enough memory to inflate the gzip stream");
    }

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
