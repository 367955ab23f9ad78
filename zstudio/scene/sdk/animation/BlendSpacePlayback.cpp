/*
 * Previews a blend space on a chosen object, with one row per blend parameter, a position slider,
 * play, stop and loop. rebuild() makes a blender and its blended animation from the space's points
 * and puts that animation in a chain; an animator, created when playing or dragging first needs
 * it, plays the chain on the object. Messages drive the rest: periodic ones move the animator, and
 * changes of the space or its points lead back to rebuild(). The parameter rows, the
 * animated-object row and the handler share mState, which holds the animated entry and the flag
 * for the box's own changes.
 */
#include "BlendSpacePlayback.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "EntryChanges.h"
#include "PageLists.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/Subscriptions.h"
#include "zsscene/AnimationEditors.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZAnimation::AnimationBlendSpace;

// A blend parameter row reads and writes the blender's attribute (one of a blender that
// is gone refuses writes).
float getParameter(BlendParameter parameter, AnimationBlendSpace*)
{
    return parameter.attribute ? parameter.attribute->getFloat() : 0.0f;
}

// A successful write sets the shared flag, and receive() then skips one change message about the
// space. Without it that message would run rebuild(), which deletes the row being edited and
// replaces the blender that holds the new value. A failed write leaves the flag alone, so it
// cannot hide a later real change.
ZUtils::Result setParameter(BlendParameter parameter, AnimationBlendSpace*, float value)
{
    const ZUtils::Result result = parameter.attribute ? parameter.attribute->setFloat(value) : ZUtils::kFailure;
    if (ZUtils::succeeded(result))
        parameter.state->ownChange = true;
    return result;
}

using ParameterValue = AdaptArgFnValueImpl<AnimationBlendSpace, float, BlendParameter>;

// Accepts a null space and gives an empty list for it, as for a failed call; callers pass
// blendSpace().get() without testing it.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> pointsOf(AnimationBlendSpace* space)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> points;
    if (!space || ZUtils::failed(space->getPoints(points.put())) || !points)
        return {};
    return collectedObjects(points.get());
}

// Objects compare by their identity (their ZUtils::Unknown).
bool setHolds(ZShell::ObjectSet* set, ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    ZUtils::Ptr<ZUtils::Unknown> identity;
    if (!set || ZUtils::failed(identity.query(object)) || ZUtils::failed(set->getKeys(keys.put())) || !keys)
        return false;
    // Both sides are asked for ZUtils::Unknown before the pointers are compared, since pointers to
    // two different interfaces of one object may differ.
    for (uint32_t key : ZUtils::itemsOf(keys.get())) {
        ZUtils::Ptr<ZUtils::Unknown> member;
        if (ZUtils::succeeded(set->getObject(key, ZUtils::Unknown::kIID, member.putVoid())) && member &&
            member.get() == identity.get())
            return true;
    }
    return false;
}

QIcon styleIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

// The order matters: the default object is put into mState before buildWidgets hands that state to
// the animated-object row, and the widgets exist before rebuild() fills and enables them.
BlendSpacePlaybackHandler::BlendSpacePlaybackHandler(ZUtils::Unknown* parent, Control* control, int32_t option)
    : ControlHandlerBase(control)
{
    chooseDefaultAnimated();
    buildWidgets(parentWidgetOf(parent), option);
    subscribeReceiver(this, true);
    if (ZUtils::Ptr<CentralObject> central(kCentralObjectClass); central)
        subscribeToSource(this, central.get(), true);
    rebuild();
}

// Unsubscribes first, so no message starts a rebuild or a tick during the teardown. Playback then
// stops while the chain and the widgets still exist, and the row handlers are released before the
// box that contains their widgets is deleted. Deleting a null box does nothing.
BlendSpacePlaybackHandler::~BlendSpacePlaybackHandler()
{
    if (ZUtils::Ptr<CentralObject> central(kCentralObjectClass); central)
        subscribeToSource(this, central.get(), false);
    subscribeReceiver(this, false);
    onStop();
    for (BlendValue& row : mRows)
        row.handler = nullptr;
    mRows.clear();
    mAnimatingRow.release();
    delete mBox.data();
}

