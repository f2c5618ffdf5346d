/*
 * Builds a list of rows from templates and reuses removed rows instead of destroying them. A row
 * passes from Take, which finds or instantiates it and records it in listElements, through
 * onCreate, which fills it, to Showed; RemoveElement later moves it from that record to the spares
 * in objectPool. The template index ties the three vectors together: it picks the template, the
 * spares and the number stored beside a row. Templates must therefore keep their positions once
 * rows exist.
 */
#include "devtools/console/UIListController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Log.h"

// A count of zero or less just clears the list. The lambda may hold onCreate by reference because
// AddElement calls it before returning.
void UIListController::CreateList(int count, const std::function<void(int, engine::SceneObject*)>& onCreate,
                                  const std::function<void(engine::SceneObject*)>& onElementPooled, int templateIndex) {
    ClearList(onElementPooled);
    for (int i = 0; i < count; ++i)
        AddElement(
            [&onCreate, i](engine::SceneObject* row) {
                if (onCreate) onCreate(i, row);
            },
            templateIndex);
}

engine::SceneObject* UIListController::AddElement(const std::function<void(engine::SceneObject*)>& onCreate,
                                                  int templateIndex, bool addToFront) {
    engine::SceneObject* row = Take(templateIndex, addToFront);
    if (!row) return nullptr;
    // The row is already recorded and active here. Filling it before Showed() lets its components
    // find their data in place when they hear of being shown.
    if (onCreate) onCreate(row);
    Showed(*row);
    return row;
}

engine::SceneObject* UIListController::Take(int templateIndex, bool addToFront) {
    if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= templates.size() ||
        !templates[static_cast<std::size_t>(templateIndex)]) {
        engine::Log::Error(fmt::format("UIListController \"{}\" has no row template {}", name(), templateIndex));
        return nullptr;
    }
    // The templates vector is public and can grow after registration, so the pool catches up here.
    // The reference to the spares is taken afterwards, since a resize could move the inner
    // vectors.
    if (objectPool.size() < templates.size()) objectPool.resize(templates.size());
    std::vector<Row>& spares = objectPool[static_cast<std::size_t>(templateIndex)];
    engine::SceneObject* row = nullptr;
    while (!row && !spares.empty()) {
        row = spares.back().get();  // a spare destroyed meanwhile is skipped
        spares.pop_back();
    }
    if (!row) {
        // Scale and position are set just for a new instance; a reused spare keeps the transform
        // it was pooled with.
        row = templates[static_cast<std::size_t>(templateIndex)]->Instantiate(&sceneObject());
        row->transform().localScale({1.0f, 1.0f, 1.0f});
        row->transform().localPosition({0.0f, 0.0f, 0.0f});
    }
    listElements.emplace_back(row, templateIndex);
    // A spare stays a child of this object at its old place, so a reused row has to be moved too.
    // The flag affects sibling order alone; the record above is appended either way.
    if (addToFront)
        row->SetAsFirstSibling();
    else
        row->SetAsLastSibling();
    row->SetActive(true);
    return row;
}

void UIListController::Showed(engine::SceneObject& row) {
    for (IUIListElement* element : row.GetBehavioursInChildren<IUIListElement>(true)) element->Showed();
}

void UIListController::ClearList(const std::function<void(engine::SceneObject*)>& onElementPooled) {
    while (!listElements.empty()) {
        // The pair is copied because RemoveElement erases the record it came from. For a row
        // destroyed from outside, the callback receives null.
        const auto [row, index] = listElements.back();
        if (onElementPooled) onElementPooled(row.get());
        if (row)
            RemoveElement(row.get(), index);
        else
            listElements.pop_back();  // destroyed from outside: nothing to pool
    }
}

// The spare is filed under the index passed in, so it must be the index of the template the row
// was made from; the overload without an index looks it up.
void UIListController::RemoveElement(engine::SceneObject* instance, int index) {
    if (!instance) return;
    if (index < 0) {
        engine::Log::Warning(fmt::format("The object \"{}\" cannot be pooled", instance->name()));
        return;
    }
    const auto found = std::find_if(listElements.rbegin(), listElements.rend(),
                                    [instance](const auto& entry) { return entry.first.get() == instance; });
    if (found == listElements.rend()) {
        engine::Log::Error(fmt::format("The list element \"{}\" has no record", instance->name()));
        return;
    }
    // Turns the reverse iterator into a forward one for erase: with three records and a match on
    // the last, next(found).base() points at position 2.
    listElements.erase(std::next(found).base());
    if (objectPool.size() <= static_cast<std::size_t>(index)) objectPool.resize(static_cast<std::size_t>(index) + 1);
    objectPool[static_cast<std::size_t>(index)].emplace_back(instance);
    instance->SetActive(false);
    for (IUIListElement* element : instance->GetBehavioursInChildren<IUIListElement>(true)) element->Pooled();
}

void UIListController::RemoveElement(engine::SceneObject* instance) {
    if (!instance) return;
    const auto found = std::find_if(listElements.begin(), listElements.end(),
                                    [instance](const auto& entry) { return entry.first.get() == instance; });
    if (found == listElements.end()) {
        engine::Log::Warning(fmt::format("The list element \"{}\" is not in the list", instance->name()));
        return;
    }
    RemoveElement(instance, found->second);
}

engine::SceneObject* UIListController::Item(int i) const {
    if (i < 0 || i >= Length()) throw std::out_of_range(fmt::format("UIListController: no row {}", i));
    return listElements[static_cast<std::size_t>(i)].first.get();
}

void RegisterUIListControllerBehaviour() {
    engine::BehaviourRegistry::Register<UIListController>(
        "UIListController", [](UIListController& list, const engine::TemplateFields& fields) {
            if (!fields.Has("templates")) return;
            for (const auto& path : fields.json().at("templates")) {
                if (!path.is_string())
                    throw engine::TemplateException("UIListController: a template path is not a text");
                auto loaded = engine::Template::Load(path.get<std::string>());
                if (!loaded) engine::Log::Error("UIListController: no template \"" + path.get<std::string>() + "\"");
                // A template that failed to load is stored as null, so later paths keep their
                // indexes; Take refuses the null entry.
                list.templates.push_back(std::move(loaded));
            }
            list.objectPool.resize(list.templates.size());
        });
}
