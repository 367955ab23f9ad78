// The render textures' editor objects:
// - the render texture's page "RenderTexture" (absolute extent, extent as a multiple
//   of the back buffer, the two scale choices of its scale-option word, mip levels,
//   double buffering) and its handler and descriptions;
// - the cube render texture's page "RenderCubeTexture" (edge length, mip levels,
//   double buffering) and its handler and descriptions;
// - the class descriptions of the level buffers the two textures make.
#include <stdint.h>

#include "ExtentRows.h"
#include "ScaleChoices.h"
#include "TablePageHandler.h"
#include "TextureIcons.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Texture.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/TextureEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::RenderCubeTexture;
using ZRender::RenderTexture;

constexpr uint32_t kMostRenderLevels = 32;
constexpr uint32_t kLongestEdge = 65535;
constexpr uint32_t kRenderTextureClassFlags = 0x40000;
constexpr const char* kLevelsTip = "The number of mip map";

// Scales outside [0, 100] are refused.
ZUtils::Result setExtentScale(int, RenderTexture* texture, float scale)
{
    if (!isExtentScale(scale))
        return ZUtils::kInvalidData;
    return texture->setExtentScale(scale);
}

// Level counts above 32 are refused, for either texture.
template <class I>
uint32_t getLevels(int, I* texture)
{
    return texture->getLevels();
}

template <class I>
ZUtils::Result setLevels(int, I* texture, uint32_t levels)
{
    if (levels > kMostRenderLevels)
        return ZUtils::kInvalidData;
    return texture->setLevels(levels);
}

uint32_t getEdge(int, RenderCubeTexture* texture)
{
    return texture->getEdge();
}

// Edges beyond 65535 are refused (the engine keeps 16 bits).
ZUtils::Result setEdge(int, RenderCubeTexture* texture, uint32_t edge)
{
    if (edge > kLongestEdge)
        return ZUtils::kInvalidData;
    return texture->setEdge(static_cast<uint16_t>(edge));
}

template <class I>
using RenderNumberValue = AdaptArgFnValueImpl<I, uint32_t, int>;
template <class I>
using RenderNumberAccess = ArgumentAccess<I, uint32_t, int>;

ZUtils::Ptr<ControlDesc> makeLevelsDesc(const char* key)
{
    return makeUIntValueDesc({key, "Levels", kLevelsTip, nullptr}, 0, 0, kMostRenderLevels, 1);
}

