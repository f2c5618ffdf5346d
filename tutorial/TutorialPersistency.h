#pragma once
// The tutorial's access to its saved record "tutorial", through the game's save service: each save
// flushes every record; a missing or unreadable record loads as empty progress.
#include "tutorial/TutorialData.h"

class ITutorialPersistency {
public:
    virtual ~ITutorialPersistency() = default;
    virtual void Save(TutorialData data) = 0;
    virtual TutorialData Load() = 0;
};

class TutorialPersistency : public ITutorialPersistency {
public:
    static constexpr const char* KEY = "tutorial";

    // The saved record, the base record's stamp last.
    struct Data : GameSaveData {
        TutorialData data;
    };

    void Save(TutorialData data) override;
    TutorialData Load() override;
};

void ReadJson(const nlohmann::ordered_json& object, TutorialPersistency::Data& record);
void WriteJson(nlohmann::ordered_json& object, const TutorialPersistency::Data& record);
