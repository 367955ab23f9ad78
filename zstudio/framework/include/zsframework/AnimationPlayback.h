// The "Playback" control of the pages of animations, sets of animations and animation
// set links: it plays one animation of the edited object, or all of the set's in a row
// ("<all>"), on the object they animate, with play/pause, stop, loop and a position
// slider, through an animator of the animation library. The animator moves with the
// engine's tick (the host ticks it while its simulation runs); the display follows on
// the host's periodic message. An animation or a set is played on the object picked
// in the "Animating" row (a link plays on the object it names, and has no such row).
//
// A playback outlives its page: the process's PlaybackCache holds every handler with
// an animator until it stops, its animator ends (without loop) or the entry manager
// reports that one of its entries went; a page built again for the same object takes
// the running animator over. Pressing play while the host's simulation is paused
// starts it when the preference kAnimationAutostartPreference is on, and else asks.
//
//     auto playback = ZStudio::StdObjAnimationHelpers::createSimpleControlDesc("Playback");
//     addStateControl(group, playback.get(), entry, nullptr);
//
// States: idle (no animator), paused (animator at rate 0) and running (rate 1). Play
// goes from idle to running and toggles running and paused; stop goes back to idle, as
// does reaching the end of the selection with loop off.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPointer>

#include "zanimation/Animation.h"
#include "zanimation/Chain.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace ZStudio {

class PropsGroupBox;

namespace StdObjAnimationHelpers {

// The preference plug-in of the animation editors (in zsscene) and its switch.
inline constexpr ZUtils::UUID kPreferencesClass = ZUtils::UUID::literal("{9EB73580-C6DA-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kAutostartPreference = ZUtils::UUID::literal("{33E6B230-C6DA-11DD-A3EA-00FFF7E4FA55}");

// The key of the "Animating" row, and the object names of the control's widgets.
inline constexpr const char* kAnimatingKey = "zstudio:scene:AnimationPlaybackAnimating";
inline constexpr const char* kPlaybackBoxName = "AnimationPlayback";
inline constexpr const char* kAnimationChoiceName = "Animation";
inline constexpr const char* kPositionSliderName = "PositionController";
inline constexpr const char* kPositionLabelName = "PositionDisplay";
inline constexpr const char* kDurationLabelName = "DurationDisplay";
inline constexpr const char* kPlayButtonName = "PlayButton";
inline constexpr const char* kStopButtonName = "StopButton";
inline constexpr const char* kLoopBoxName = "Loop";

// A new chain element holding the animation (null when none can be made).
ZUtils::Ptr<ZAnimation::AnimationChain> createAnimationChain(ZAnimation::Animation* animation);

// What the "Animating" value shares with its control: the value lives in the host's
// undo steps, so it holds this, never the control.
struct AnimatingState {
    ZUtils::Ptr<Entry> animating;
    // The entry-changed notice the host sends after the value's write is the
    // control's own, not a change of the edited object.
    bool ownChange = false;
};

// The "Animating" row of a playback box: an object value, under the key, of the
// animated object the state holds (a write marks the state's next change as its own),
// with its description and its handler inside the box.
class AnimatingRow {
public:
    AnimatingRow() = default;
    AnimatingRow(const char* key, Entry* edited, const std::shared_ptr<AnimatingState>& state, QWidget* box);

    // The handler's widget; null without one.
    QWidget* widget() const;
    // Lets go of the handler, then of the value.
    void release();

private:
    ZUtils::Ptr<ControlDesc> mDesc;
    ZUtils::Ptr<Value> mValue;
    ZUtils::Ptr<ControlHandler> mHandler;
};

// The position slider of a playback box (0 to 100, a step a page) and its text, side
// by side in a new row of the parent.
struct PositionRow {
    QWidget* row = nullptr;
    QSlider* slider = nullptr;
    QLabel* text = nullptr;
};
PositionRow makePositionRow(QWidget* parent, const char* sliderName, const char* textName);

// Shows the fraction of the total seconds on the text and the slider (the slider
// moves without signals); either may be null.
void showPlaybackPosition(QSlider* slider, QLabel* text, float total, float fraction);
// "Duration: " and the seconds, as a playback box shows them.
QString playbackDurationText(float seconds);
// Moves the animator to the position (0 to 1) of the element, which it plays from now
// on (bound to its object at once when it played another one before).
void placeAnimator(ZAnimation::Animator* animator, ZAnimation::Animation* element, float position);

class AnimationPlaybackHandlerSS : public QObject {
    Q_OBJECT

protected slots:
    virtual void onPlay() = 0;
    virtual void onStop() = 0;
    virtual void onLoop(bool on) = 0;
    virtual void onPositionMoved(int percent) = 0;
    virtual void onAnimation(int row) = 0;
};

class AnimationPlaybackHandler final
    : public AnimationPlaybackHandlerSS,
      public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    // The parent's handler flags with kExpandedRowsFlag build the wide box; the option
    // is not used.
    AnimationPlaybackHandler(ZUtils::Unknown* parent, Control* control, int32_t option);
    ~AnimationPlaybackHandler() override;

    // The box; null once it is gone.
    void* getWidget() override;
    // The display follows the host's messages.
    ZUtils::Result update() override { return ZUtils::kSuccess; }
    // The periodic message refreshes the display; a change of the edited object or of
    // its set lists the animations again.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

    Entry* editedEntry() const { return mEdited.get(); }
    ZAnimation::Animator* animator() const { return mAnimator.get(); }
    bool holdsEntry(Entry* entry) const;
    float total() const { return mTotal; }

    void onPlay() override;
    void onStop() override;
    void onLoop(bool on) override;
    void onPositionMoved(int percent) override;
    void onAnimation(int row) override;

private:
    friend class PlaybackCache;

    void findAnimating();
    void buildWidgets(QWidget* parent, bool wide);
    void dropChain();
    void fillAnimations(bool initial);
    void selectAnimation(int row, bool stopFirst);
    ZUtils::Ptr<ZShell::ObjectSet> sourceSet() const;
    ZUtils::Ptr<ZShell::AttributeProvider> animatedObject() const;
    void ensureAnimator();
    void updateControls();
    void showPosition(float fraction);
    void showDuration();
    void askToStartSimulation();

    ZUtils::Ptr<Entry> mEdited;
    ZUtils::Ptr<Entry> mSource;
    // Made without make_shared: its type tag would pin the plug-in in memory.
    std::shared_ptr<AnimatingState> mAnimating{new AnimatingState};
    std::vector<ZUtils::Ptr<Entry>> mEntries;
    ZUtils::Ptr<ZAnimation::AnimationChain> mHead;
    ZUtils::Ptr<ZAnimation::AnimationChain> mTail;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    float mTotal = 0.0f;
    std::map<ZAnimation::Animation*, float> mStarts;
    bool mAllMode = false;
    QPointer<PropsGroupBox> mBox;
    QComboBox* mChoice = nullptr;
    QCheckBox* mLoop = nullptr;
    QSlider* mSlider = nullptr;
    QLabel* mPosition = nullptr;
    QLabel* mDuration = nullptr;
    QPushButton* mPlay = nullptr;
    QPointer<QPushButton> mStop;
    // 0 play, 1 pause.
    QIcon mIconSets[2];
    AnimatingRow mAnimatingRow;
    ReceiverBase mSubscriptions{this};
};

// The running playbacks of the process (made on first use, kept to its end).
class PlaybackCache final : public ZUtils::Implement<ZAnimation::AnimatorListener, ZMessage::Receiver> {
public:
    static PlaybackCache* instance();
    // Only through instance().
    PlaybackCache();

