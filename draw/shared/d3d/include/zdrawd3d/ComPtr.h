// A counted reference to a Direct3D or DXGI object.
#pragma once

#include <utility>

namespace ZDraw {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* object) : mObject(object)
    {
        if (mObject != nullptr) {
            mObject->AddRef();
        }
    }
    ComPtr(const ComPtr& other) : ComPtr(other.mObject) {}
    ComPtr& operator=(ComPtr other)
    {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset()
    {
        if (mObject != nullptr) {
            mObject->Release();
            mObject = nullptr;
        }
    }
    // For out arguments: drops the object held and takes the one written.
    T** put()
    {
        reset();
        return &mObject;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }

private:
    T* mObject = nullptr;
};

} // namespace ZDraw
