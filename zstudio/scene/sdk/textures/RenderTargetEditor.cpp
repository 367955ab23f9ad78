// The render target's editor objects: the handler of ZRender::RenderTarget and its
// stored class (no page: a target's attachments are made by code), its interface
// description, and the class descriptions of the stored, the current and the default
// render target, all with the render-target icon; the current and default targets
// are creatable without asking the host.
#include "TextureIcons.h"
#include "zrender/RenderTarget.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/TextureEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::RenderTarget;

constexpr uint32_t kRenderTargetClassFlags = 0x40000;

class RenderTargetHandlerImpl final : public SceneHandlerBase<> {
public:
    RenderTargetHandlerImpl()
    {
        describe("RenderTarget",
                 "An object that can be used to render to a set of RenderTexture and RenderBuffer objects",
                 renderTargetIcon().get(), {RenderTarget::kIID, ZRender::CRenderTarget::kCLSID});
    }

    // No controls: kFailure for the render target, nothing for another id.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return id == RenderTarget::kIID ? ZUtils::kFailure : ZUtils::kSuccess;
    }
};

// A render-target class: its class id, own name and icon, and the flag word.
template <class C>
class RenderTargetClassDesc : public SceneClassDescBase {
public:
    RenderTargetClassDesc(const char* name, uint32_t flags)
    {
        setClassId(C::kCLSID);
        setName(name);
        setIcon(renderTargetIcon().get());
        if (flags != 0)
            setFlags(flags);
    }
};

class CRenderTargetSceneClassDescBase final : public RenderTargetClassDesc<ZRender::CRenderTarget> {
public:
    CRenderTargetSceneClassDescBase() : RenderTargetClassDesc("RenderTarget", 0) {}
};

class CCurrentRenderTargetSceneClassDescBase final : public RenderTargetClassDesc<ZRender::CCurrentRenderTarget> {
public:
    CCurrentRenderTargetSceneClassDescBase() : RenderTargetClassDesc("Current RenderTarget", kRenderTargetClassFlags) {}
};

class CDefaultRenderTargetSceneClassDescBase final : public RenderTargetClassDesc<ZRender::CDefaultRenderTarget> {
public:
    CDefaultRenderTargetSceneClassDescBase() : RenderTargetClassDesc("Default RenderTarget", kRenderTargetClassFlags) {}
};

const SceneEditorClasses<RenderTargetHandlerImpl, SceneInterfaceDescOf<RenderTarget>, CRenderTargetSceneClassDescBase>
    sRenderTargetClasses(kRenderTargetHandlerClass, RenderTarget::kIID, "ZRender::RenderTarget",
                         ZRender::CRenderTarget::kCLSID, "ZRender::CRenderTarget", "zsscene");
const SceneDescClass<CCurrentRenderTargetSceneClassDescBase> sCurrentClassDesc(ZRender::CCurrentRenderTarget::kCLSID,
                                                                               "ZRender::CCurrentRenderTarget",
                                                                               "zsscene");
const SceneDescClass<CDefaultRenderTargetSceneClassDescBase> sDefaultClassDesc(ZRender::CDefaultRenderTarget::kCLSID,
                                                                               "ZRender::CDefaultRenderTarget",
                                                                               "zsscene");

} // namespace

} // namespace ZStudio
