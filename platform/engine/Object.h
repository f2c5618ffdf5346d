#pragma once
// The base of everything the engine owns (scene objects and behaviours), and the weak reference
// that tells whether such an object still exists.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/EngineErrors.h"

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Unique for the life of the process; never reused.
    uint64_t instanceId() const { return instanceId_; }

protected:
    Object();

private:
    template <class T>
    friend class ObjectRef;
    friend class Engine;

    uint64_t instanceId_;
    // Reset when the engine destroys the object; ObjectRefs watch it.
    std::shared_ptr<const bool> life_;
};

// A non-owning reference to a scene object or behaviour that knows when its target is destroyed.
// get() is null once the engine has destroyed the target (at the end of the frame of Destroy, or at
// engine teardown); -> and * then throw DestroyedObjectException. Keep these, not raw pointers,
// across frames.
template <class T>
class ObjectRef {
    static_assert(std::is_base_of_v<Object, T>, "ObjectRef needs an engine object type");

public:
    ObjectRef() = default;
    ObjectRef(T* target)  // NOLINT: implicit, like a pointer
        : target_(target), life_(target ? std::weak_ptr<const bool>(target->life_) : std::weak_ptr<const bool>()) {}

    T* get() const { return target_ && !life_.expired() ? target_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    // The address the reference was made from, alive or not (for identity only).
    const T* address() const { return target_; }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.target_ == b.target_; }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.get() == b; }

private:
    T& Checked() const {
        T* t = get();
        if (!t) throw DestroyedObjectException("The object was destroyed (or the reference is empty)");
        return *t;
    }
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