Entry* BlendSpacePlaybackHandler::edited() const
{
    ZUtils::Ptr<EntryControl> control;
    ZUtils::Ptr<Entry> entry;
    if (!mControl || ZUtils::failed(control.query(mControl.get())) || ZUtils::failed(control->getEntry(entry.put())))
        return nullptr;
    // The control holds the entry as long as this handler lives.
    return entry.get();
}

// Null when there is no entry or it gives no blend space; pointsOf and rebuild both cope with
// that.
ZUtils::Ptr<AnimationBlendSpace> BlendSpacePlaybackHandler::blendSpace() const
{
    ZUtils::Ptr<AnimationBlendSpace> space;
    if (Entry* entry = edited())
        entry->getObject(AnimationBlendSpace::kIID, space.putVoid());
    return space;
}

// The object that an animation set link animates with the set holding the animation
// of one of the space's points (the first found, in point order).
void BlendSpacePlaybackHandler::chooseDefaultAnimated()
{
    // Listed once, as the same links are searched again for each point.
    const std::vector<ZUtils::Ptr<Entry>> linkEntries = listedEntries(ZAnimation::AnimationSetLink::kIID);
    for (const ZUtils::Ptr<ZUtils::Unknown>& object : pointsOf(blendSpace().get())) {
        ZUtils::Ptr<ZAnimation::AnimationBlendPoint> point;
        ZUtils::Ptr<ZAnimation::Animation> animation;
        if (ZUtils::failed(point.query(object.get())) || ZUtils::failed(point->getAnimation(animation.put())) ||
            !animation)
            continue;
        for (const ZUtils::Ptr<Entry>& linkEntry : linkEntries) {
            ZUtils::Ptr<ZAnimation::AnimationSetLink> link;
            ZUtils::Ptr<ZShell::ObjectSet> set;
            ZUtils::Ptr<ZShell::AttributeProvider> animating;
            if (ZUtils::failed(linkEntry->getObject(ZAnimation::AnimationSetLink::kIID, link.putVoid())) || !link ||
                ZUtils::failed(link->getAnimationSet(set.put())) || !setHolds(set.get(), animation.get()) ||
                ZUtils::failed(link->getAttributes(animating.put())) || !animating)
                continue;
            // The first hit ends both loops. With points A and B, where only B's animation is in a
            // linked set, A passes through all links without a match and B's link decides. A link
            // whose animated object has no entry is passed over, and with no hit at all
            // mState->animating keeps its value.
            if (ZUtils::Ptr<Entry> found = findObjectEntry(animating.get())) {
                mState->animating = found;
                return;
            }
        }
    }
}

void BlendSpacePlaybackHandler::buildWidgets(QWidget* parent, int32_t flags)
{
    mBox = new QGroupBox(parent);
    mBox->setObjectName(kBlendSpacePlaybackBox);
    mBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    mBox->setFlat(false);
    auto* layout = new QVBoxLayout(mBox);
    layout->setContentsMargins(5, 5, 5, 5);

    (void)flags;
    mAnimatingRow = StdObjAnimationHelpers::AnimatingRow(kPlaybackAnimatingKey, edited(), mState, mBox.data());
    if (QWidget* widget = mAnimatingRow.widget())
        layout->addWidget(widget);

    const StdObjAnimationHelpers::PositionRow position =
        StdObjAnimationHelpers::makePositionRow(mBox, kPlaybackSlider, kPlaybackPositionLabel);
    mSlider = position.slider;
    mPosition = position.text;
    // sliderMoved is sent only while the user drags, so moving the slider from code during
    // playback does not come back as a seek. Having this as the context object makes Qt drop the
    // connection together with the handler.
    QObject::connect(mSlider, &QSlider::sliderMoved, this, [this](int value) { onPositionMoved(value); });
    layout->addWidget(position.row);

    auto* controlsRow = new QWidget(mBox);
    auto* controls = new QHBoxLayout(controlsRow);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(4);
    mPlay = new QPushButton(controlsRow);
    mPlay->setObjectName(kPlaybackPlayButton);
    mPlay->setFixedWidth(22);
    mPlay->setIcon(styleIcon(QStyle::SP_MediaPlay));
    QObject::connect(mPlay, &QPushButton::released, this, [this] { onPlay(); });
    mStop = new QPushButton(controlsRow);
    mStop->setObjectName(kPlaybackStopButton);
    mStop->setFixedWidth(22);
    mStop->setIcon(styleIcon(QStyle::SP_MediaStop));
    QObject::connect(mStop, &QPushButton::released, this, [this] { onStop(); });
    mLoop = new QCheckBox(tr("Loop"), controlsRow);
    mLoop->setObjectName(kPlaybackLoopBox);
    // Checked before the signal is connected, so onLoop does not run here; onPlay applies the
    // box's state to the chain later.
    mLoop->setChecked(true);
    QObject::connect(mLoop, &QCheckBox::toggled, this, [this](bool checked) { onLoop(checked); });
    mDurationText = new QLabel(controlsRow);
    mDurationText->setObjectName(kPlaybackDurationLabel);
    controls->addWidget(mPlay);
    controls->addWidget(mStop);
    controls->addWidget(mLoop);
    controls->addWidget(mDurationText);
    controls->addStretch(1);
    layout->addWidget(controlsRow);
}

