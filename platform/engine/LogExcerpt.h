#pragma once
// Outside texts (network answers, stored records) in log lines: whole when short, otherwise their
// beginning and their size, so that a large answer never becomes a line of megabytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t LOG_EXCERPT_BYTES = 4096;

// `text` whole when it has at most `limit` bytes; otherwise its first bytes (cut at a character
// boundary), then "... (" its size " bytes)".
std::string LogExcerpt(std::string_view text, std::size_t limit = LOG_EXCERPT_BYTES);

}  // namespace engine
