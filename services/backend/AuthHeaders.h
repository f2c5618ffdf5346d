#pragma once
// The three signed headers that prove a caller knows the signing key without sending it.
#include <string>

namespace backend {

struct AuthHeaders {
    std::string token;
    std::string timestamp;
    std::string nonce;
};

struct StringUtils {
    static constexpr const char* LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // `n` letters drawn uniformly from LETTERS by the operating system's CSPRNG.
    static std::string GetRandomStringWithLength(int n);
};

class OrvelBackendAuthService {
public:
    static constexpr int NONCE_LENGTH = 32;
    static constexpr int BCRYPT_COST = 10;
    // bcrypt reads no more than this many bytes of its input.
    static constexpr std::size_t BCRYPT_MAX_INPUT = 72;

    // Signs now: throws SigningKeyException for an empty key or one whose hash data would be cut
    // at bcrypt's input limit, BackendException when the hash cannot be made.
    static AuthHeaders GetAuthHeaders(const std::string& signingKey);
    static std::string CreateHashData(const std::string& timestamp, const std::string& nonce,
                                      const std::string& signingKey);
    // The "$2a$10$" bcrypt text (60 characters) of `hashData` with a fresh salt.
    static std::string CreateToken(const std::string& hashData);
    // True when `token` is a bcrypt hash of `hashData` (what the receiver checks).
    static bool VerifyToken(const std::string& hashData, const std::string& token);
};

}  // namespace backend
