/*
 * Draws seven full-width lines one unit apart: a light one between two of middle grey, then four
 * dark ones.
 */
#include "SpacerImpl.h"

namespace HV {

ZUtils::Result SpacerImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    const ZMath::Vec4f light(0.4f, 0.4f, 0.4f, 0.75f), mid(0.3f, 0.3f, 0.3f, 0.75f), dark(0.25f, 0.25f, 0.25f, 0.75f);
    const ZMath::Vec4f colours[7] = {mid, light, mid, dark, dark, dark, dark};
    // At the default height of 15 the lines lie at y 3.5 to 9.5.
    const float top = mSize.y / 2.0f - 4.0f;
    for (int line = 0; line < 7; ++line) {
        const float y = top + float(line);
        block->addLine(ZMath::Vec2<float>(0.0f, y), ZMath::Vec2<float>(mSize.x, y), colours[line], colours[line]);
    }
    *out = block.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
