// The four layouts. Each reads and writes children only through the container
// interface and the controls' attributes; sizes are written only when they differ,
// positions always; invisible children take no room.
#pragma once

#include "uihelp/UIControl.h"
#include "zutils/Implement.h"

namespace HV {

class VerticalLayoutImpl final : public ZUtils::Implement<UILayout> {
public:
    ZUtils::Result layout(UIControlContainer* container) override;

private:
    const float mSpacing = 4.0f;
    const float mInset = 5.0f;
};

class VerticalGrowLayoutImpl final : public ZUtils::Implement<UILayout> {
public:
    ZUtils::Result layout(UIControlContainer* container) override;

private:
    const float mSpacing = 4.0f;
    const float mInset = 5.0f;
};

class HorizontalLayoutImpl final : public ZUtils::Implement<UILayout> {
public:
    ZUtils::Result layout(UIControlContainer* container) override;

private:
    const float mSpacing = 4.0f;
};

class SingleChildLayoutImpl final : public ZUtils::Implement<UILayout> {
public:
    ZUtils::Result layout(UIControlContainer* container) override;
};

} // namespace HV