void BlendSpacePlaybackHandler::rebuild()
{
    // Has to come before the chain is dropped, because onStop still clears the chain's next link.
    // It also enables the slider, so the enabling further down must come after it.
    onStop();
    mChain = nullptr;
    mDuration = 0.0f;
    // Each handler is let go before its widget is deleted. Deleting the widget also takes it out
    // of the box's layout, which keeps the insert position in buildAttributeRow right.
    for (BlendValue& row : mRows) {
        row.handler = nullptr;
        delete row.row.data();
    }
    mRows.clear();
    ZUtils::Ptr<AnimationBlendSpace> space = blendSpace();
    ZUtils::Ptr<ZAnimation::Animation> blended;
    if (space && ZUtils::succeeded(mBlender.create(ZAnimation::CAnimationBlender::kCLSID)) && mBlender)
        mBlender->createBlendedAnimation(space.get(), blended.put());
    ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
    // Attributes are read only when this run produced a blend, so a blender left from an earlier
    // run adds no rows. Items that are not attributes are left out.
    if (blended && mBlender && ZUtils::succeeded(mBlender->getAttributes(attributes.put())) && attributes) {
        for (const ZUtils::Ptr<ZUtils::Unknown>& item : collectedObjects(attributes.get())) {
            BlendValue row;
            row.parameter.state = mState;
            if (ZUtils::succeeded(row.parameter.attribute.query(item.get())))
                mRows.push_back(std::move(row));
        }
    }
    if (mBox) {
        for (BlendValue& row : mRows)
            buildAttributeRow(row);
    }
    // A blend alone is not enough: a space without points keeps play, stop and slider disabled.
    const bool enabled = blended && !pointsOf(space.get()).empty();
    for (QWidget* widget : {static_cast<QWidget*>(mPlay.data()), static_cast<QWidget*>(mStop.data()),
                            static_cast<QWidget*>(mSlider.data())}) {
        if (widget)
            widget->setEnabled(enabled);
    }
    // The blend is played through a chain because a chain can have a next link, which onLoop uses
    // for repeating. Without a blend the chain stays null and the duration 0, and onPlay and
    // onPositionMoved then start nothing.
    if (blended) {
        mDuration = blended->getDuration();
        ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
        if (ZUtils::succeeded(mChain.create(ZAnimation::CAnimationChain::kCLSID)) && mChain &&
            ZUtils::succeeded(holder.query(mChain.get())))
            holder->setAnimation(blended.get());
    }
    updateDuration();
    updatePosition(0.0f);
}

