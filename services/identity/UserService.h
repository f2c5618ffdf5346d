#pragma once
// The player's stable anonymous id, the install date and the new-install flag, kept in the core
// persistence. Announces a new install to analytics and adds "user_id" and "install_date" to the
// global payload.
#include <string>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "platform/engine/DateTime.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/crash/IUserService.h"

class UserService : public AbstractService, public IUserService {
public:
    static constexpr const char* USER_ID_KEY = "user_id_key";
    static constexpr const char* GDPR_IS_ACCEPTED = "is_accepted";
    static constexpr const char* INSTALL_DATE = "install_date";

    UserService(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService);

    void OnInit() override;
    void OnDestroy() override;

    bool IsNewInstall() override { return isNewInstall_; }
    std::string GetUserId() override;
    void SetUserId(std::string id) override;
    engine::DateTime GetInstallTime() override { return installDate_; }

    // The id made from a GUID text: the MD5 digest of its ASCII bytes, read back as a GUID (the
    // first three groups byte-swapped) and written as 36 lower-case characters.
    static std::string UserIdFromGuid(const std::string& guidText);

private:
    void GenerateUserId();

    ICorePersistenceService& corePersistence_;
    IAnalyticsService& analyticsService_;
    bool isNewInstall_ = false;
    std::string userId_;
    engine::DateTime installDate_;
};
