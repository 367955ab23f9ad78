/*
 * Keeps the bool and integer states of one TEV stage and builds the device's stage from them
 * lazily. Setters mark the stage for rebuilding; getRenderable does the work on the next request
 * and otherwise returns the cached object. The derived classes supply the make call and the stored
 * list names.
 */
#include "WiiTevStageImpl.h"

#include "WiiStateCoding.h"

namespace ZRender {

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::setState(uint32_t id, uint32_t index, int32_t value)
{
    mIntegers.set(id, index, value);
    mRebuild = true;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::setState(uint32_t id, uint32_t index, bool value)
{
    mBools.set(id, index, value);
    mRebuild = true;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::getState(uint32_t id, uint32_t index, int32_t& value)
{
    return mIntegers.get(id, index, value);
}

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::getState(uint32_t id, uint32_t index, bool& value)
{
    return mBools.get(id, index, value);
}

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::getRenderable(ZDraw::Renderer* device, ZDraw::WiiTevStage** out)
{
    *out = nullptr;
    // A missing device stage also triggers a build, so a failed attempt is repeated on the next
    // call even though the flag is cleared below.
    if (mRebuild || !mDeviceStage) {
        mDeviceStage = nullptr;
        ZUtils::Ptr<ZDraw::WiiRenderer> console;
        if (device && ZUtils::succeeded(console.query(device))) {
            ZUtils::Ptr<ZDraw::WiiTevStage> made;
            if (ZUtils::succeeded(makeDeviceStage(console.get(), made.put())) && made) {
                for (const auto& entry : mBools.entries())
                    made->setState(entry.id, entry.index, entry.value);
                for (const auto& entry : mIntegers.entries())
                    made->setState(entry.id, entry.index, entry.value);
                // Cached only once all states are written; the caller gets an extra reference and
                // the cache keeps its own.
                mDeviceStage = std::move(made);
            }
        }
        mRebuild = false;
    }
    if (!mDeviceStage)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZDraw::WiiTevStage>(mDeviceStage).detach();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result WiiTevStageBase<Interface>::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    // The bool list comes first in the stored form, and the integers are coded only if it
    // succeeded.
    const ZUtils::Result result = codeWiiStateList(codec, boolListName(), mBools);
    return ZUtils::succeeded(result) ? codeWiiStateList(codec, integerListName(), mIntegers) : result;
}

// The member bodies are in this file, so other files link only against the kinds instantiated
// here; a new kind needs its own line.
template class WiiTevStageBase<WiiShaderTevStage>;
template class WiiTevStageBase<WiiShaderIndirectTevStage>;

} // namespace ZRender