// The row: the parameter's name, then its float value under the name's key.
void BlendSpacePlaybackHandler::buildAttributeRow(BlendValue& row)
{
    ZUtils::String name;
    ZShell::Attribute* attribute = row.parameter.attribute.get();
    appendSymbolName(attribute->getId(), name);
    ZUtils::String key;
    // The key contains the slot as well as the id, so attributes that share an id but differ in
    // slot get different keys.
    formatAttributeRef({attribute->getId(), static_cast<int32_t>(attribute->getSlot())}, key);
    ZUtils::Ptr<ControlDesc> description = makePlainValueDesc({key.utf8(), name.utf8(), name.utf8(), nullptr}, 1);
    auto* widget = new QWidget(mBox);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(name.utf8()), widget));
    // The value gets its own copy of row.parameter, with the attribute and the shared state, and
    // passes it to getParameter and setParameter on each access.
    ZUtils::Ptr<ParameterValue> value =
        ZUtils::make<ParameterValue>(nullptr, edited(), description.get(), &getParameter, &setParameter,
                                     ArgumentAccess<AnimationBlendSpace, float, BlendParameter>{row.parameter});
    ZUtils::Ptr<WidgetParent> inside = widgetParent(widget);
    if (value && ZUtils::succeeded(value->createHandler(inside.get(), row.handler.put())) && row.handler) {
        if (auto* shown = static_cast<QWidget*>(row.handler->getWidget()))
            layout->addWidget(shown, 1);
    }
    row.row = widget;
    // Inserted above the position and play rows.
    if (auto* box = qobject_cast<QVBoxLayout*>(mBox->layout()))
        box->insertWidget(box->count() - 2, widget);
    widget->show();
}

// A point of the space changed: the blend changes with it.
bool BlendSpacePlaybackHandler::isPointOfSpace(Entry* entry) const
{
    // Asks the entry for ZUtils::Unknown so that the comparison below is between identities, as in
    // setHolds.
    ZUtils::Ptr<ZUtils::Unknown> changed;
    if (ZUtils::failed(entry->getObject(ZUtils::Unknown::kIID, changed.putVoid())) || !changed)
        return false;
    for (const ZUtils::Ptr<ZUtils::Unknown>& point : pointsOf(blendSpace().get())) {
        ZUtils::Ptr<ZUtils::Unknown> identity;
        if (ZUtils::succeeded(identity.query(point.get())) && identity.get() == changed.get())
            return true;
    }
    return false;
}

// Creates the animator at most once until onStop drops it, so play and slider work on the same
// one. It may return without an animator, when no object is chosen, there is no chain or the
// object has no attributes; callers therefore test mAnimator again afterwards.
void BlendSpacePlaybackHandler::ensureAnimator()
{
    if (mAnimator || !mState->animating || !mChain)
        return;
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    if (ZUtils::failed(mState->animating->getObject(ZShell::AttributeProvider::kIID, target.putVoid())) || !target ||
        ZUtils::failed(mAnimator.create(ZAnimation::CAnimator::kCLSID)) || !mAnimator)
        return;
    // Moved by the host's periodic message only.
    mAnimator->setTicking(false);
    mAnimator->setAnimating(target.get());
    mAnimator->play(mChain.get(), 1.0f);
    // A time scale of 0 leaves the new animator paused, which is what dragging the slider needs;
    // onPlay raises it to 1.
    mAnimator->setTimeScale(0.0f);
    // Binds the chain to the target now, without moving it.
    mAnimator->tick(nullptr, 0, 0.0f);
}

