// The "Playback" box of a blend space's page: it makes the space's blended animation
// (through a blender whose float attributes are the blend parameters, one row each),
// holds it in a chain and plays the chain on the animated object the box's
// "Animating" row names, with play/pause, stop, loop and a position slider. The
// animator moves only with the host's periodic message (by the seconds it carries), so
// the preview runs while the page is shown and stops when it goes. A change of the
// blend space or of one of its points (the host's entry-changed message) builds the box
// again and stops.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "zanimation/Animation.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/AnimationPlayback.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// One blend parameter: the blender's attribute, what its row's value reaches (the
// attribute and the state, held by the value), the row's handler and widget.
struct BlendParameter {
    ZUtils::Ptr<ZShell::Attribute> attribute;
    // Its writes are the box's own changes, not ones of the space.
    std::shared_ptr<StdObjAnimationHelpers::AnimatingState> state;
};
struct BlendValue {
    BlendParameter parameter;
    ZUtils::Ptr<ControlHandler> handler;
    QPointer<QWidget> row;
};

class BlendSpacePlaybackHandler final
    : public QObject,
      public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    BlendSpacePlaybackHandler(ZUtils::Unknown* parent, Control* control, int32_t option);
    ~BlendSpacePlaybackHandler() override;

    void* getWidget() override { return mBox.data(); }
    // The box follows the host's messages; nothing to do here.
    ZUtils::Result update() override { return ZUtils::kSuccess; }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

    void onPlay();
    void onStop();
    void onLoop(bool checked);
    void onPositionMoved(int value);

private:
    void chooseDefaultAnimated();
    void buildWidgets(QWidget* parent, int32_t flags);
    void rebuild();
    void buildAttributeRow(BlendValue& row);
    void ensureAnimator();
    void updatePosition(float fraction);
    void updateDuration();
    void onTick(float seconds);
    void showPlaying(bool playing);

    Entry* edited() const;
    bool isPointOfSpace(Entry* entry) const;
    ZUtils::Ptr<ZAnimation::AnimationBlendSpace> blendSpace() const;

    // Made without make_shared: its type tag would pin the plug-in in memory.
    std::shared_ptr<StdObjAnimationHelpers::AnimatingState> mState{new StdObjAnimationHelpers::AnimatingState};
    StdObjAnimationHelpers::AnimatingRow mAnimatingRow;
    ZUtils::Ptr<ZAnimation::AnimationBlender> mBlender;
    ZUtils::Ptr<ZAnimation::AnimationChain> mChain;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    float mDuration = 0.0f;
    bool mPaused = true;
    std::vector<BlendValue> mRows;
    QPointer<QGroupBox> mBox;
    QPointer<QCheckBox> mLoop;
    QPointer<QSlider> mSlider;
    QPointer<QLabel> mPosition;
    QPointer<QLabel> mDurationText;
    QPointer<QPushButton> mPlay;
    QPointer<QPushButton> mStop;
};

} // namespace ZStudio
