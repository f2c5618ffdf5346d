#pragma once
// The base of every flyer over its own kind of flight record T: shows the flyer while it flies and
// reports the arrival to the flyer's own `reached` event, the module and the record, in this order.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UiEvent.h"
#include "ui/flying/IFlyingObject.h"
#include "ui/framework/UIFrameworkErrors.h"

template <class T>
class FlyingObject : public engine::Behaviour, public IFlyingObject {
    static_assert(std::is_base_of_v<FlyingObjectData, T>, "a flyer flies a FlyingObjectData kind");

public:
    engine::UiEvent<> reached;

    // Throws InvalidCastException (before anything shows) when `data` is not a T.
    engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) throw InvalidCastException("A flight record of another kind was given to " + sceneObject().name());
        return Flight(std::move(typed), std::move(onReached));
    }

protected:
    virtual engine::Routine Fly(std::shared_ptr<T> data, std::function<void()> onReached) = 0;

private:
    engine::Routine Flight(std::shared_ptr<T> data, std::function<void()> onReached) {
        engine::ObjectRef<engine::SceneObject> self(&sceneObject());
        self->SetActive(true);
        // Named, not a temporary of the co_await expression, whose lifetime g++ 12 gets wrong.
        std::function<void()> arrived = [this, self, data, onReached = std::move(onReached)] {
            if (self) reached.Invoke(self.get());
            if (onReached) onReached();
            if (data->onReached) data->onReached();
        };
        engine::Routine flying = Fly(data, std::move(arrived));
        co_await std::move(flying);
        if (self) self->SetActive(false);
    }
};