    // Holds the handler while its animator runs, and hears the animator.
    void addPlayback(AnimationPlaybackHandler* handler);
    void removePlayback(AnimationPlaybackHandler* handler);
    // A new page's handler takes over the animator of the first held handler of the same
    // object (or of one of the animations it plays): its animator, animated object,
    // played entries, mode and chain.
    void adoptPlayback(AnimationPlaybackHandler* handler);
    // Stops the playbacks of the entry (its edited object or one it plays), unless kept.
    void stopPlaybacksFor(Entry* entry, bool keep);
    const std::vector<ZUtils::Ptr<AnimationPlaybackHandler>>& playbacks() const { return mHandlers; }

    // An entry that went (the entry manager's kEntryListedMessage without its
    // "appeared" bit) stops the playbacks of it.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;
    // An animator that ended lets its handler go.
    void animatorStateChanged(ZAnimation::Animator* animator, uint32_t event) override;

private:
    std::vector<ZUtils::Ptr<AnimationPlaybackHandler>> mHandlers;
    ReceiverBase mSubscriptions{this};
};

// The description of a "Playback" control with the label.
inline ZUtils::Ptr<SimpleControlDesc<AnimationPlaybackHandler>> createSimpleControlDesc(const char* label)
{
    return ZStudio::createSimpleControlDesc<AnimationPlaybackHandler>(label);
}

// Whether the host's simulation clock ticks the engine now (its pause switch exists and
// is off); a preview that drives the engine's clock itself must not tick it as well.
bool hostSimulationRunning();

} // namespace StdObjAnimationHelpers

} // namespace ZStudio
