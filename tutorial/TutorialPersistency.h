#pragma once
// The tutorial's access to its saved record, stored under "tutorial" in the application's
// persistence store. The record's fields come with the tutorial's flows; for now it tells whether
// one was saved.
#include <string>

class IPersistenceService;

class TutorialPersistency {
public:
    static constexpr const char* KEY = "tutorial";

    TutorialPersistency() = default;

    // True when `persistence` holds a "tutorial" record.
    bool HasSavedData(IPersistenceService& persistence) const;
};
