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

// The first level of a render-target class's description: its class id, own name and
// icon, and the flag word.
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

using CRenderTargetSceneClassDescBase0 = RenderTargetClassDesc<ZRender::CRenderTarget>;
class CRenderTargetSceneClassDescBase final : public CRenderTargetSceneClassDescBase0 {
public:
    CRenderTargetSceneClassDescBase() : RenderTargetClassDesc("RenderTarget", 0) {}
};

using CCurrentRenderTargetSceneClassDescBase0 = RenderTargetClassDesc<ZRender::CCurrentRenderTarget>;
class CCurrentRenderTargetSceneClassDescBase final : public CCurrentRenderTargetSceneClassDescBase0 {
public:
    CCurrentRenderTargetSceneClassDescBase() : RenderTargetClassDesc("Current RenderTarget", kRenderTargetClassFlags) {}
};

using CDefaultRenderTargetSceneClassDescBase0 = RenderTargetClassDesc<ZRender::CDefaultRenderTarget>;
class CDefaultRenderTargetSceneClassDescBase final : public CDefaultRenderTargetSceneClassDescBase0 {
public:
    CDefaultRenderTargetSceneClassDescBase() : RenderTargetClassDesc("Default RenderTarget", kRenderTargetClassFlags) {}
};

// The interface's description adds nothing to its first level.
using RenderTargetSceneInterfaceDescBase0 = SceneInterfaceDescOf<RenderTarget>;
using RenderTargetSceneInterfaceDescBase = RenderTargetSceneInterfaceDescBase0;

const SceneEditorClasses<RenderTargetHandlerImpl, RenderTargetSceneInterfaceDescBase, CRenderTargetSceneClassDescBase>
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
