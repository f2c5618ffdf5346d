/*
 * Fills a ListController's row templates from the "templates" array of its JSON fields, stopping
 * with an exception at the first bad entry.
 */
#include "core/list/ListBehaviours.h"

#include <string>

#include "core/list/ListController.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/Template.h"

void RegisterListBehaviours() {
    using engine::TemplateFields;
    engine::BehaviourRegistry::Register<ListController>(
        "ListController", [](ListController& list, const TemplateFields& f) {
            // Without the key the list keeps no templates, and AddElement then throws
            // std::out_of_range.
            if (!f.Has("templates")) return;
            const auto& paths = f.json().at("templates");
            if (!paths.is_array()) throw engine::TemplateException("\"templates\" is not a list of paths");
            for (const auto& path : paths) {
                if (!path.is_string())
                    throw engine::TemplateException("\"templates\" holds a value that is not a path");
                auto row = engine::Template::Load(path.get<std::string>());
                if (!row)
                    throw engine::TemplateException("row template \"" + path.get<std::string>() + "\" does not load");
                // Appending keeps the array order, so the second path becomes the row for
                // AddElementWithIndex(1).
                list.templates.push_back(std::move(row));
            }
        });
}
