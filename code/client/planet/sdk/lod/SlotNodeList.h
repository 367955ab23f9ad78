// The nodes drawing from one chunk slot: a list of node pointers that keeps its first
// two in the slot itself, so that a node joining or leaving a slot of one or two nodes
// (the usual case) touches no memory besides the slot's line. A third node moves the
// list into a heap block, kept (as a vector keeps its storage) until the list goes.
//
//     HV::SlotNodeList nodes;
//     nodes.push_back(node);          // in the slot
//     for (HV::PlanetNode* n : nodes) ...
#pragma once

#include <stdint.h>
#include <string.h>

namespace HV {

class PlanetNode;

class SlotNodeList {
public:
    static constexpr uint32_t kInlineCount = 2;

    SlotNodeList() = default;
    SlotNodeList(const SlotNodeList&) = delete;
    SlotNodeList& operator=(const SlotNodeList&) = delete;
    SlotNodeList(SlotNodeList&& other) noexcept { take(other); }
    SlotNodeList& operator=(SlotNodeList&& other) noexcept
    {
        if (this != &other) {
            freeHeap();
            take(other);
        }
        return *this;
    }
    ~SlotNodeList() { freeHeap(); }

    PlanetNode** data() { return onHeap() ? mStorage.heap : mStorage.inlined; }
    PlanetNode* const* data() const { return onHeap() ? mStorage.heap : mStorage.inlined; }
    PlanetNode* const* begin() const { return data(); }
    PlanetNode* const* end() const { return data() + mSize; }
    uint32_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    PlanetNode*& operator[](uint32_t index) { return data()[index]; }
    PlanetNode*& back() { return data()[mSize - 1]; }

    void push_back(PlanetNode* node)
    {
        if (mSize == mCapacity)
            grow();
        data()[mSize++] = node;
    }
    void pop_back() { --mSize; }
    void clear() { mSize = 0; }

private:
    bool onHeap() const { return mCapacity > kInlineCount; }
    // Twice the capacity, in a heap block.
    void grow()
    {
        PlanetNode** bigger = new PlanetNode*[2 * size_t(mCapacity)];
        memcpy(bigger, data(), mSize * sizeof(PlanetNode*));
        freeHeap();
        mStorage.heap = bigger;
        mCapacity *= 2;
    }
    void freeHeap()
    {
        if (onHeap())
            delete[] mStorage.heap;
    }
    // Leaves other empty, with its inline storage.
    void take(SlotNodeList& other)
    {
        mStorage = other.mStorage;
        mSize = other.mSize;
        mCapacity = other.mCapacity;
        other.mSize = 0;
        other.mCapacity = kInlineCount;
    }

    uint32_t mSize = 0;
    uint32_t mCapacity = kInlineCount;
    union Storage {
        PlanetNode* inlined[kInlineCount];
        PlanetNode** heap;
    } mStorage{};
};

} // namespace HV
