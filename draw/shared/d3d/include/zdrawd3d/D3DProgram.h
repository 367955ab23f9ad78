// What the shader programs of the Direct3D drivers share: the device they belong to,
// their shader groups by number, the layouts of the buffers their stages read (they
// also hold the contents of the "_P" buffers) and the user-defined states they
// declared, undeclared when the program goes. Written over the API (DeviceApi:
// ProgramInterface, ProgramIdentity, Resource, BufferProvider, Renderer, Program with
// its setSourceProgram, the stages of ShaderGroup).
#pragma once

#include <stdint.h>

#include <vector>

#include "zdrawd3d/D3DBufferLayout.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/D3DShaderCompile.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawd3d/ShaderGroup.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DProgram : public ZUtils::Implement<typename DeviceApi::ProgramInterface, typename DeviceApi::ProgramIdentity>,
                   public D3DApiChild<DeviceApi>,
                   public DeviceApi::BufferProvider {
public:
    using Device = typename DeviceApi::Renderer;
    using Group = typename ShaderGroups<DeviceApi>::Group;

    explicit D3DProgram(Device* renderer) : D3DApiChild<DeviceApi>(renderer) { mRenderer->addShaderObject(this); }
    ~D3DProgram() override
    {
        if (mRenderer != nullptr) {
            mLayouts.undeclareUserStates(mRenderer);
        }
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override
    {
        return ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, drawLogCategory());
    }
    ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) override
    {
        mGroups.bindResourceName(name, 0, kSamplerResource, entry, 0);
        return ZUtils::kSuccess;
    }

    // The group of a number, or null.
    Group* group(uint32_t number) const { return mGroups.group(number); }
    // Binds element `element` of the stages' texture variable `name` to a texture entry.
    void bindTextureEntry(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex)
    {
        mGroups.bindResourceName(name, element, kTextureResource, entry, entryIndex);
    }

    void releaseDeviceObjects() override { mGroups.releaseDeviceObjects(); }

    // A layout used by one of the program's stages; whether it was new to it.
    bool addBufferDesc(D3DBufferDesc* desc) { return mLayouts.addBufferDesc(desc); }
    void removeBufferDesc(D3DBufferDesc* desc) { mLayouts.removeBufferDesc(desc); }
    const std::vector<ZUtils::Ptr<D3DBufferDesc>>& layouts() const { return mLayouts.layouts(); }
    // Declares a user-defined state on the device once for this program.
    void declareUserState(uint32_t id, uint32_t index, uint32_t type)
    {
        mLayouts.declareUserState(mRenderer, id, index, type);
    }

protected:
    // Reads the object whole as the stage's compiled code.
    ZUtils::Result setCompiledFrom(uint32_t stage, ZIO::MediaObject* object)
    {
        std::vector<char> bytes;
        if (const ZUtils::Result read = readMediaObject(object, bytes); ZUtils::failed(read)) {
            return read;
        }
        return this->setCompiledProgram(stage, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // Reads the object whole and compiles it as HLSL for the stage, into the group.
    template <class Macro>
    ZUtils::Result compileFrom(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint, uint32_t macroCount,
                               const Macro* macros, uint32_t group)
    {
        std::vector<char> bytes;
        if (const ZUtils::Result read = readMediaObject(source, bytes); ZUtils::failed(read)) {
            return read;
        }
        return static_cast<typename DeviceApi::Program*>(this)->setSourceProgram(
            stage, source, bytes.data(), bytes.size(), entryPoint, macroCount, macros, group);
    }
    // Makes this the device's current program and refills its buffers from the states.
    void updateBuffers()
    {
        mRenderer->setCurrentProgram(static_cast<typename DeviceApi::Program*>(this));
        for (const ZUtils::Ptr<D3DBufferDesc>& desc : mLayouts.layouts()) {
            desc->updateBuffer(mRenderer);
        }
    }

    using D3DApiChild<DeviceApi>::mRenderer;

    ShaderGroups<DeviceApi> mGroups;

private:
    D3DProgramLayouts mLayouts;
};

} // namespace ZDraw
