/*
 * Keeps a list of rows in use and recycles both the row objects and the handles that describe
 * them. Adding takes a row from the pool of its template, or copies the template when none is
 * left, binds it to a handle and appends that to currentList. Removing runs the notifications and
 * the tear-down while the row is still active, then returns row and handle to their pools. Pooled
 * rows stay inactive children of the controller's object.
 */
#include "core/list/ListController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/list/ListErrors.h"
#include "core/logging/Dbg.h"

namespace {

std::vector<ListController::IListElement*> ElementsOf(engine::SceneObject* row) {
    if (!row) return {};
    return row->GetBehavioursInChildren<ListController::IListElement>();
}

}  // namespace

// ---- ListElementHandle -------------------------------------------------------------------------

void ListController::ListElementHandle::Initialize(engine::SceneObject* row, Template rowTemplate) {
    go = row;
    resource = std::move(rowTemplate);
    if (!row) return;
    // A reused row still has its old place among the children, so it is moved behind the rows
    // already shown.
    row->SetAsLastSibling();
    row->SetActive(true);
    for (IListElement* element : ElementsOf(row)) element->Created();
}

ListController::ListElementHandle& ListController::ListElementHandle::OnCreate(
    const std::function<void(engine::SceneObject*)>& action) {
    if (action) action(go.get());
    return *this;
}

ListController::ListElementHandle& ListController::ListElementHandle::OnDestroy(
    std::function<void(engine::SceneObject*)> action) {
    onDestroyAction = std::move(action);
    return *this;
}

ListController::ListElementHandle& ListController::ListElementHandle::ToFront() {
    if (engine::SceneObject* row = go.get()) row->SetAsFirstSibling();
    return *this;
}

ListController::ListElementHandle& ListController::ListElementHandle::Destroy() {
    for (IListElement* element : ElementsOf(go.get())) element->Destroyed();
    // Still called when the row is gone, with null as its argument.
    if (onDestroyAction) onDestroyAction(go.get());
    return *this;
}

ListController::ListElementHandle& ListController::ListElementHandle::Reset() {
    go.reset();
    resource.reset();
    // Releases whatever the action captured and keeps it from running for the handle's next row.
    onDestroyAction = nullptr;
    return *this;
}

// ---- ListController ----------------------------------------------------------------------------

ListController::ListController()
    : elementHandlePool([] { return std::make_unique<ListElementHandle>(); },
                        [](std::unique_ptr<ListElementHandle>& handle) { handle->Reset(); }) {}

ListController::ListElementHandle& ListController::operator[](int i) const {
    if (i < 0 || i >= Length()) throw std::out_of_range("ListController: no row " + std::to_string(i));
    return *currentList[static_cast<std::size_t>(i)];
}

ListController::ListElementHandle& ListController::AddElementWithIndex(int index) {
    if (index < 0 || index >= static_cast<int>(templates.size()))
        throw std::out_of_range("ListController: no row template " + std::to_string(index));
    return AddElementWithResource(templates[static_cast<std::size_t>(index)]);
}

ListController::ListElementHandle& ListController::AddElementWithResource(const Template& resource) {
    if (!resource) throw ListTemplateException("ListController: a row needs a template");
    auto& slot = resourcePool[resource.get()];
    if (!slot) {
        // The entry shares ownership of the template, so the address used as map key cannot pass
        // to another template while the pool exists.
        slot = std::make_unique<TemplatePool>(
            TemplatePool{resource, ObjectPool<Row>([this, resource] { return Row(CreateInstance(resource)); },
                                                   [this](Row& row) { ResetInstance(row.get()); })});
    }
    // A pooled row that the engine destroyed meanwhile (with a parent, say) is dropped.
    Row row;
    while (!row && slot->pool.Count() > 0) row = slot->pool.Get();
    if (!row) row = slot->pool.Get();  // a new copy
    if (!row) throw ListTemplateException("ListController: the template " + resource->path() + " gave no row");
    std::unique_ptr<ListElementHandle> handle = elementHandlePool.Get();
    // Created() runs in here, before the push below: for the first row Length() is still 0 at that
    // moment.
    handle->Initialize(row.get(), resource);
    currentList.push_back(std::move(handle));
    return *currentList.back();
}

void ListController::RemoveElement(ListElementHandle& handle) {
    auto it = std::find_if(currentList.begin(), currentList.end(), [&](const auto& h) { return h.get() == &handle; });
    if (it == currentList.end()) {
        Dbg::LogError<ListController>("RemoveElement: the row is not in the list");
        return;
    }
    // Has to come before the pooling, which deactivates the row and clears the handle's template
    // and action.
    handle.Destroy();
    if (auto pool = resourcePool.find(handle.Resource().get()); pool != resourcePool.end())
        if (engine::SceneObject* row = handle.SceneObject()) pool->second->pool.Pool(Row(row));
    // Moved out first, because erase would otherwise delete the handle instead of leaving it for
    // reuse.
    std::unique_ptr<ListElementHandle> owned = std::move(*it);
    currentList.erase(it);
    elementHandlePool.Pool(std::move(owned));
}

void ListController::ClearList() {
    // Going backwards, each removal takes the last entry, so no index shifts: three rows go as 2,
    // 1, 0.
    for (int i = Length() - 1; i >= 0; --i) RemoveElement((*this)[i]);
    currentList.clear();
}

engine::SceneObject* ListController::CreateInstance(const Template& resource) {
    engine::SceneObject* row = resource->Instantiate(&sceneObject());
    // Scale and position set in the template are overridden.
    row->transform().localScale(engine::Vector3::one());
    row->transform().localPosition(engine::Vector3::zero());
    row->SetActive(false);
    return row;
}

void ListController::ResetInstance(engine::SceneObject* row) {
    if (row) row->SetActive(false);
}
