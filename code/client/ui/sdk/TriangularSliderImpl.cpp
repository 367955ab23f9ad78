/*
 * Lets the user pick a pair of weights by clicking in a triangle, with a third weight as the
 * remainder to 1. layoutTriangle() places the corners in the control's own coordinates, and
 * clicking and drawing both depend on them, so it must run after a size change. A click goes
 * through pointToWeights() to setWeights(), which stores the pair, drops the draw block and tells
 * the listeners; createDrawBlock() places the handle with weightsToPoint().
 */
#include "TriangularSliderImpl.h"

#include <math.h>

#include "UIColours.h"
#include "UIFonts.h"

namespace HV {

namespace {

using Vec2 = TriangularSliderImpl::Vec2;

// The height of an equilateral triangle with sides of 1, about 0.866.
const float kHeightPerSide = sqrtf(0.75f);
constexpr float kHandleHalf = 4.0f;
constexpr uint32_t kSliderCaptionFont = 2;

Vec2 minus(const Vec2& a, const Vec2& b)
{
    return Vec2(a.x - b.x, a.y - b.y);
}

float distance(const Vec2& a, const Vec2& b)
{
    const Vec2 d = minus(a, b);
    return sqrtf(d.x * d.x + d.y * d.y);
}

// The crossing of the infinite lines p1-p2 and p3-p4; false when they are parallel.
bool intersect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, Vec2& out)
{
    const Vec2 d1 = minus(p2, p1), d2 = minus(p4, p3);
    // Zero when the directions are parallel, and also when two of the given points coincide and
    // leave a line without direction.
    const float denominator = d1.y * d2.x - d1.x * d2.y;
    if (denominator == 0.0f)
        return false;
    // The share of the way from p1 to p2, not limited to 0 to 1. For the lines (0,0)-(2,2) and
    // (0,2)-(2,0) the denominator is 8 and t is 4 / 8, which gives (1,1).
    const float t = ((p3.y - p1.y) * d2.x + (p1.x - p3.x) * d2.y) / denominator;
    out = Vec2(p1.x + d1.x * t, p1.y + d1.y * t);
    return true;
}

} // namespace

TriangularSliderImpl::TriangularSliderImpl()
{
    mSize = Vec2(257.0f, 257.0f);
    // Gives the corners valid places before the first layout pass.
    layoutTriangle();
}

ZUtils::Result TriangularSliderImpl::setLabels(const char* left, const char* right, const char* top)
{
    mLabelLeft = left;
    mLabelRight = right;
    mLabelTop = top;
    return ZUtils::kSuccess;
}

