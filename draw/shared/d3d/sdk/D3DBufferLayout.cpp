/*
 * Describes buffers by name, size and entries, and keeps the lists that share them. The device's
 * list finds or makes a description, while a program's list refers to those it was given. Entries
 * are first checked one at a time into the caller's vector, then appended together. A program's
 * list also records the user states it declared, so that it takes back just those.
 */
#include "zdrawd3d/D3DBufferLayout.h"

namespace ZDraw {

// The text after the last underscore picks the frequency, and a leading C there clears mDynamic:
// "Scene_CM" gives "CM", then "M", so kFrequencyModel and not dynamic, while "Scene_M" is dynamic.
// Without an underscore or with an unlisted suffix both members keep their defaults.
D3DBufferDesc::D3DBufferDesc(std::string name, uint32_t size, uint32_t kind)
    : mName(std::move(name)), mSize(size), mKind(kind)
{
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

// Compares by offset with the entries already appended. An equal entry gives 1 and is not
// gathered; a different one at a held offset gives kFailure. The layout itself stays unchanged
// until appendEntries.
ZUtils::Result D3DBufferDesc::addEntry(const BufferDescEntry& entry, std::vector<BufferDescEntry>& gathered) const
{
    for (const BufferDescEntry& held : mEntries) {
        if (held.offset == entry.offset) {
            const bool same = held.size == entry.size && held.stateId == entry.stateId && held.index == entry.index;
            return same ? 1 : ZUtils::kFailure;
        }
    }
    gathered.push_back(entry);
    return ZUtils::kSuccess;
}

void D3DBufferDesc::appendEntries(const std::vector<BufferDescEntry>& gathered)
{
    mEntries.insert(mEntries.end(), gathered.begin(), gathered.end());
}

bool D3DProgramLayouts::addBufferDesc(D3DBufferDesc* desc)
{
    for (const ZUtils::Ptr<D3DBufferDesc>& held : mLayouts) {
        if (held.get() == desc) {
            return false;
        }
    }
    mLayouts.push_back(ZUtils::Ptr<D3DBufferDesc>(desc));
    return true;
}

void D3DProgramLayouts::removeBufferDesc(D3DBufferDesc* desc)
{
    std::erase_if(mLayouts, [desc](const ZUtils::Ptr<D3DBufferDesc>& held) { return held.get() == desc; });
}

void D3DProgramLayouts::declareUserState(Renderer* device, uint32_t id, uint32_t index, uint32_t type)
{
    const std::pair<uint32_t, uint32_t> key{id, index};
    if (device == nullptr || std::find(mUserStates.begin(), mUserStates.end(), key) != mUserStates.end()) {
        return;
    }
    // Only what the device accepted is recorded, so a failed declaration can be tried again and is
    // not undeclared later.
    if (ZUtils::succeeded(device->declareUserState(id, index, type, ""))) {
        mUserStates.push_back(key);
    }
}

void D3DProgramLayouts::undeclareUserStates(Renderer* device)
{
    if (device != nullptr) {
        for (const auto& [id, index] : mUserStates) {
            device->undeclareUserState(id, index);
        }
    }
    mUserStates.clear();
}

// Name and size decide the match; the kind serves only a new description. Passing the last result
// as `after` finds the next match behind it, and an `after` that is not in the list starts from
// the front.
D3DBufferDesc* D3DDeviceLayouts::findOrCreate(const std::string& name, uint32_t size, uint32_t kind,
                                              const D3DBufferDesc* after)
{
    auto from = mLayouts.begin();
    if (after != nullptr) {
        auto found = std::find_if(mLayouts.begin(), mLayouts.end(),
                                  [after](const ZUtils::Ptr<D3DBufferDesc>& desc) { return desc.get() == after; });
        if (found != mLayouts.end()) {
            from = found + 1;
        }
    }
    for (auto at = from; at != mLayouts.end(); ++at) {
        if ((*at)->name() == name && (*at)->size() == size) {
            return at->get();
        }
    }
    auto made = ZUtils::make<D3DBufferDesc>(name, size, kind);
    if (!made) {
        return nullptr;
    }
    mLayouts.push_back(made);
    return made.get();
}

} // namespace ZDraw
