#pragma once
// A list of rows under a UI object, laid out by that object. Rows are copies of one of a few row
// templates, pooled per template under the controller's own object; each row in use has a handle,
// through which callers attach set-up and tear-down actions. Rows learn that they were shown or
// removed through IListElement. Main thread only.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

class ListController : public engine::Behaviour {
public:
    using Template = std::shared_ptr<const engine::Template>;

    // The notifications of components on rows (and their active descendants).
    class IListElement {
    public:
        virtual ~IListElement() = default;
        // The row has just been shown.
        virtual void Created() = 0;
        // The row is being removed.
        virtual void Destroyed() = 0;
    };

    // One row in use. Every operation but Initialize returns the handle, so that calls chain.
    class ListElementHandle {
    public:
        // The row's object, or null once it is destroyed (or the handle is pooled).
        engine::SceneObject* SceneObject() const { return go.get(); }
        const Template& Resource() const { return resource; }

        // Stores the row and its template; moves the row to the end of its parent's children,
        // activates it and calls Created() on its IListElement components, depth first.
        void Initialize(engine::SceneObject* row, Template rowTemplate);
        // Calls `action` with the row's object at once, when present.
        ListElementHandle& OnCreate(const std::function<void(engine::SceneObject*)>& action);
        // Calls `action` with the row's first component of type T (null when it has none) at
        // once, when present.
        template <class T>
        ListElementHandle& OnCreate(const std::function<void(T*)>& action) {
            if (action) action(go ? go->GetBehaviour<T>() : nullptr);
            return *this;
        }
        // Stores the tear-down action run when the row is removed, replacing an earlier one.
        ListElementHandle& OnDestroy(std::function<void(engine::SceneObject*)> action);
        // Moves the row to the front (first child) of its parent.
        ListElementHandle& ToFront();
        // Calls Destroyed() on the row's IListElement components, then the tear-down action.
        ListElementHandle& Destroy();
        // Clears the row, the template and the tear-down action.
        ListElementHandle& Reset();

    private:
        engine::ObjectRef<engine::SceneObject> go;
        Template resource;
        std::function<void(engine::SceneObject*)> onDestroyAction;
    };

    // The row templates; template 0 is the default row.
    std::vector<Template> templates;

    ListController();

    int Length() const { return static_cast<int>(currentList.size()); }
    // The i-th row in the order of adding; throws std::out_of_range outside [0, Length).
    ListElementHandle& operator[](int i) const;

    ListElementHandle& AddElement() { return AddElementWithIndex(0); }
    // Throws std::out_of_range for an index outside `templates`.
    ListElementHandle& AddElementWithIndex(int index);
    // A row copied from `resource` (a pooled copy when there is one). Throws ListTemplateException
    // for no template.
    ListElementHandle& AddElementWithResource(const Template& resource);
    // Removes the row: notifications and tear-down, then the row goes back to its pool and the
    // handle to the handle pool. A handle that is not in the list is logged and ignored.
    void RemoveElement(ListElementHandle& handle);
    // Removes every row, the last added first.
    void ClearList();
    // Orders the rows on screen by `keySelector`, ascending (descending with `desc`); rows with
    // equal keys keep their order of adding. The order of adding itself (operator[]) is unchanged.
    template <class TKey>
    void Sort(const std::function<TKey(const ListElementHandle&)>& keySelector, bool desc = false) {
        std::vector<std::pair<TKey, ListElementHandle*>> keyed;
        keyed.reserve(currentList.size());
        for (const auto& handle : currentList) keyed.emplace_back(keySelector(*handle), handle.get());
        std::stable_sort(keyed.begin(), keyed.end(),
                         [desc](const auto& a, const auto& b) { return desc ? b.first < a.first : a.first < b.first; });
        for (const auto& entry : keyed)
            if (engine::SceneObject* row = entry.second->SceneObject()) row->SetAsLastSibling();
    }

    // A copy of `resource` under the controller's object, at scale 1 and position 0, inactive.
    engine::SceneObject* CreateInstance(const Template& resource);
    void ResetInstance(engine::SceneObject* row);

private:
    using Row = engine::ObjectRef<engine::SceneObject>;
    struct TemplatePool {
        Template resource;
        ObjectPool<Row> pool;
    };

    ObjectPool<std::unique_ptr<ListElementHandle>> elementHandlePool;
    std::map<const engine::Template*, std::unique_ptr<TemplatePool>> resourcePool;
    std::vector<std::unique_ptr<ListElementHandle>> currentList;
};