// The weights are stored as given, without clamping. The flag stops a listener that calls this
// again from causing a nested event; its weights are stored and the draw block released all the
// same.
ZUtils::Result TriangularSliderImpl::setWeights(float left, float right)
{
    mWeights = Vec2(left, right);
    releaseDrawBlock();
    if (!mFiringValueChanged) {
        mFiringValueChanged = true;
        fireValueChanged({left, right});
        mFiringValueChanged = false;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TriangularSliderImpl::getWeights(float* left, float* right)
{
    *left = mWeights.x;
    *right = mWeights.y;
    return ZUtils::kSuccess;
}

ZUtils::Result TriangularSliderImpl::loadImages()
{
    // There are no pictures to load; the call only brings the corners up to date with the size.
    layoutTriangle();
    return ZUtils::kSuccess;
}

ZUtils::Result TriangularSliderImpl::updateLayout()
{
    layoutTriangle();
    return UIControlBaseExt<UITriangularSlider>::updateLayout();
}

// Fits the largest equilateral triangle that leaves a band free on all sides. With a band of 20, a
// size of 257 by 257 keeps its width and uses a height of about 228; at 257 by 140 the height
// limits it and the width shrinks to about 155. The result sits at the top left of the control,
// and mExtent holds the part used.
void TriangularSliderImpl::layoutTriangle()
{
    const float band = mLabelBand;
    float width = mSize.x, height = mSize.y;
    if ((width - 2.0f * band) * kHeightPerSide + 2.0f * band > height)
        width = (height - 2.0f * band) / kHeightPerSide + 2.0f * band;
    height = (width - 2.0f * band) * kHeightPerSide + 2.0f * band;
    mExtent = Vec2(width, height);
    mCornerLeft = Vec2(band, height - band);
    mCornerRight = Vec2(width - band, height - band);
    mCornerTop = Vec2(width / 2.0f, band);
}

// The mean of the corners by weight: (1, 0) is the left corner, (0, 0) the top, and a third each
// the centre.
Vec2 TriangularSliderImpl::weightsToPoint(float left, float right) const
{
    const float top = 1.0f - left - right;
    return Vec2(left * mCornerLeft.x + right * mCornerRight.x + top * mCornerTop.x,
                left * mCornerLeft.y + right * mCornerRight.y + top * mCornerTop.y);
}

// Draws a line from each corner through the point to the opposite side and measures from the point
// to where it lands; a weight is its corner's share of the three distances. In the centre they are
// equal and each weight is a third. Distances are never negative, so left and right stay within 0
// to 1 outside the triangle too.
bool TriangularSliderImpl::pointToWeights(const Vec2& p, float& left, float& right) const
{
    const Vec2& a = mCornerLeft;
    const Vec2& b = mCornerRight;
    const Vec2& c = mCornerTop;
    // On a corner its own cevian has no direction: the corner's pure weights.
    const struct {
        const Vec2& corner;
        float left, right;
    } corners[3] = {{a, 1.0f, 0.0f}, {b, 0.0f, 1.0f}, {c, 0.0f, 0.0f}};
    for (const auto& corner : corners)
        if (p.x == corner.corner.x && p.y == corner.corner.y) {
            left = corner.left;
            right = corner.right;
            return true;
        }
    Vec2 footA, footB, footC;
    // Fails for a point level with a corner, on the parallel to the opposite side: that line never
    // meets the side.
    if (!intersect(a, p, b, c, footA) || !intersect(b, p, a, c, footB) || !intersect(c, p, a, b, footC))
        return false;
    const float dA = distance(p, footA), dB = distance(p, footB), dC = distance(p, footC);
    const float sum = dA + dB + dC;
    // Nearly parallel lines can cross so far away that the distances overflow; such a point is
    // refused instead of giving weights that are not numbers.
    if (!(sum > 0.0f) || !isfinite(sum))
        return false;
    left = dA / sum;
    right = dB / sum;
    return true;
}

bool TriangularSliderImpl::pointerClicked(const Vec2& point, int32_t button)
{
    float left = 0.0f, right = 0.0f;
    // The point is made relative to the control, as the corners are. One without weights leaves
    // the old ones, and the base class still gets the click.
    if (pointToWeights(minus(point, mRectangle.min), left, right))
        mainInterface()->setWeights(left, right);
    return UIControlBaseExt<UITriangularSlider>::pointerClicked(point, button);
}

ZUtils::Result TriangularSliderImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    block->addLine(mCornerLeft, mCornerRight, kUIWhite, kUIWhite);
    block->addLine(mCornerRight, mCornerTop, kUIWhite, kUIWhite);
    block->addLine(mCornerTop, mCornerLeft, kUIWhite, kUIWhite);
    const Vec2 handle = weightsToPoint(mWeights.x, mWeights.y);
    block->addGradientRect(
        ZMath::Box2f(handle.x - kHandleHalf, handle.y - kHandleHalf, handle.x + kHandleHalf, handle.y + kHandleHalf),
        kUIWhite, kUIWhite, kUIWhite, kUIWhite);
    // Without the font the captions are left out, and the triangle and handle are still delivered.
    if (const ZUtils::Ptr<ZScene::Font> font = uiFont(kSliderCaptionFont)) {
        // The text height is what the margins leave of the band: 16 for a band of 20 with margins
        // of 2.
        const float band = mLabelBand, margin = mLabelMargin, scale = band - 2.0f * margin;
        const float w = mExtent.x, h = mExtent.y;
        // The left and right captions share the band below the triangle, half the width each; the
        // top one has the upper band to itself.
        if (mLabelLeft)
            block->addText(ZMath::Box2f(margin, h - band + margin, w / 2.0f - margin, h - margin), kUIWhite, font.get(),
                           scale, mLabelLeft, kTextLeft | kTextTop);
        if (mLabelRight)
            block->addText(ZMath::Box2f(w / 2.0f + margin, h - band + margin, w - margin, h - margin), kUIWhite,
                           font.get(), scale, mLabelRight, kTextRight | kTextTop);
        if (mLabelTop)
            block->addText(ZMath::Box2f(margin, margin, w - margin, band - margin), kUIGrey, font.get(), scale,
                           mLabelTop, kTextCentred | kTextMiddle);
    }
    *out = block.detach();
    return ZUtils::kSuccess;
}

void TriangularSliderImpl::declareAttributes()
{
    declareUIntAttribute(&mAction, UIAttrAction, 0);
    UIControlBaseExt<UITriangularSlider>::declareAttributes();
}

} // namespace HV
