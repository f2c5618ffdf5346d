#include "services/backend/AuthHeaders.h"

#include <crypt.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "services/backend/BackendErrors.h"

namespace backend {

std::string StringUtils::GetRandomStringWithLength(int n) {
    constexpr unsigned LETTER_COUNT = 52;
    // Bytes at or above the largest multiple of 52 are dropped so every letter is equally likely.
    constexpr unsigned LIMIT = 256 - 256 % LETTER_COUNT;
    std::string out;
    if (n <= 0) return out;
    out.reserve(static_cast<std::size_t>(n));
    std::array<unsigned char, 64> buffer{};
    while (out.size() < static_cast<std::size_t>(n)) {
        if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
            throw BackendException(ErrorCodes::InternalServer().Code, std::string("No random bytes"), std::nullopt);
        for (unsigned char b : buffer) {
            if (b >= LIMIT) continue;
            out.push_back(LETTERS[b % LETTER_COUNT]);
            if (out.size() == static_cast<std::size_t>(n)) break;
        }
    }
    return out;
}

std::string OrvelBackendAuthService::CreateHashData(const std::string& timestamp, const std::string& nonce,
                                                    const std::string& signingKey) {
    return signingKey + "_" + timestamp + "_" + nonce;
}

std::string OrvelBackendAuthService::CreateToken(const std::string& hashData) {
    std::array<char, CRYPT_GENSALT_OUTPUT_SIZE> salt{};
    // No random bytes given: the salt is drawn from the operating system's entropy.
    if (crypt_gensalt_rn("$2a$", BCRYPT_COST, nullptr, 0, salt.data(), static_cast<int>(salt.size())) == nullptr)
        throw BackendException(ErrorCodes::InternalServer().Code, std::string("Cannot make a bcrypt salt"),
                               std::nullopt);
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_r(hashData.c_str(), salt.data(), data.get());
    if (hash == nullptr || hash[0] == '*')
        throw BackendException(ErrorCodes::InternalServer().Code, std::string("Cannot make a bcrypt hash"),
                               std::nullopt);
    return hash;
}

bool OrvelBackendAuthService::VerifyToken(const std::string& hashData, const std::string& token) {
    if (token.size() != 60 || token.rfind("$2", 0) != 0) return false;
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_r(hashData.c_str(), token.c_str(), data.get());
    return hash != nullptr && hash[0] != '*' && token == hash;
}

AuthHeaders OrvelBackendAuthService::GetAuthHeaders(const std::string& signingKey) {
    if (signingKey.empty()) {
        engine::Log::Error("Signing refused: no signing key is configured");
        throw SigningKeyException("No signing key");
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    const int64_t ms = (now.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
    AuthHeaders headers;
    headers.timestamp = std::to_string(ms);
    headers.nonce = StringUtils::GetRandomStringWithLength(NONCE_LENGTH);
    const std::string hashData = CreateHashData(headers.timestamp, headers.nonce, signingKey);
    if (hashData.size() > BCRYPT_MAX_INPUT) {
        engine::Log::Error("Signing refused: the signing key is too long for bcrypt");
        throw SigningKeyException("Signing key too long");
    }
    headers.token = CreateToken(hashData);
    return headers;
}

}  // namespace backend