// The slider is locked while playing, so a drag cannot compete with the ticks for the position.
void BlendSpacePlaybackHandler::showPlaying(bool playing)
{
    if (mSlider)
        mSlider->setEnabled(!playing);
    if (mPlay)
        mPlay->setIcon(styleIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void BlendSpacePlaybackHandler::onPlay()
{
    if (!mChain)
        return;
    // Applied at each press because onStop clears the chain's next link and rebuild() makes a new
    // chain without one.
    onLoop(mLoop && mLoop->isChecked());
    mPaused = !mPaused;
    ensureAnimator();
    if (!mAnimator)
        return;
    // Pausing only sets the time scale to 0. The animator and its position remain, so the next
    // press goes on from the same place.
    mAnimator->setTimeScale(mPaused ? 0.0f : 1.0f);
    showPlaying(!mPaused);
}

// Can be called again when nothing plays: without an animator it only sets the paused state and
// resets the buttons. Otherwise it drops the animator, so the next play or drag creates a new one
// on the object chosen by then, and the display returns to 0.
void BlendSpacePlaybackHandler::onStop()
{
    mPaused = true;
    if (mAnimator) {
        mAnimator->stop();
        mAnimator = nullptr;
        if (mChain)
            mChain->setNext(nullptr, 1.0f, 0.0f);
        updatePosition(0.0f);
    }
    if (mStop)
        showPlaying(false);
}

// A chain that is its own next starts again at its end; a null next lets it run out. A change of
// the box during playback takes effect on the current chain.
void BlendSpacePlaybackHandler::onLoop(bool checked)
{
    if (mChain)
        mChain->setNext(checked ? mChain.get() : nullptr, 1.0f, 0.0f);
}

void BlendSpacePlaybackHandler::onPositionMoved(int value)
{
    // The slider counts in hundredths of the duration: value 25 gives 0.25, and with a duration of
    // 4 the text reads 1.000. The text is updated even when there is nothing to animate.
    const float fraction = static_cast<float>(value) / 100.0f;
    if (mPosition)
        mPosition->setText(QString::number(fraction * mDuration, 'f', 3));
    if (!mChain)
        return;
    ensureAnimator();
    if (!mAnimator)
        return;
    StdObjAnimationHelpers::placeAnimator(mAnimator.get(), mChain.get(), fraction);
}

void BlendSpacePlaybackHandler::onTick(float seconds)
{
    // The stop button being gone means that the widgets were destroyed while the handler still
    // receives messages, so playback is ended.
    if (!mStop) {
        onStop();
        return;
    }
    if (!mAnimator || mPaused)
        return;
    mAnimator->tick(nullptr, 0, seconds);
    const float position = mAnimator->getPosition();
    // The position is a fraction of the duration, with 1.0 as its end. At the end without looping
    // onStop resets the display to 0; with looping nothing is shown for this tick, and the chain's
    // next link carries playback on.
    if (position < 1.0f)
        updatePosition(position);
    else if (!mLoop || !mLoop->isChecked())
        onStop();
}

void BlendSpacePlaybackHandler::updatePosition(float fraction)
{
    if (mBox)
        StdObjAnimationHelpers::showPlaybackPosition(mSlider, mPosition, mDuration, fraction);
}

void BlendSpacePlaybackHandler::updateDuration()
{
    if (mDurationText)
        mDurationText->setText(StdObjAnimationHelpers::playbackDurationText(mDuration));
}

ZUtils::Result BlendSpacePlaybackHandler::receive(ZMessage::MessageManager*, ZUtils::Unknown*,
                                                  ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    const uint32_t type = message->getType();
    ZUtils::Ptr<ZMessage::Field> field;
    if (type == kPeriodicMessage) {
        // A message without the elapsed time counts as 0 seconds, so the tick does not advance the
        // animation.
        float seconds = 0.0f;
        if (ZUtils::succeeded(message->getField(kElapsedSecondsField, field.put())) && field)
            seconds = field->getFloat();
        onTick(seconds);
        return ZUtils::kSuccess;
    }
    const ZUtils::Ptr<Entry> about = messageObject<Entry>(message, kEntryField);
    // The test of about comes first because with no object chosen animating is null too, and two
    // null pointers would compare equal.
    if (type == kEntryListedMessage && about && about.get() == mState->animating.get()) {
        // The animated object went.
        ZUtils::Ptr<ZMessage::Field> flags;
        // Only a flag that is present and true means the entry is still listed; a missing or
        // unreadable flag stops playback as well.
        if (ZUtils::failed(message->getField(kFlagsField, flags.put())) || !flags || !flags->getBool())
            onStop();
    } else if (type == kEntryChangedMessage && about && about.get() == edited()) {
        // The box's own settings change no part of the space.
        if (mState->ownChange)
            mState->ownChange = false;
        else
            rebuild();
    } else if (type == kEntryChangedMessage && about && isPointOfSpace(about.get())) {
        rebuild();
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
