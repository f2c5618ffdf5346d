#pragma once
// The byte forms a snapshot is made of: gzip streams, standard base64 text (with its "=" fill) and
// 24-bit RGB pictures as PNG files. zlib does the compression.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapshot_codec {

using Bytes = std::vector<std::uint8_t>;

Bytes Gzip(const Bytes& data);
Bytes Gzip(std::string_view text);
// The data of one gzip stream; none when the bytes are not one.
std::optional<Bytes> Gunzip(const Bytes& data);

std::string Base64Encode(const Bytes& data);
// None for a text that is not standard base64 with its fill.
std::optional<Bytes> Base64Decode(std::string_view text);

// An RGB picture, rows top first, as a PNG file (8 bits a channel, no interlace).
Bytes EncodePng(int width, int height, const Bytes& rgb);

}  // namespace snapshot_codec
