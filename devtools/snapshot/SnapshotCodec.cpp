/*
 * Turns bytes into gzip and base64 text and back, and RGB pixels into a PNG file, keeping no state
 * between calls. Both Gzip overloads and EncodePng go through Deflate, and the window bits they
 * pass choose the wrapper around the compressed stream. EncodePng lays out the raw rows,
 * compresses them, and frames header, pixels and end mark through Chunk in that order. The
 * decoders answer malformed input with none, while a failed compression or a wrong picture size
 * throws.
 */
#include "devtools/snapshot/SnapshotCodec.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace snapshot_codec {

namespace {

constexpr int GZIP_WINDOW = 15 + 16;  // a gzip header and trailer around the deflate stream
constexpr const char* BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Compresses in one call: the buffer is sized for the worst case up front, so a single Z_FINISH
// must reach the end of the stream, and anything else counts as failure.
Bytes Deflate(const std::uint8_t* data, std::size_t size, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start compressing");
    // deflateBound depends on the settings given to deflateInit2, so it has to come after it.
    Bytes out(deflateBound(&stream, static_cast<uLong>(size)) + 32);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked after deflateEnd, so the throw does not leave zlib's state allocated.
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    return out;
}

// Appends one PNG chunk: body length, four letters of kind, body, checksum. An empty body still
// takes 4 + 4 + 0 + 4 = 12 bytes.
void Chunk(Bytes& png, const char* kind, const Bytes& body) {
    const auto put32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(body.size()));
    // Taken after the length is written, because the checksum covers the kind and the body but not
    // the length.
    const std::size_t start = png.size();
    png.insert(png.end(), kind, kind + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

}  // namespace

Bytes Gzip(const Bytes& data) { return Deflate(data.data(), data.size(), GZIP_WINDOW); }

Bytes Gzip(std::string_view text) {
    return Deflate(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), GZIP_WINDOW);
}

// Inflates in pieces of up to 16384 bytes, since the unpacked size is not known beforehand. Empty
// or cut-off input makes inflate stop without Z_STREAM_END and gives none.
std::optional<Bytes> Gunzip(const Bytes& data) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    std::array<std::uint8_t, 16384> buffer{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // What zlib left unused in the buffer is subtracted: 16000 free of 16384 means 384 new
        // bytes.
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    // Bytes after the end of the stream also make the input invalid.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

std::string Base64Encode(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Three bytes form one 24-bit number, read out as four 6-bit indexes; absent bytes count
        // as zero. The single byte 0x4D gives 0x4D0000, indexes 19 and 16, and so "TQ==".
        const std::uint32_t n = (static_cast<std::uint32_t>(data[i]) << 16) |
                                (i + 1 < data.size() ? static_cast<std::uint32_t>(data[i + 1]) << 8 : 0u) |
                                (i + 2 < data.size() ? static_cast<std::uint32_t>(data[i + 2]) : 0u);
        out += BASE64[(n >> 18) & 63u];
        out += BASE64[(n >> 12) & 63u];
        out += i + 1 < data.size() ? BASE64[(n >> 6) & 63u] : '=';
        out += i + 2 < data.size() ? BASE64[n & 63u] : '=';
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // "=" has no value here, so fill anywhere but at the very end is refused like any foreign
    // character.
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Only the last quartet may end in one or two "=".
        int fill = 0;
        if (i + 4 == text.size()) {
            if (text[i + 3] == '=') ++fill;
            if (fill == 1 && text[i + 2] == '=') ++fill;
        }
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            int v = 0;
            // Fill places add six zero bits, which keeps n at 24 bits so the shifts below fit
            // every quartet. "TQ==" has fill 2 and yields just the top byte, 0x4D.
            if (j < 4u - static_cast<std::size_t>(fill)) {
                v = value(text[i + j]);
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (fill < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (fill < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

Bytes EncodePng(int width, int height, const Bytes& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u)
        throw std::invalid_argument("EncodePng: the pixels do not match the size");
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter method, no interlace
    Chunk(png, "IHDR", header);
    const std::size_t stride = static_cast<std::size_t>(width) * 3u;
    // PNG wants a filter byte before each row, so a picture of 2 × 1 pixels takes 7 raw bytes.
    Bytes raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter on the row
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    // Plain 15 gives the zlib wrapper that PNG requires for pixel data; GZIP_WINDOW here would
    // make the file unreadable.
    Chunk(png, "IDAT", Deflate(raw.data(), raw.size(), 15));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace snapshot_codec
