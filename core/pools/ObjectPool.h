#pragma once
// A stack of reusable objects: Get hands out the most recently returned one (or a new one from the
// creation callback), Pool resets an object and puts it back. The pool never destroys an object,
// keeps no count of objects handed out and does not check for an object returned twice.
#include <functional>
#include <utility>
#include <vector>

template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T&)> reset = {})
        : createFunc(std::move(create)), resetFunc(std::move(reset)) {}

    // Creates `amount` objects and puts them on the stack without resetting them.
    void Warm(int amount) {
        for (int i = 0; i < amount; ++i) pool.push_back(createFunc());
    }

    T Get() {
        if (pool.empty()) return createFunc();
        T top = std::move(pool.back());
        pool.pop_back();
        return top;
    }

    void Pool(T obj) {
        if (resetFunc) resetFunc(obj);
        pool.push_back(std::move(obj));
    }

    // Objects waiting to be reused.
    int Count() const { return static_cast<int>(pool.size()); }

private:
    std::vector<T> pool;  // the top is the back
    std::function<T()> createFunc;
    std::function<void(T&)> resetFunc;
};