class RenderTextureHandlerImpl final : public PageHandler<RenderTexture> {
public:
    RenderTextureHandlerImpl()
    {
        describe("RenderTexture", "A bitmap image created by rendering a target.", renderTextureIcon().get(),
                 {RenderTexture::kIID, ZRender::CRenderTexture::kCLSID});
        mPage.setGroup(createPageDesc("RenderTexture", nullptr, nullptr, "zstudio/scene/rendertexture"));
        addExtentRows<RenderTexture, int32_t>(mPage, kRenderTextureExtentKey, kRenderTextureExtentScaledKey,
                                              &readExtentScale<RenderTexture>, &setExtentScale);
        mPage.addRow(makeScaleRoundingDesc(kRenderTextureScaleRoundingKey),
                     bindValue<RenderNumberValue<RenderTexture>>(
                         &readScaleChoice<RenderTexture>, &writeScaleChoice<RenderTexture>,
                         RenderNumberAccess<RenderTexture>{kScaleRoundingShift}));
        mPage.addRow(makeScaleSquaringDesc(kRenderTextureScaleSquaringKey),
                     bindValue<RenderNumberValue<RenderTexture>>(
                         &readScaleChoice<RenderTexture>, &writeScaleChoice<RenderTexture>,
                         RenderNumberAccess<RenderTexture>{kScaleSquaringShift}));
        mPage.addRow(makeLevelsDesc(kRenderTextureLevelsKey),
                     bindValue<RenderNumberValue<RenderTexture>>(&getLevels<RenderTexture>, &setLevels<RenderTexture>,
                                                                 RenderNumberAccess<RenderTexture>{}));
        mPage.addRow(makePlainValueDesc({kRenderTextureDoubleBufferedKey, "DoubleBuffered", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<RenderTexture, bool>>(&RenderTexture::isDoubleBuffered,
                                                                 &RenderTexture::setDoubleBuffered));
    }
};

class RenderCubeTextureHandlerImpl final : public PageHandler<RenderCubeTexture> {
public:
    RenderCubeTextureHandlerImpl()
    {
        describe("RenderCubeTexture", "A texture that can be rendered to via RenderTarget.", renderTextureIcon().get(),
                 {RenderCubeTexture::kIID, ZRender::CRenderCubeTexture::kCLSID});
        mPage.setGroup(createPageDesc("RenderCubeTexture", nullptr, nullptr, "zstudio/scene/rendercubetexture"));
        mPage.addRow(makePlainValueDesc(
                         {kRenderCubeTextureEdgeLengthKey, "Edge length", "The extent of the texture", nullptr}, 1),
                     bindValue<RenderNumberValue<RenderCubeTexture>>(&getEdge, &setEdge,
                                                                     RenderNumberAccess<RenderCubeTexture>{}));
        mPage.addRow(makeLevelsDesc(kRenderCubeTextureLevelsKey),
                     bindValue<RenderNumberValue<RenderCubeTexture>>(&getLevels<RenderCubeTexture>,
                                                                     &setLevels<RenderCubeTexture>,
                                                                     RenderNumberAccess<RenderCubeTexture>{}));
        mPage.addRow(makePlainValueDesc({kRenderCubeTextureDoubleBufferedKey, "DoubleBuffered", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<RenderCubeTexture, bool>>(&RenderCubeTexture::isDoubleBuffered,
                                                                     &RenderCubeTexture::setDoubleBuffered));
    }
};

// The interface description of a render texture I, based on ZRender::Texture.
template <class I>
class TextureInterfaceDesc : public SceneInterfaceDescBase {
public:
    TextureInterfaceDesc()
    {
        setId(I::kIID);
        addBaseId(ZRender::Texture::kIID);
    }
};

class RenderTextureSceneInterfaceDescBase final : public TextureInterfaceDesc<RenderTexture> {};
class RenderCubeTextureSceneInterfaceDescBase final : public TextureInterfaceDesc<RenderCubeTexture> {};

template <class C>
class TextureClassDesc : public SceneClassDescBase {
public:
    TextureClassDesc() { setClassId(C::kCLSID); }
};

class CRenderTextureSceneClassDescBase final : public TextureClassDesc<ZRender::CRenderTexture> {};
class CRenderCubeTextureSceneClassDescBase final : public TextureClassDesc<ZRender::CRenderCubeTexture> {};

// The level buffers: no handler, their own name, creatable without asking the host.
// The first level of a buffer's description holds its class id.
template <class C>
class BufferClassDesc : public ClassDescBase {
public:
    BufferClassDesc() { setClassId(C::kCLSID); }
};

using CRenderTextureBufferClassDescBase0 = BufferClassDesc<ZRender::CRenderTextureBuffer>;
class CRenderTextureBufferClassDescBase final : public CRenderTextureBufferClassDescBase0 {
public:
    CRenderTextureBufferClassDescBase()
    {
        setName("RenderTexture buffer");
        setFlags(kRenderTextureClassFlags);
    }
};

using RenderCubeTextureBufferImplClassDescBase0 = BufferClassDesc<ZRender::CRenderCubeTextureBuffer>;
class RenderCubeTextureBufferImplClassDescBase final : public RenderCubeTextureBufferImplClassDescBase0 {
public:
    RenderCubeTextureBufferImplClassDescBase()
    {
        setName("RenderCubeTextureBuffer");
        setIcon(renderTextureIcon().get());
        setFlags(kRenderTextureClassFlags);
    }
};

const SceneEditorClasses<RenderTextureHandlerImpl, RenderTextureSceneInterfaceDescBase,
                         CRenderTextureSceneClassDescBase>
    sRenderTextureClasses(kRenderTextureHandlerClass, RenderTexture::kIID, "ZRender::RenderTexture",
                          ZRender::CRenderTexture::kCLSID, "ZRender::CRenderTexture", "zsscene");
const SceneEditorClasses<RenderCubeTextureHandlerImpl, RenderCubeTextureSceneInterfaceDescBase,
                         CRenderCubeTextureSceneClassDescBase>
    sRenderCubeTextureClasses(kRenderCubeTextureHandlerClass, RenderCubeTexture::kIID, "ZRender::RenderCubeTexture",
                              ZRender::CRenderCubeTexture::kCLSID, "ZRender::CRenderCubeTexture", "zsscene");
const PluginSingleton<CRenderTextureBufferClassDescBase> sBufferClassDesc(
    renderTextureBufferClassDescClass(), "CRenderTextureBufferClassDescBase",
    "ClassDescBase implementation for CRenderTextureBuffer", "zsscene");
const PluginSingleton<RenderCubeTextureBufferImplClassDescBase> sCubeBufferClassDesc(
    renderCubeTextureBufferClassDescClass(), "RenderCubeTextureBufferImplClassDescBase",
    "ClassDescBase implementation for RenderCubeTextureBufferImpl", "zsscene");

} // namespace

// Made from the names the editor has always used for the two level buffers.
const ZUtils::UUID& renderTextureBufferClassDescClass()
{
    static const ZUtils::UUID id =
        descriptionClassId(ZRender::CRenderTextureBuffer::kCLSID, "ZStudio::CRenderTextureBuffer");
    return id;
}

const ZUtils::UUID& renderCubeTextureBufferClassDescClass()
{
    static const ZUtils::UUID id =
        descriptionClassId(ZRender::CRenderCubeTextureBuffer::kCLSID, "ZStudio::RenderCubeTextureBufferImpl");
    return id;
}

} // namespace ZStudio
