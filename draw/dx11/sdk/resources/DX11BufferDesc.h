// Constant and texture buffers as shaders see them, fed from the device's typed draw
// states: a description (name, size, which holder owns the contents, and the state
// behind each variable), the contents of one buffer for one holder (a CPU copy and its
// GPU buffer), and the holders' maps from description to contents.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "DX11BufferResource.h"
#include "zd3d11/D3D11.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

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

class DX11BufferDesc : public ZUtils::Implement<ZUtils::Unknown> {
public:
    DX11BufferDesc(std::string name, uint32_t size, uint32_t kind);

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
    // Refills the current holder's contents from the device's states; whether they
    // changed (and were written to the GPU buffer).
    bool updateBuffer(DX11RendererImpl* device);

private:
    std::string mName;
    uint32_t mSize;
    bool mDynamic = true;
    uint32_t mKind;
    uint32_t mFrequency = kFrequencyProgram;
    std::vector<BufferDescEntry> mEntries;
};

// The contents of one buffer for one holder: a CPU copy (first filled with 0xFD) and
// the GPU buffer, a constant buffer or a texture buffer with its view.
class DX11BufferEntry : public ZUtils::Implement<ZUtils::Unknown> {
public:
    DX11BufferEntry(DX11RendererImpl* device, const DX11BufferDesc& desc);

    std::vector<uint8_t>& copy() { return mCopy; }
    // The write pointer of the GPU buffer, or null.
    uint8_t* open();
    void close();
    // The GPU buffer after its last writes, or null.
    ID3D11Buffer* buffer();
    // The view of a texture buffer, or null.
    ID3D11ShaderResourceView* view();

private:
    uint8_t* mWrite = nullptr;
    std::vector<uint8_t> mCopy;
    ZUtils::Ptr<DX11BufferResource> mBuffer;
    DX11BufferView* mView = nullptr; // mBuffer, for texture buffers
};

// A holder of buffer contents: its entry per description, made on first use.
class CBufferProvider {
public:
    DX11BufferEntry* getBufferEntry(DX11RendererImpl* device, DX11BufferDesc* desc);

private:
    struct Held {
        ZUtils::Ptr<DX11BufferDesc> desc;
        ZUtils::Ptr<DX11BufferEntry> entry;
    };
    std::map<const DX11BufferDesc*, Held> mEntries;
};

} // namespace ZDraw
