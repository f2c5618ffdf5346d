#include "tutorial/TutorialPersistency.h"

#include "core/persistence/IPersistenceService.h"

bool TutorialPersistency::HasSavedData(IPersistenceService& persistence) const { return persistence.Has(KEY); }
