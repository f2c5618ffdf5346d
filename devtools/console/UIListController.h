#pragma once
// A pooled list of rows made from a few row templates, laid out by the object it sits on. Rows are
// children of the controller's object; a removed row goes back, inactive, to the spares of its
// template. Components of a row may hear when it is shown and when it is pooled (IUIListElement).
// Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

class IUIListElement {
public:
    virtual ~IUIListElement() = default;
    virtual void Showed() = 0;
    virtual void Pooled() = 0;
};

class UIListController : public engine::Behaviour {
public:
    using Row = engine::ObjectRef<engine::SceneObject>;

    std::vector<std::shared_ptr<const engine::Template>> templates;
    // One list of spare instances per template index.
    std::vector<std::vector<Row>> objectPool;
    // The rows in list order, each with its template index.
    std::vector<std::pair<Row, int>> listElements;

    // Clears the list (handing each removed row to `onElementPooled`), then adds `count` rows of
    // the template, calling `onCreate` with i and the row's T component.
    template <class T>
    void CreateList(int count, const std::function<void(int, T*)>& onCreate,
                    const std::function<void(engine::SceneObject*)>& onElementPooled = {}, int templateIndex = 0) {
        ClearList(onElementPooled);
        for (int i = 0; i < count; ++i)
            AddElement<T>(
                [&onCreate, i](T* component) {
                    if (onCreate) onCreate(i, component);
                },
                templateIndex);
    }
    void CreateList(int count, const std::function<void(int, engine::SceneObject*)>& onCreate,
                    const std::function<void(engine::SceneObject*)>& onElementPooled = {}, int templateIndex = 0);

    // Takes a spare row of the template (or makes one), records it, moves it first or last among
    // its siblings, activates it, calls `onCreate` with its T component, then Showed() on every
    // IUIListElement in it. Null when the template index names no template (logged).
    template <class T>
    engine::SceneObject* AddElement(const std::function<void(T*)>& onCreate, int templateIndex = 0,
                                    bool addToFront = false) {
        engine::SceneObject* row = Take(templateIndex, addToFront);
        if (!row) return nullptr;
        if (onCreate) onCreate(row->GetBehaviour<T>());
        Showed(*row);
        return row;
    }
    engine::SceneObject* AddElement(const std::function<void(engine::SceneObject*)>& onCreate, int templateIndex = 0,
                                    bool addToFront = false);

    // Removes the rows from the last to the first, handing each to `onElementPooled` first.
    void ClearList(const std::function<void(engine::SceneObject*)>& onElementPooled = {});
    // A negative index cannot be pooled (a warning names the row); otherwise the row goes back to
    // the spares of that template, inactive, leaves the record and hears Pooled().
    void RemoveElement(engine::SceneObject* instance, int index);
    // Finds the row's template index first; a row that is not in the list is a warning.
    void RemoveElement(engine::SceneObject* instance);

    // Row i in list order; std::out_of_range outside [0, Length).
    engine::SceneObject* Item(int i) const;
    int Length() const { return static_cast<int>(listElements.size()); }

private:
    engine::SceneObject* Take(int templateIndex, bool addToFront);
    static void Showed(engine::SceneObject& row);
};

// Registers "UIListController" with the template behaviour registry: "templates" is a list of
// template paths.
void RegisterUIListControllerBehaviour();
