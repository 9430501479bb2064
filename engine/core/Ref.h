// Object: the base of everything that lives in a scene (objects and components), and Ref<T>,
// a weak handle that tests false once its target has been destroyed.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is freed.
struct Liveness {
    bool alive = true;
};

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { liveness_->alive = false; }

    const std::shared_ptr<const Liveness>& liveness() const { return livenessView_; }

  private:
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    std::shared_ptr<const Liveness> livenessView_ = liveness_;
};

// A handle to an Object-derived T. get() and the bool test answer "does it still exist";
// the handle never keeps its target alive.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(other.get() ? other.life() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "dereferenced a destroyed or empty Ref");
        return get();
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    const std::shared_ptr<const Liveness>& life() const { return life_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Liveness> life_;
};

}  // namespace engine
