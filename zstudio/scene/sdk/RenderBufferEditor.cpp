#include "zsscene/RenderBufferEditor.h"

#include <cmath>
#include <string>

#include "ExtentRows.h"
#include "PictureIcons.h"
#include "ScaleChoices.h"
#include "TablePageHandler.h"
#include "zmath/Vector.h"
#include "zrender/RenderBuffer.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::RenderBuffer;

constexpr float kLargestScale = 100.0f;
// The largest side a buffer may be given on its page.
constexpr float kLargestSide = 65536.0f;

// A buffer: a framed square with a smaller one drawn into it.
constexpr const char* kBufferPicture[] = {
    "                ", " ############## ", " #............# ", " #............# ",
    " #..xxxxxx....# ", " #..xxxxxx....# ", " #..xxxxxx....# ", " #..xxxxxx....# ",
    " #..xxxxxx....# ", " #............# ", " #.......oooo.# ", " #.......oooo.# ",
    " #............# ", " ############## ", "                ", "                ",
};
constexpr const char* kBufferColours = "  c None\n# c #283040\n. c #E8ECF0\nx c #4878C0\no c #D04040\n";

// Sides that are no whole numbers from 0 to 65536 are refused (a scaled buffer shows
// 0 by 0, and its sides are typed one at a time).
ZUtils::Result setExtent(int, RenderBuffer* buffer, const ZMath::Vec2<float>& extent)
{
    for (float side : {extent.x, extent.y}) {
        if (!(side >= 0.0f && side <= kLargestSide) || std::floor(side) != side)
            return ZUtils::kInvalidData;
    }
    return buffer->setExtent(static_cast<int32_t>(extent.x), static_cast<int32_t>(extent.y));
}

// Scales outside [0, 100] are refused.
ZUtils::Result setExtentScale(int, RenderBuffer* buffer, float scale)
{
    if (!(scale >= 0.0f && scale <= kLargestScale))
        return ZUtils::kInvalidData;
    return buffer->setExtentScale(scale);
}

using ExtentValue = AdaptRefFnValueImpl<RenderBuffer, ZMath::Vec2<float>, int>;
using ScaleValue = AdaptArgFnValueImpl<RenderBuffer, float, int>;
using BufferChoiceValue = AdaptArgFnValueImpl<RenderBuffer, uint32_t, int>;

class RenderBufferHandlerImpl final : public PageHandler<RenderBuffer> {
public:
    RenderBufferHandlerImpl()
    {
        describe("RenderBuffer", "A 2D image that can be rendered to via RenderTarget.",
                 registerPictureIcon("zstudio:scene:renderBuffer", kBufferPicture, kBufferColours).get(),
                 {RenderBuffer::kIID, ZRender::CRenderBuffer::kCLSID});
        mPage.setGroup(createPageDesc("RenderBuffer", nullptr, nullptr, "zstudio/scene/renderbuffer"));
        mPage.addRow(
            makePlainValueDesc({kRenderBufferExtentKey, "Extent", "The absolute extent of the buffer", nullptr}, 1),
            bindValue<ExtentValue>(&readTextureExtent<RenderBuffer, int32_t>, &setExtent,
                                   RefArgumentAccess<RenderBuffer, ZMath::Vec2<float>, int>{}));
        mPage.addRow(makeFloatValueDesc({kRenderBufferExtentScaledKey, "ExtentScaled",
                                         "The extent of the buffer as a multiple of the extent of the back buffer "
                                         "when the buffer is used.",
                                         nullptr},
                                        1, 0.0f, kLargestScale, 10.0f),
                     bindValue<ScaleValue>(&readExtentScale<RenderBuffer>, &setExtentScale,
                                           ArgumentAccess<RenderBuffer, float, int>{}));
        mPage.addRow(makeScaleRoundingDesc(kRenderBufferScaleRoundingKey),
                     bindValue<BufferChoiceValue>(&readScaleChoice<RenderBuffer>, &writeScaleChoice<RenderBuffer>,
                                                  ArgumentAccess<RenderBuffer, uint32_t, int>{kScaleRoundingShift}));
        mPage.addRow(makeScaleSquaringDesc(kRenderBufferScaleSquaringKey),
                     bindValue<BufferChoiceValue>(&readScaleChoice<RenderBuffer>, &writeScaleChoice<RenderBuffer>,
                                                  ArgumentAccess<RenderBuffer, uint32_t, int>{kScaleSquaringShift}));
    }
};

const SceneEditorClasses<RenderBufferHandlerImpl, SceneInterfaceDescOf<RenderBuffer>,
                         SceneClassDescOf<ZRender::CRenderBuffer>>
    sRenderBufferClasses(kRenderBufferHandlerClass, RenderBuffer::kIID, "ZRender::RenderBuffer",
                         ZRender::CRenderBuffer::kCLSID, "ZRender::CRenderBuffer", "zsscene");

} // namespace

} // namespace ZStudio
