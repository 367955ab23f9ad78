// Constant and texture buffers as shaders see them, fed from the device's typed draw
// states: a layout (name, size, which holder owns the contents, and the state behind
// each variable), shared by name and size across programs, and what a program keeps
// of the layouts its stages use and the user-defined states they declared.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Who holds a buffer's contents, by the suffix of the buffer's name.
enum BufferFrequency : uint32_t {
    kFrequencyDevice = 0,   // "_G"
    kFrequencyModel = 1,    // "_M"
    kFrequencyInstance = 2, // "_I"
    kFrequencyLights = 3,   // "_L"
    kFrequencyShader = 4,   // "_S"
    kFrequencyProgram = 5,  // "_P", any other suffix, or none
};

// Kinds of buffers.
inline constexpr uint32_t kConstantBuffer = 0;
inline constexpr uint32_t kTextureBuffer = 1;

// One variable (or array element) of a buffer and the state that fills it.
struct BufferDescEntry {
    uint32_t offset;
    uint32_t size;
    uint32_t stateId;
    uint32_t index;
    uint32_t type; // StateType
};

class D3DBufferDesc : public ZUtils::Implement<ZUtils::Unknown> {
public:
    D3DBufferDesc(std::string name, uint32_t size, uint32_t kind);

    const std::string& name() const { return mName; }
    uint32_t size() const { return mSize; }
    bool dynamic() const { return mDynamic; }
    uint32_t kind() const { return mKind; }
    uint32_t frequency() const { return mFrequency; }
    const std::vector<BufferDescEntry>& entries() const { return mEntries; }

    // An entry at an offset already in use: kept (1) when it is the same variable,
    // else a conflict (kFailure); a new offset goes to `gathered` (0).
    ZUtils::Result addEntry(const BufferDescEntry& entry, std::vector<BufferDescEntry>& gathered) const;
    void appendEntries(const std::vector<BufferDescEntry>& gathered);

    // Refills the current holder's contents (Device::findBufferEntry) from the device's
    // states; whether they changed (and were written to the GPU buffer). Palette
    // matrices at or past the device's palette count keep what they held.
    template <class Device>
    bool updateBuffer(Device* device);

private:
    // The bytes of an entry's state in `value`; how many were fetched (0: none).
    template <class Device>
    static size_t fetch(Device* device, const BufferDescEntry& entry, int32_t paletteCount, uint8_t (&value)[64]);

    std::string mName;
    uint32_t mSize;
    bool mDynamic = true;
    uint32_t mKind;
    uint32_t mFrequency = kFrequencyProgram;
    std::vector<BufferDescEntry> mEntries;
};

// The layouts a program's stages use, and the user-defined states it declared on its
// device (undeclared when the program goes).
class D3DProgramLayouts {
public:
    const std::vector<ZUtils::Ptr<D3DBufferDesc>>& layouts() const { return mLayouts; }
    // Whether the layout was new to the program.
    bool addBufferDesc(D3DBufferDesc* desc);
    void removeBufferDesc(D3DBufferDesc* desc);
    // Declares a user-defined state on the device once for this program.
    void declareUserState(Renderer* device, uint32_t id, uint32_t index, uint32_t type);
    void undeclareUserStates(Renderer* device);

private:
    std::vector<ZUtils::Ptr<D3DBufferDesc>> mLayouts;
    std::vector<std::pair<uint32_t, uint32_t>> mUserStates;
};

// The device's layouts, in the order they were made.
class D3DDeviceLayouts {
public:
    // The first layout of that name and size after `after` (from the start without
    // one), else a new one; null when none can be made.
    D3DBufferDesc* findOrCreate(const std::string& name, uint32_t size, uint32_t kind, const D3DBufferDesc* after);
    void clear() { mLayouts.clear(); }

private:
    std::vector<ZUtils::Ptr<D3DBufferDesc>> mLayouts;
};

template <class Device>
size_t D3DBufferDesc::fetch(Device* device, const BufferDescEntry& entry, int32_t paletteCount, uint8_t (&value)[64])
{
    switch (entry.type) {
    case kStateBool: {
        bool flag = false;
        device->getState(entry.stateId, entry.index, flag);
        const uint32_t word = flag ? 1u : 0u;
        std::memcpy(value, &word, sizeof(word));
        return 16;
    }
    case kStateInt: {
        int32_t number = 0;
        device->getState(entry.stateId, entry.index, number);
        std::memcpy(value, &number, sizeof(number));
        return 16;
    }
    case kStateFloat: {
        float number = 0.0f;
        device->getState(entry.stateId, entry.index, number);
        std::memcpy(value, &number, sizeof(number));
        return 16;
    }
    case kStateVec4f: {
        Vec4f vector(0.0f, 0.0f, 0.0f, 0.0f);
        device->getState(entry.stateId, entry.index, vector);
        std::memcpy(value, &vector, sizeof(vector));
        return 16;
    }
    case kStateVec4i: {
        Vec4i vector(0, 0, 0, 0);
        device->getState(entry.stateId, entry.index, vector);
        std::memcpy(value, &vector, sizeof(vector));
        return 16;
    }
    case kStateMatrix: {
        if (entry.stateId == StatePaletteMatrix && entry.index >= static_cast<uint32_t>(std::max(paletteCount, 0))) {
            return 0;
        }
        Matrix4f matrix;
        device->getState(entry.stateId, entry.index, matrix);
        std::memcpy(value, &matrix, sizeof(matrix));
        return sizeof(matrix);
    }
    default:
        return 0;
    }
}

template <class Device>
bool D3DBufferDesc::updateBuffer(Device* device)
{
    int32_t paletteCount = 0;
    device->getState(StatePaletteMatrixCount, 0, paletteCount);
    auto* target = device->findBufferEntry(this);
    if (target == nullptr) {
        return false;
    }
    std::vector<uint8_t>& copy = target->copy();
    uint8_t* gpu = nullptr;
    for (const BufferDescEntry& entry : mEntries) {
        if (entry.offset >= copy.size()) {
            continue;
        }
        alignas(16) uint8_t value[64] = {};
        const size_t available = fetch(device, entry, paletteCount, value);
        if (available == 0) {
            continue;
        }
        // Never past the value fetched nor past the buffer.
        const size_t bytes = std::min({static_cast<size_t>(entry.size), available, copy.size() - entry.offset});
        if (gpu == nullptr) {
            if (std::memcmp(copy.data() + entry.offset, value, bytes) == 0) {
                continue;
            }
            gpu = target->open();
            if (gpu == nullptr) {
                return false;
            }
        }
        std::memcpy(copy.data() + entry.offset, value, bytes);
    }
    if (gpu == nullptr) {
        return false;
    }
    std::memcpy(gpu, copy.data(), copy.size());
    target->close();
    return true;
}

} // namespace ZDraw
