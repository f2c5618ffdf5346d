/*
 * Settles the player's identity at start-up from the core persistence, creating and storing what
 * is not there yet. OnInit and GetUserId share the cached id and fall back to GenerateUserId, so
 * the id can be asked for before initialisation.
 */
#include "services/identity/UserService.h"

#include <openssl/evp.h>

#include <array>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/utils/Guid.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

UserService::UserService(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService)
    : corePersistence_(corePersistence), analyticsService_(analyticsService) {}

void UserService::OnInit() {
    Dbg::Log<UserService>("Initialization of User Service");
    // The new-install flag follows the stored consent, not the install date or the id.
    const bool accepted = corePersistence_.Get<bool>(GDPR_IS_ACCEPTED, false);
    isNewInstall_ = !accepted;
    if (!accepted) analyticsService_.TrackCustomEvent("install", nullptr);

    // Written once and read back on later starts, so the date stays that of the first one.
    if (!corePersistence_.Has(INSTALL_DATE)) corePersistence_.Set(INSTALL_DATE, engine::Clock::Now());
    installDate_ = corePersistence_.Get<engine::DateTime>(INSTALL_DATE, engine::Clock::Now());

    userId_ = corePersistence_.Get<std::string>(USER_ID_KEY, "");
    if (userId_.empty()) GenerateUserId();

    // Both callbacks capture this, so the service must outlive their use. The id is looked up at
    // each call and follows a later SetUserId.
    analyticsService_.AddToPayload("user_id", [this] { return AnalyticsValue(GetUserId()); });
    analyticsService_.AddToPayload("install_date", [this] { return AnalyticsValue(installDate_); });

    Dbg::Log<UserService>(fmt::format("User id => {}  install date => {}  is new install => {}", userId_,
                                      installDate_.ToString(), isNewInstall_ ? "True" : "False"));
    Status = ServiceStatus::INITIALIZED;
}

void UserService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string UserService::GetUserId() {
    // The cached id comes first, then the stored one, then a new one. After SetUserId("") the
    // first two are empty, so the next call generates and stores a fresh id.
    if (!userId_.empty()) return userId_;
    if (corePersistence_.Has(USER_ID_KEY)) userId_ = corePersistence_.Get<std::string>(USER_ID_KEY, "");
    if (userId_.empty()) GenerateUserId();
    return userId_;
}

void UserService::SetUserId(std::string id) {
    userId_ = std::move(id);
    corePersistence_.Set(USER_ID_KEY, userId_);
}

std::string UserService::UserIdFromGuid(const std::string& guidText) {
    std::array<unsigned char, 16> d{};
    unsigned int length = 0;
    if (EVP_Digest(guidText.data(), guidText.size(), d.data(), &length, EVP_md5(), nullptr) != 1 || length != 16) {
        // The digest cannot fail for an in-memory buffer; keep a defined outcome all the same.
        engine::Log::Error("MD5 digest failed for the user id");
        d.fill(0);
    }
    // The index order does the byte swap: digest bytes 57 16 e8 44 print as 44e81657, and 8c de as
    // de8c. Bytes 8 to 15 keep their order.
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-"
        "{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
        d[3], d[2], d[1], d[0], d[5], d[4], d[7], d[6], d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
}

void UserService::GenerateUserId() {
    // The GUID is not stored; only the id derived from it is.
    const std::string guid = Guid::NewV4();
    userId_ = UserIdFromGuid(guid);
    Dbg::Log<UserService>(fmt::format("{} {}", guid, userId_));
    Dbg::Log<UserService>("Generated user id => " + userId_);
    corePersistence_.Set(USER_ID_KEY, userId_);
}
