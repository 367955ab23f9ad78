/*
 * Turns the device's typed draw states into the bytes of constant and texture buffers. A
 * description reads its holder from its name and collects entries, which addEntry checks one at a
 * time and appendEntries then adds as a batch. updateBuffer asks the device for the current
 * holder's contents, compares fresh state values with the CPU copy and writes the GPU buffer only
 * when some byte differs. A holder makes its contents on first request and keeps them per
 * description, so one description can have several sets of contents.
 */
#include "DX11BufferDesc.h"

#include <algorithm>
#include <cstring>

#include "DX11RendererImpl.h"
#include "zdrawstates/States.h"

namespace ZDraw {

// --- Descriptions.

DX11BufferDesc::DX11BufferDesc(std::string name, uint32_t size, uint32_t kind)
    : mName(std::move(name)), mSize(size), mKind(kind)
{
    // Only the part after the last underscore counts. "Bones_CM" gives "CM"; the C is cut off, and
    // "M" selects the model holder with a buffer that is not dynamic, while "Bones_M" selects the
    // same holder and stays dynamic. Without a match the member defaults remain (program holder,
    // dynamic), even when a C was cut off.
    const size_t underscore = mName.rfind('_');
    if (underscore == std::string::npos) {
        return;
    }
    std::string suffix = mName.substr(underscore + 1);
    bool constant = false;
    if (!suffix.empty() && suffix[0] == 'C') {
        suffix.erase(0, 1);
        constant = true;
    }
    static constexpr struct {
        const char* suffix;
        uint32_t frequency;
    } kSuffixes[] = {{"G", kFrequencyDevice}, {"M", kFrequencyModel},  {"I", kFrequencyInstance},
                     {"L", kFrequencyLights}, {"S", kFrequencyShader}, {"P", kFrequencyProgram}};
    for (const auto& known : kSuffixes) {
        if (suffix == known.suffix) {
            mFrequency = known.frequency;
            mDynamic = !constant;
            return;
        }
    }
}

ZUtils::Result DX11BufferDesc::addEntry(const BufferDescEntry& entry, std::vector<BufferDescEntry>& gathered) const
{
    // Compares with the entries already appended and leaves mEntries alone, so a caller can drop
    // its whole batch after a conflict.
    for (const BufferDescEntry& held : mEntries) {
        if (held.offset == entry.offset) {
            const bool same = held.size == entry.size && held.stateId == entry.stateId && held.index == entry.index;
            return same ? 1 : ZUtils::kFailure;
        }
    }
    gathered.push_back(entry);
    return ZUtils::kSuccess;
}

void DX11BufferDesc::appendEntries(const std::vector<BufferDescEntry>& gathered)
{
    mEntries.insert(mEntries.end(), gathered.begin(), gathered.end());
}

bool DX11BufferDesc::updateBuffer(DX11RendererImpl* device)
{
    int32_t paletteCount = 0;
    device->getState(StatePaletteMatrixCount, 0, paletteCount);
    DX11BufferEntry* target = device->findBufferEntry(this);
    if (target == nullptr) {
        return false;
    }
    std::vector<uint8_t>& copy = target->copy();
    uint8_t* gpu = nullptr;
    for (const BufferDescEntry& entry : mEntries) {
        // Besides skipping the variable, this keeps the subtraction copy.size() - entry.offset
        // below from wrapping around.
        if (entry.offset >= copy.size()) {
            continue;
        }
        alignas(16) uint8_t value[64] = {};
        // How many bytes of the zero-filled value may be copied. A float entry of size 16 writes 4
        // bytes of number and 12 zeros; only a matrix raises the limit to 64.
        size_t available = 16;
        switch (entry.type) {
        case kStateBool: {
            bool flag = false;
            device->getState(entry.stateId, entry.index, flag);
            const uint32_t word = flag ? 1u : 0u;
            std::memcpy(value, &word, sizeof(word));
            break;
        }
        case kStateInt: {
            int32_t number = 0;
            device->getState(entry.stateId, entry.index, number);
            std::memcpy(value, &number, sizeof(number));
            break;
        }
        case kStateFloat: {
            float number = 0.0f;
            device->getState(entry.stateId, entry.index, number);
            std::memcpy(value, &number, sizeof(number));
            break;
        }
        case kStateVec4f: {
            Vec4f vector(0.0f, 0.0f, 0.0f, 0.0f);
            device->getState(entry.stateId, entry.index, vector);
            std::memcpy(value, &vector, sizeof(vector));
            break;
        }
        case kStateVec4i: {
            Vec4i vector(0, 0, 0, 0);
            device->getState(entry.stateId, entry.index, vector);
            std::memcpy(value, &vector, sizeof(vector));
            break;
        }
        case kStateMatrix: {
            // Palette matrices at or past the current count are not fetched and keep their old
            // bytes: with a count of 20, indices 0 to 19 are refreshed. A negative count acts as
            // 0.
            if (entry.stateId == StatePaletteMatrix &&
                entry.index >= static_cast<uint32_t>(std::max(paletteCount, 0))) {
                continue;
            }
            Matrix4f matrix;
            device->getState(entry.stateId, entry.index, matrix);
            std::memcpy(value, &matrix, sizeof(matrix));
            available = sizeof(matrix);
            break;
        }
        default:
            continue;
        }
        // Never past the value fetched nor past the buffer.
        const size_t bytes = std::min({static_cast<size_t>(entry.size), available, copy.size() - entry.offset});
        // Entries are compared only until the first difference; after that the buffer is open and
        // the rest are copied unchecked. Opening comes before the copy is changed, so when it
        // fails the difference is still there for the next call to find.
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
    // The whole copy goes out, not just the changed entries; bytes that no entry covers are still
    // 0xFD.
    std::memcpy(gpu, copy.data(), copy.size());
    target->close();
    return true;
}

// --- Contents.

DX11BufferEntry::DX11BufferEntry(DX11RendererImpl* device, const DX11BufferDesc& desc) : mCopy(desc.size(), 0xFD)
{
    ZUtils::Result result = ZUtils::kFailure;
    const uint32_t flags = desc.dynamic() ? kBufferDynamic : 0u;
    if (desc.kind() == kTextureBuffer) {
        // Shaders see a texture buffer as elements of four floats, 16 bytes each, so 256 bytes
        // give 16 elements. mView is a plain pointer to the object that mBuffer owns and must be
        // cleared together with it.
        auto view = ZUtils::make<DX11BufferView>(device, desc.size(), DXGI_FORMAT_R32G32B32A32_FLOAT, desc.size() / 16,
                                                 flags, result);
        mView = view.get();
        mBuffer = std::move(view);
    } else {
        mBuffer = ZUtils::make<DX11BufferResource>(device, desc.size(), flags, result);
    }
    if (ZUtils::failed(result)) {
        mBuffer = nullptr;
        mView = nullptr;
    }
}

uint8_t* DX11BufferEntry::open()
{
    // mWrite is set only after a successful lock, which lets close() unlock exactly when there is
    // something to unlock.
    void* data = nullptr;
    if (!mBuffer || ZUtils::failed(mBuffer->lockBuffer(&data))) {
        return nullptr;
    }
    mWrite = static_cast<uint8_t*>(data);
    return mWrite;
}

void DX11BufferEntry::close()
{
    if (mWrite != nullptr) {
        mBuffer->unlockBuffer();
        mWrite = nullptr;
    }
}

ID3D11Buffer* DX11BufferEntry::buffer()
{
    return mBuffer ? mBuffer->getBuffer() : nullptr;
}

ID3D11ShaderResourceView* DX11BufferEntry::view()
{
    return mView != nullptr ? mView->getShaderView() : nullptr;
}

// --- Holders.

DX11BufferEntry* CBufferProvider::getBufferEntry(DX11RendererImpl* device, DX11BufferDesc* desc)
{
    auto found = mEntries.find(desc);
    if (found == mEntries.end()) {
        auto entry = ZUtils::make<DX11BufferEntry>(device, *desc);
        if (!entry) {
            return nullptr;
        }
        // Holding the description beside its contents keeps its address, the map key, from being
        // reused by another description.
        found = mEntries.emplace(desc, Held{ZUtils::Ptr<DX11BufferDesc>(desc), entry}).first;
    }
    return found->second.entry.get();
}

} // namespace ZDraw
