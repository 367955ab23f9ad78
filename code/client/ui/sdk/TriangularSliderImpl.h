// The triangular slider: the triangle fitted into the control below and above a band
// for the captions, the handle at the weighted sum of the corners, and a click turned
// into weights by the cevians through the clicked point.
#pragma once

#include "uihelp/UIControlBaseExt.h"
#include "uihelp/UITriangularSlider.h"

namespace HV {

class TriangularSliderImpl final : public UIControlBaseExt<UITriangularSlider> {
public:
    using Vec2 = ZMath::Vec2<float>;

    TriangularSliderImpl();

    ZUtils::Result setLabels(const char* left, const char* right, const char* top) override;
    ZUtils::Result setWeights(float left, float right) override;
    ZUtils::Result getWeights(float* left, float* right) override;

    ZUtils::Result loadImages() override;
    ZUtils::Result updateLayout() override;
    bool pointerClicked(const Vec2& point, int32_t button) override;
    ZUtils::Result createDrawBlock(UIDrawBlock** out) override;

    // The triangle's corners and bounding box for the control's size.
    void layoutTriangle();
    Vec2 weightsToPoint(float left, float right) const;
    // The weights of the lower left and right corners for a local point; false when the
    // point gives none (a cevian parallel to the opposite side). A point on a corner
    // gives that corner's pure weights.
    bool pointToWeights(const Vec2& point, float& left, float& right) const;

    const Vec2& extent() const { return mExtent; }
    const Vec2& cornerLeft() const { return mCornerLeft; }
    const Vec2& cornerRight() const { return mCornerRight; }
    const Vec2& cornerTop() const { return mCornerTop; }

protected:
    void declareAttributes() override;

private:
    Vec2 mExtent{0.0f, 0.0f};
    float mLabelBand = 40.0f;
    float mLabelMargin = 10.0f;
    Vec2 mCornerLeft{0.0f, 0.0f};
    Vec2 mCornerRight{0.0f, 0.0f};
    Vec2 mCornerTop{0.0f, 0.0f};
    Vec2 mWeights{0.2f, 0.3f};
    const char* mLabelLeft = nullptr;
    const char* mLabelRight = nullptr;
    const char* mLabelTop = nullptr;
    uint32_t mAction = 0;
    bool mFiringValueChanged = false;
};

} // namespace HV
