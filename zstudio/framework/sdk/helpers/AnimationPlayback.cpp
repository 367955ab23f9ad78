// The animation playback control. Index:
//   helpers               the "Animating" value's functions, sets' keys and animations,
//                         chain elements, preferences read and written
//   the box's parts       AnimatingRow, makePositionRow, showPlaybackPosition,
//                         playbackDurationText, placeAnimator (also the blend
//                         space's playback)
//   construction          AnimationPlaybackHandler(), findAnimating, buildWidgets
//   the selection         fillAnimations, selectAnimation, dropChain
//   playing               ensureAnimator, onPlay, askToStartSimulation, onStop, onLoop,
//                         onAnimation, onPositionMoved
//   the display           updateControls, showPosition, showDuration, receive
//   the cache             PlaybackCache
#include "zsframework/AnimationPlayback.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/GroupBox.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace StdObjAnimationHelpers {

namespace {

using ZAnimation::Animation;
using ZAnimation::AnimationChain;

using StateRef = std::shared_ptr<AnimatingState>;

// The "Animating" row reads and writes the control's animated object.
ZUtils::Result getAnimating(StateRef state, ZUtils::Unknown*, ZShell::AttributeProvider** out)
{
    *out = nullptr;
    // Fails while no animated object is chosen, and the caller's pointer is then the null set
    // above.
    return state->animating
               ? state->animating->getObject(ZShell::AttributeProvider::kIID, reinterpret_cast<void**>(out))
               : ZUtils::kFailure;
}

ZUtils::Result setAnimating(StateRef state, ZUtils::Unknown*, ZShell::AttributeProvider* provider)
{
    // The row hands over an object, but the shared state keeps the entry found for it;
    // getAnimating goes back from the entry to the object.
    state->animating = findObjectEntry(provider);
    // Marks the next change message about the edited entry as caused by this row, so that
    // AnimationPlaybackHandler::receive does not refill the list and stop the playback.
    state->ownChange = true;
    return ZUtils::kSuccess;
}

using AnimatingValue = AdaptPtrFnValueImpl<ZUtils::Unknown, ZShell::AttributeProvider, StateRef>;

// The keys of the set, in its order.
std::vector<uint32_t> keysOf(ZShell::ObjectSet* set)
{
    ZUtils::Ptr<ZUtils::SymbolIDCollector> collector;
    // A null set or a failed call counts as a set without animations.
    if (!set || ZUtils::failed(set->getKeys(collector.put())))
        return {};
    return ZUtils::itemsOf(collector.get());
}

ZUtils::Ptr<Animation> animationOf(ZShell::ObjectSet* set, uint32_t key)
{
    ZUtils::Ptr<Animation> animation;
    // The set must not be null. A key whose object can't be had as an Animation gives null, which
    // callers skip.
    if (ZUtils::failed(set->getObject(key, Animation::kIID, animation.putVoid())))
        animation.reset();
    return animation;
}

Animation* asAnimation(AnimationChain* element)
{
    // This pointer also serves as the key of mStarts, where it is compared with the animation the
    // animator says it is playing.
    return static_cast<Animation*>(element);
}

ZUtils::Ptr<AnimationChain> nextOf(AnimationChain* element)
{
    ZUtils::Ptr<Animation> next;
    float speed = 0.0f;
    float offset = 0.0f;
    ZUtils::Ptr<AnimationChain> chain;
    // The host gives the next element as an Animation, so it has to be queried for its chain side.
    // The result is null at the end of the chain and for an animation that is not a chain element.
    if (element && ZUtils::succeeded(element->getNext(next.put(), &speed, &offset)) && next)
        chain.query(next.get());
    return chain;
}

ZUtils::Ptr<Value> findPreference(const ZUtils::UUID& id)
{
    ZUtils::Ptr<PreferenceRegistry> preferences(kPreferenceManagerClass);
    ZUtils::Ptr<Value> value;
    // Null stands for a missing registry as well as an unknown preference.
    if (!preferences || ZUtils::failed(preferences->findPreference(id, value.put())))
        value.reset();
    return value;
}

void writeBool(Value* value, bool on)
{
    ZUtils::Ptr<Variant> variant = newVariant();
    // Does nothing when the preference is missing or no variant can be made, so callers may pass a
    // null value.
    if (value && variant && ZUtils::succeeded(variant->setBool(on)))
        value->setValue(variant.get());
}

// The entries the host lists under the entry, in order.
std::vector<ZUtils::Ptr<Entry>> childrenOf(Entry* entry)
{
    std::vector<ZUtils::Ptr<Entry>> children;
    ZUtils::Ptr<ObjectList> list;
    // Failures give an empty list, which lets callers loop over the result without a test.
    if (!entry || ZUtils::failed(list.create(kObjectListClass)) || !list ||
        ZUtils::failed(entry->getChildren(list.get())))
        return children;
    for (uint32_t i = 0; i < list->getCount(); ++i) {
        ZUtils::Ptr<Entry> child;
        uint32_t flags = 0;
        if (ZUtils::succeeded(list->get(i, child.put(), &flags)) && child)
            children.push_back(child);
    }
    return children;
}

QIcon styleIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

ZUtils::Ptr<AnimationChain> createAnimationChain(Animation* animation)
{
    ZUtils::Ptr<AnimationChain> chain;
    ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
    // Chain and holder are two interfaces of one object: the chain side links elements, the holder
    // side takes the animation this element plays.
    if (ZUtils::failed(chain.create(ZAnimation::CAnimationChain::kCLSID)) || !chain ||
        ZUtils::failed(holder.query(chain.get())))
        return {};
    holder->setAnimation(animation);
    return chain;
}

AnimatingRow::AnimatingRow(const char* key, Entry* edited, const std::shared_ptr<AnimatingState>& state, QWidget* box)
{
    mDesc = makeObjectValueDesc({key, "Animating", "The animated object", nullptr}, ZShell::AttributeProvider::kIID, 1,
                                true, true);
    mValue = ZUtils::make<AnimatingValue>(
        nullptr, edited, mDesc.get(), &getAnimating, &setAnimating,
        PtrArgumentAccess<ZUtils::Unknown, ZShell::AttributeProvider, ZShell::AttributeProvider, StateRef>{state});
    ZUtils::Ptr<WidgetParent> inside = widgetParent(box);
    // Without a handler, widget() gives null and buildWidgets leaves the row out.
    if (mValue && ZUtils::failed(mValue->createHandler(inside.get(), mHandler.put())))
        mHandler = nullptr;
}

QWidget* AnimatingRow::widget() const
{
    return mHandler ? static_cast<QWidget*>(mHandler->getWidget()) : nullptr;
}

void AnimatingRow::release()
{
    // The handler was created by the value, so it is let go first.
    mHandler = nullptr;
    mValue = nullptr;
}

PositionRow makePositionRow(QWidget* parent, const char* sliderName, const char* textName)
{
    PositionRow made;
    made.row = new QWidget(parent);
    auto* layout = new QHBoxLayout(made.row);
    layout->setContentsMargins(0, 0, 0, 0);
    made.slider = new QSlider(Qt::Horizontal, made.row);
    made.slider->setObjectName(sliderName);
    // The slider counts whole percent of the selection's total duration, whatever its length;
    // onPositionMoved divides by 100 again.
    made.slider->setRange(0, 100);
    made.slider->setPageStep(1);
    made.slider->setValue(0);
    layout->addWidget(made.slider);
    made.text = new QLabel(made.row);
    made.text->setObjectName(textName);
    made.text->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    made.text->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    layout->addWidget(made.text);
    return made;
}

void showPlaybackPosition(QSlider* slider, QLabel* text, float total, float fraction)
{
    // `total` is in seconds and `fraction` runs from 0 to 1. With a total of 4 and a fraction of
    // 0.25 the text reads 1.000 and the slider stands at 25.
    if (text)
        text->setText(QString::number(total * fraction, 'f', 3));
    if (slider) {
        // Signals are blocked so that a move made by the playback is not taken for one made by the
        // user.
        const QSignalBlocker quiet(slider);
        slider->setValue(static_cast<int>(fraction * 100.0f));
    }
}

QString playbackDurationText(float seconds)
{
    return QObject::tr("Duration") + ": " + QString::fromStdString(DialogBase::formatDuration(seconds));
}

void placeAnimator(ZAnimation::Animator* animator, Animation* element, float position)
{
    ZUtils::Ptr<Animation> current;
    animator->getAnimation(current.put());
    // Play is called only when another element is current; calling it on each slider move would
    // start the same element again. The tick of zero length makes the new element current without
    // advancing time, so that the position set below applies to it.
    if (current.get() != element) {
        animator->play(element, 1.0f);
        animator->tick(nullptr, 0, 0.0f);
    }
    // The position is a fraction of this element, not of the whole selection.
    animator->setPosition(position);
}

AnimationPlaybackHandler::AnimationPlaybackHandler(ZUtils::Unknown* parent, Control* control, int32_t)
    : ControlHandlerBase(control)
{
    ZUtils::Ptr<EntryControl> owner;
    if (control && ZUtils::succeeded(owner.query(control)) && owner)
        owner->getEntry(mEdited.put());
    ZUtils::Ptr<WidgetParent> widgetParent;
    const bool wide = parent && ZUtils::succeeded(widgetParent.query(parent)) &&
                      (widgetParent->handlerFlags() & kExpandedRowsFlag) != 0;
    // An animation set link names its animated object itself. For other entries a first guess is
    // looked up, and the Animating row lets the user change it. This comes before buildWidgets,
    // which creates that row over the same state.
    if (!entryObject<ZAnimation::AnimationSetLink>(mEdited.get()))
        findAnimating();
    buildWidgets(parentWidgetOf(parent), wide);
    if (ZUtils::Ptr<CentralObject> central(kCentralObjectClass); central)
        mSubscriptions.subscribe(central.get());
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        mSubscriptions.subscribe(entries.get());
    // Must come before fillAnimations: a playback taken over here brings its animator and chain,
    // and fillAnimations(true) keeps them instead of building new ones.
    PlaybackCache::instance()->adoptPlayback(this);
    fillAnimations(true);
    // An adopted animator already has a position, which updateControls shows while it runs.
    if (!mAnimator)
        showPosition(0.0f);
    updateControls();
}

AnimationPlaybackHandler::~AnimationPlaybackHandler()
{
    // The widgets go first, then the handler and value behind the Animating row. The chain is
    // unlinked last, once this page has let go of the animator that plays it.
    delete mBox.data();
    mAnimatingRow.release();
    mAnimator = nullptr;
    dropChain();
}

void* AnimationPlaybackHandler::getWidget()
{
    return mBox.data();
}

bool AnimationPlaybackHandler::holdsEntry(Entry* entry) const
{
    // Entries are compared by pointer, so a null entry matches nothing as long as no null is
    // stored; the code filling mEntries adds found entries only.
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [entry](const ZUtils::Ptr<Entry>& held) { return held.get() == entry; });
}

// The object that the first animation set link under the set's entry animates (an
// animation looks in the sets listed under its own entry).
void AnimationPlaybackHandler::findAnimating()
{
    // Tells whether a link was found, so that the search over several sets can stop at the first
    // hit.
    auto fromLinksUnder = [this](Entry* setEntry) {
        for (const ZUtils::Ptr<Entry>& child : childrenOf(setEntry)) {
            ZUtils::Ptr<ZShell::AttributeProvider> animated;
            auto link = entryObject<ZAnimation::AnimationSetLink>(child.get());
            // Links without an animated object are passed over, and so are those whose object has
            // no entry; the search goes on with the next child.
            if (!link || ZUtils::failed(link->getAttributes(animated.put())) || !animated)
                continue;
            if (ZUtils::Ptr<Entry> found = findObjectEntry(animated.get())) {
                mAnimating->animating = found;
                return true;
            }
        }
        return false;
    };
    if (entryObject<Animation>(mEdited.get())) {
        // For an animation the search goes two levels down: its child sets, then the links under
        // each set. The first object found wins.
        for (const ZUtils::Ptr<Entry>& child : childrenOf(mEdited.get())) {
            if (entryObject<ZShell::ObjectSet>(child.get()) && fromLinksUnder(child.get()))
                return;
        }
    } else if (entryObject<ZShell::ObjectSet>(mEdited.get())) {
        fromLinksUnder(mEdited.get());
    }
}

void AnimationPlaybackHandler::buildWidgets(QWidget* parent, bool wide)
{
    // Untitled: the page's row names it.
    mBox = new PropsGroupBox(wide, parent, kPlaybackBoxName);
    mBox->setCheckable(false);

    // A link already fixes the animated object, so there is nothing to choose; mAnimatingRow then
    // stays empty.
    if (!entryObject<ZAnimation::AnimationSetLink>(mEdited.get())) {
        mAnimatingRow = AnimatingRow(kAnimatingKey, mEdited.get(), mAnimating, mBox.data());
        if (QWidget* widget = mAnimatingRow.widget())
            mBox->addRow(tr("Animating"), widget);
    }

    mChoice = new QComboBox(mBox);
    mChoice->setObjectName(kAnimationChoiceName);
    // Qt emits activated for the user's choice but not for setCurrentIndex, so fillAnimations can
    // set the row without starting a selection.
    connect(mChoice, &QComboBox::activated, this, &AnimationPlaybackHandler::onAnimation);
    mBox->addWidget(mChoice);

    const PositionRow position = makePositionRow(mBox, kPositionSliderName, kPositionLabelName);
    mSlider = position.slider;
    mPosition = position.text;
    connect(mSlider, &QSlider::sliderMoved, this, &AnimationPlaybackHandler::onPositionMoved);
    mBox->addWidget(position.row);

    auto* buttons = new QWidget(mBox);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(4);
    // The host offers no pictures by key; the style's media pictures stand in.
    mIconSets[0] = styleIcon(QStyle::SP_MediaPlay);
    mIconSets[1] = styleIcon(QStyle::SP_MediaPause);
    mPlay = new QPushButton(buttons);
    mPlay->setObjectName(kPlayButtonName);
    mPlay->setFixedWidth(22);
    mPlay->setIcon(mIconSets[0]);
    connect(mPlay, &QPushButton::released, this, &AnimationPlaybackHandler::onPlay);
    buttonLayout->addWidget(mPlay);
    mStop = new QPushButton(buttons);
    mStop->setObjectName(kStopButtonName);
    mStop->setFixedWidth(22);
    mStop->setIcon(styleIcon(QStyle::SP_MediaStop));
    connect(mStop.data(), &QPushButton::released, this, &AnimationPlaybackHandler::onStop);
    buttonLayout->addWidget(mStop);
    buttonLayout->addWidget(new QLabel(tr("Loop"), buttons));
    mLoop = new QCheckBox(buttons);
    mLoop->setObjectName(kLoopBoxName);
    // Checked before the signal is connected, so onLoop does not run during construction. onPlay
    // applies the box's state to the chain later.
    mLoop->setChecked(true);
    connect(mLoop, &QCheckBox::toggled, this, &AnimationPlaybackHandler::onLoop);
    buttonLayout->addWidget(mLoop);
    mDuration = new QLabel(buttons);
    mDuration->setObjectName(kDurationLabelName);
    buttonLayout->addWidget(mDuration);
    auto* spacer = new QWidget(buttons);
    spacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    buttonLayout->addWidget(spacer, 1);
    mBox->addWidget(buttons);
}

ZUtils::Ptr<ZShell::ObjectSet> AnimationPlaybackHandler::sourceSet() const
{
    return entryObject<ZShell::ObjectSet>(mSource.get());
}

// Unlinks the selection's end (a loop links it to the start) and forgets the chain.
void AnimationPlaybackHandler::dropChain()
{
    // The tail may be linked back to the head, so it has to be cut while mTail still points at it.
    if (mTail)
        mTail->setNext(nullptr, 1.0f, 0.0f);
    mHead = nullptr;
    mTail = nullptr;
    mStarts.clear();
}

void AnimationPlaybackHandler::fillAnimations(bool initial)
{
    // A page built again over a running playback keeps the chain its animator plays.
    const bool keepChain = initial && mAnimator && mHead;
    // Also the path for a change message, where `initial` is false: the chain is then rebuilt even
    // if an animator exists.
    if (!keepChain)
        dropChain();
    mSource = nullptr;
    // The handler can outlive its page while the cache holds it; with the box gone there is
    // nothing to fill.
    if (!mBox)
        return;
    mChoice->clear();
    if (auto link = entryObject<ZAnimation::AnimationSetLink>(mEdited.get())) {
        ZUtils::Ptr<ZShell::ObjectSet> set;
        // A link shows the animations of the set it points to, so the source is that set's entry
        // and differs from the edited one.
        if (ZUtils::succeeded(link->getAnimationSet(set.put())) && set)
            mSource = findObjectEntry(set.get());
    } else if (entryObject<ZShell::ObjectSet>(mEdited.get())) {
        mSource = mEdited;
    }
    // Undoes the disabling done below for a set without animations, which may have gained some
    // since.
    for (QWidget* widget :
         {static_cast<QWidget*>(mPlay), static_cast<QWidget*>(mStop.data()), static_cast<QWidget*>(mSlider)})
        widget->setEnabled(true);

    if (!mSource) {
        mChoice->hide();
        // A lone animation becomes a chain of one element, head and tail being the same, so that
        // playing, looping and sliding need no special case. An adopted chain is kept as it is.
        if (auto animation = entryObject<Animation>(mEdited.get()); animation && !keepChain) {
            mTotal = animation->getDuration();
            mHead = createAnimationChain(animation.get());
            mTail = mHead;
            mEntries = {mEdited};
        }
        showDuration();
        return;
    }
    mChoice->show();
    int remembered = 0;
    bool found = false;
    const std::vector<uint32_t> keys = keysOf(sourceSet().get());
    for (size_t i = 0; i < keys.size(); ++i) {
        // The row for all animations is added only with the first key, so an empty set leaves the
        // box empty and the count below tells the two cases apart.
        if (i == 0)
            mChoice->addItem(QStringLiteral("<all>"));
        ZUtils::String name;
        appendSymbolName(keys[i], name);
        mChoice->addItem(QString::fromUtf8(name.utf8()));
        // Looks for the row that an adopted playback is playing. Row 0 stands for all animations,
        // so key i sits in row i + 1: a match on the third key gives row 3.
        if (initial && mAnimator && !mAllMode && !found) {
            if (auto animation = animationOf(sourceSet().get(), keys[i]);
                animation && holdsEntry(findObjectEntry(animation.get()).get())) {
                remembered = static_cast<int>(i) + 1;
                found = true;
            }
        }
    }
    // An adopted playback of the whole set belongs to row 0, which has no key for the loop above
    // to match.
    if (initial && mAllMode && mAnimator) {
        remembered = 0;
        found = true;
    }
    if (mChoice->count() > 0) {
        // The running chain already fits this row, so only the display is updated; selecting the
        // row would replace the chain under the animator.
        if (keepChain && found) {
            mChoice->setCurrentIndex(remembered);
            showDuration();
        } else {
            mChoice->setCurrentIndex(remembered);
            // An unmatched playback is stopped before its chain is replaced. A refresh after a
            // change message matches nothing, so it goes back to row 0 and stops.
            selectAnimation(remembered, !found);
        }
        return;
    }
    mChoice->addItem(QStringLiteral("<no animations>"));
    for (QWidget* widget :
         {static_cast<QWidget*>(mPlay), static_cast<QWidget*>(mStop.data()), static_cast<QWidget*>(mSlider)})
        widget->setEnabled(false);
    mDuration->clear();
    // With no source, selectAnimation returns at once if the placeholder row is picked, and
    // updateControls keeps the slider disabled.
    mSource = nullptr;
}

void AnimationPlaybackHandler::selectAnimation(int row, bool stopFirst)
{
    ZUtils::Ptr<ZShell::ObjectSet> set = sourceSet();
    if (!set)
        return;
    // Stopping comes before dropChain, so the animator is let go while its chain is still whole.
    if (stopFirst)
        onStop();
    dropChain();
    mEntries.clear();
    mAllMode = false;
    mTotal = 0.0f;
    // The keys are read again, since the set may have changed after the rows were filled; the row
    // is checked against the new count before it is used.
    const std::vector<uint32_t> keys = keysOf(set.get());
    if (row > 0) {
        if (static_cast<size_t>(row) <= keys.size()) {
            // Row 2 means keys[1], because row 0 is taken by the entry for all animations.
            if (auto animation = animationOf(set.get(), keys[static_cast<size_t>(row) - 1])) {
                mTotal = animation->getDuration();
                mHead = createAnimationChain(animation.get());
                if (ZUtils::Ptr<Entry> entry = findObjectEntry(animation.get()))
                    mEntries.push_back(entry);
            }
        }
        // One element is both ends, so looping links it to itself. If nothing could be made, both
        // are null and the play functions do nothing.
        mTail = mHead;
    } else {
        mAllMode = true;
        for (uint32_t key : keys) {
            // Keys that give no animation or no chain element are left out; they add neither time
            // nor a link.
            ZUtils::Ptr<Animation> animation = animationOf(set.get(), key);
            ZUtils::Ptr<AnimationChain> element = animation ? createAnimationChain(animation.get()) : nullptr;
            if (!element)
                continue;
            if (mTail)
                mTail->setNext(asAnimation(element.get()), 1.0f, 0.0f);
            // Stored before the duration is added, so it is the time at which this element begins.
            // Durations of 2, 3 and 5 seconds give starts 0, 2 and 5 and a total of 10.
            mStarts[asAnimation(element.get())] = mTotal;
            mTotal += animation->getDuration();
            if (!mHead)
                mHead = element;
            mTail = element;
            // These entries let the cache find this playback when one of its animations is opened
            // on a page or goes away.
            if (ZUtils::Ptr<Entry> entry = findObjectEntry(animation.get()))
                mEntries.push_back(entry);
        }
    }
    showDuration();
}

ZUtils::Ptr<ZShell::AttributeProvider> AnimationPlaybackHandler::animatedObject() const
{
    ZUtils::Ptr<ZShell::AttributeProvider> object;
    // A link's own object takes precedence, and a failure there gives null without falling back on
    // the Animating row's choice.
    if (auto link = entryObject<ZAnimation::AnimationSetLink>(mEdited.get())) {
        if (ZUtils::failed(link->getAttributes(object.put())))
            object.reset();
        return object;
    }
    return entryObject<ZShell::AttributeProvider>(mAnimating->animating.get());
}

void AnimationPlaybackHandler::ensureAnimator()
{
    // Safe to repeat: an existing animator is kept with its position, and without a selection none
    // is made.
    if (mAnimator || !mHead)
        return;
    ZUtils::Ptr<ZShell::AttributeProvider> object = animatedObject();
    // Without an animated object mAnimator stays null, so callers test it again after this call.
    if (!object || ZUtils::failed(mAnimator.create(ZAnimation::CAnimator::kCLSID)) || !mAnimator)
        return;
    mAnimator->setAnimating(object.get());
    // The animator starts paused. onPlay relies on this, since it only flips between paused and
    // running, and the slider needs an animator that stands still.
    mAnimator->setTimeScale(0.0f);
    mAnimator->play(asAnimation(mHead.get()), 1.0f);
    // Binds the selection to the object now, so that the slider places it while the
    // simulation is paused.
    mAnimator->tick(nullptr, 0, 0.0f);
    // Comes last because addPlayback ignores a handler without an animator. From here on the cache
    // holds a reference, so the playback can go on after its page is closed.
    PlaybackCache::instance()->addPlayback(this);
}

void AnimationPlaybackHandler::onPlay()
{
    if (!mHead)
        return;
    // A newly built chain has no loop link and onStop removes it, so the check box is applied
    // again each time.
    onLoop(mLoop && mLoop->isChecked());
    ensureAnimator();
    if (!mAnimator)
        return;
    // One button plays and pauses: a new animator has time scale 0 and goes to 1, a running one
    // goes back to 0 and keeps its position.
    mAnimator->setTimeScale(mAnimator->getTimeScale() == 0.0f ? 1.0f : 0.0f);
    updateControls();
    // updateControls may have called onStop, which clears the animator when the position is at the
    // end and looping is off, hence the second test.
    if (mAnimator && mAnimator->getTimeScale() != 0.0f)
        askToStartSimulation();
}

// Objects move only while the host's simulation runs.
bool hostSimulationRunning()
{
    ZUtils::Ptr<Value> paused = findPreference(kSimulationPausedPreference);
    // A missing preference counts as not running.
    return paused && !valueBool(paused.get());
}

void AnimationPlaybackHandler::askToStartSimulation()
{
    // The animation editors' preference plug-in registers the autostart switch.
    ZUtils::Ptr<ZUtils::Unknown> preferences;
    if (ZUtils::failed(preferences.create(kPreferencesClass)))
        preferences.reset();
    // Both lookups follow the creation above, as the autostart preference is not registered before
    // it. Without a paused preference, or with the simulation already running, there is nothing to
    // ask.
    ZUtils::Ptr<Value> autostart = findPreference(kAutostartPreference);
    ZUtils::Ptr<Value> paused = findPreference(kSimulationPausedPreference);
    if (!paused || !valueBool(paused.get()))
        return;
    // The user chose earlier to start without being asked.
    if (valueBool(autostart.get())) {
        writeBool(paused.get(), false);
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    // A message box needs a window to sit on even when the application has no active one; the
    // page's own window takes its place.
    if (!parent && mBox)
        parent = mBox->window();
    QMessageBox box(QMessageBox::Warning, tr("Start simulation now?"),
                    tr("Simulation is not running. You will not see objects animate.\nStart simulation now?"),
                    QMessageBox::NoButton, parent);
    QPushButton* always = box.addButton(tr("&Always start simulation"), QMessageBox::AcceptRole);
    QPushButton* once = box.addButton(tr("&Yes, this time only"), QMessageBox::YesRole);
    box.addButton(tr("&No"), QMessageBox::RejectRole);
    box.setDefaultButton(always);
    box.exec();
    // The first button stores the choice and starts the simulation, the second only starts it. No,
    // or closing the box, changes neither preference, and the animator stays set to run until the
    // simulation starts.
    if (box.clickedButton() == always) {
        writeBool(autostart.get(), true);
        writeBool(paused.get(), false);
    } else if (box.clickedButton() == once) {
        writeBool(paused.get(), false);
    }
}

void AnimationPlaybackHandler::onStop()
{
    // The cache may hold the last reference.
    ZUtils::Ptr<AnimationPlaybackHandler> self(this);
    if (mAnimator) {
        PlaybackCache::instance()->removePlayback(this);
        mAnimator = nullptr;
        // Only the loop link is cut. The head and the rest of the chain stay, so the next onPlay
        // can start the same selection from the beginning.
        if (mTail)
            mTail->setNext(nullptr, 1.0f, 0.0f);
        showPosition(0.0f);
    }
    // With the animator gone this just resets the slider and the play icon, so updateControls and
    // onStop can call each other without going round in circles.
    updateControls();
}

void AnimationPlaybackHandler::onLoop(bool on)
{
    // Linking the tail to the head closes the ring, and null opens it again; links between inner
    // elements are left alone. This takes effect on a running chain too.
    if (mTail)
        mTail->setNext(on ? asAnimation(mHead.get()) : nullptr, 1.0f, 0.0f);
}

void AnimationPlaybackHandler::onAnimation(int row)
{
    selectAnimation(row, true);
}

void AnimationPlaybackHandler::onPositionMoved(int percent)
{
    const float fraction = static_cast<float>(percent) / 100.0f;
    // The time is shown even when nothing can be placed, so the label follows the slider.
    if (mBox)
        mPosition->setText(QString::number(mTotal * fraction, 'f', 3));
    if (!mHead)
        return;
    ensureAnimator();
    // The element the time falls in, and the time within it.
    ZUtils::Ptr<AnimationChain> element = mHead;
    float time = mTotal * fraction;
    // Walks by subtracting durations. With elements of 2, 3 and 5 seconds, 40 percent is 4
    // seconds: past the first, 2 seconds into the second, so the position there is 2 / 3. Stopping
    // at the tail matters when looping, where the next element would be the head again.
    while (element.get() != mTail.get()) {
        const float duration = asAnimation(element.get())->getDuration();
        ZUtils::Ptr<AnimationChain> next = nextOf(element.get());
        // A time right on a border belongs to the end of the earlier element.
        if (time <= duration || !next)
            break;
        time -= duration;
        element = next;
    }
    const float duration = asAnimation(element.get())->getDuration();
    // An element of zero length can't be divided by, so the slider's own fraction is used.
    const float local = duration != 0.0f ? time / duration : fraction;
    // ensureAnimator makes none when no animated object is chosen.
    if (!mAnimator)
        return;
    placeAnimator(mAnimator.get(), asAnimation(element.get()), local);
}

void AnimationPlaybackHandler::updateControls()
{
    // The stop button stands for the whole page here: once it is gone the other widgets must not
    // be touched, though the handler may still be playing.
    if (!mStop)
        return;
    if (!mAnimator) {
        mSlider->setEnabled(mSource || mHead);
        mPlay->setIcon(mIconSets[0]);
        return;
    }
    const bool running = mAnimator->getTimeScale() != 0.0f;
    // The slider works only while paused, since a running playback would move it away from the
    // user's hand.
    mSlider->setEnabled(!running);
    mPlay->setIcon(mIconSets[running ? 1 : 0]);
    // A paused position is left as shown; the slider may just have been placed there by the user.
    if (!running)
        return;
    float position = mAnimator->getPosition();
    ZUtils::Ptr<Animation> current;
    if (mTotal != 0.0f && ZUtils::succeeded(mAnimator->getAnimation(current.put())) && current) {
        // The animator reports a fraction of the current element, while the slider shows one of
        // the whole selection. Halfway through a 3 second element that starts at 2, with a total
        // of 10, gives (3 * 0.5 + 2) / 10 = 0.35. A single animation has no entry in mStarts, and
        // its fraction is used as it is.
        if (auto start = mStarts.find(current.get()); start != mStarts.end())
            position = (current->getDuration() * position + start->second) / mTotal;
    }
    // At the end a looping playback keeps its last display until the position wraps round; one
    // that does not loop is stopped, which also puts the slider back to 0.
    if (position < 1.0f)
        showPosition(position);
    else if (!mLoop->isChecked())
        onStop();
}

void AnimationPlaybackHandler::showPosition(float fraction)
{
    if (mBox)
        showPlaybackPosition(mSlider, mPosition, mTotal, fraction);
}

void AnimationPlaybackHandler::showDuration()
{
    if (mBox)
        mDuration->setText(playbackDurationText(mTotal));
}

ZUtils::Result AnimationPlaybackHandler::receive(ZMessage::MessageManager*, ZUtils::Unknown*,
                                                 ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    // The periodic message drives the display: there is no timer here, and the slider follows the
    // animator from one message to the next.
    if (message->getType() == kPeriodicMessage) {
        updateControls();
    } else if (message->getType() == kEntryChangedMessage) {
        ZUtils::Ptr<Entry> entry = messageObject<Entry>(message, kEntryField);
        // The source is watched as well as the edited entry, because a link shows the contents of
        // a set that can change on its own.
        if (!entry || (entry.get() != mEdited.get() && entry.get() != mSource.get()))
            return ZUtils::kSuccess;
        // The mark set by setAnimating is used up by one message; the next change of the edited
        // entry refills the list again.
        if (entry.get() == mEdited.get() && mAnimating->ownChange)
            mAnimating->ownChange = false;
        else
            fillAnimations(false);
    }
    return ZUtils::kSuccess;
}

PlaybackCache* PlaybackCache::instance()
{
    // Kept to the end of the process: playbacks run on after their pages.
    static PlaybackCache* const cache = ZUtils::make<PlaybackCache>().detach();
    return cache;
}

PlaybackCache::PlaybackCache()
{
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        mSubscriptions.subscribe(entries.get());
    // The database closing stops every playback (its objects go with it).
    if (ZUtils::Ptr<OpenDatabaseService> database(kOpenDatabaseServiceClass); database)
        mSubscriptions.subscribe(database.get());
}

void PlaybackCache::addPlayback(AnimationPlaybackHandler* handler)
{
    // The handler must already have its animator, as there is nothing to listen to otherwise.
    if (!handler || !handler->mAnimator)
        return;
    // The cache listens so that it can let the handler go when the animation ends; the reference
    // stored below keeps it alive until then.
    handler->mAnimator->addListener(this);
    mHandlers.emplace_back(handler);
}

void PlaybackCache::removePlayback(AnimationPlaybackHandler* handler)
{
    auto found =
        std::find_if(mHandlers.begin(), mHandlers.end(),
                     [handler](const ZUtils::Ptr<AnimationPlaybackHandler>& held) { return held.get() == handler; });
    // A handler that is not listed is no error: the end of an animation may have taken it out
    // before onStop asks. Erasing can release the last reference, so callers hold their own.
    if (found != mHandlers.end())
        mHandlers.erase(found);
}

void PlaybackCache::adoptPlayback(AnimationPlaybackHandler* handler)
{
    Entry* edited = handler ? handler->editedEntry() : nullptr;
    auto found =
        std::find_if(mHandlers.begin(), mHandlers.end(), [edited](const ZUtils::Ptr<AnimationPlaybackHandler>& held) {
            // A page also takes over a playback that merely includes its entry, such as an
            // animation playing as part of its set. A null entry matches none.
            return edited && (held->editedEntry() == edited || held->holdsEntry(edited));
        });
    if (found == mHandlers.end())
        return;
    // Holds the old handler while its list entry is erased, since the state is still to be taken
    // from it.
    ZUtils::Ptr<AnimationPlaybackHandler> old = *found;
    mHandlers.erase(found);
    // The animator keeps the cache as its listener from addPlayback, so it isn't registered a
    // second time.
    handler->mAnimator = std::move(old->mAnimator);
    // The Animating row was built earlier but reads through the shared state, so it sees this
    // choice as well.
    handler->mAnimating->animating = old->mAnimating->animating;
    handler->mEntries = old->mEntries;
    handler->mAllMode = old->mAllMode;
    // The animator plays the old page's chain: the new page goes on with it.
    handler->mHead = std::move(old->mHead);
    // Moved and not copied: a copy left in the old handler would let its destructor run dropChain
    // and cut the chain that this page goes on playing.
    handler->mTail = std::move(old->mTail);
    handler->mStarts = std::move(old->mStarts);
    handler->mTotal = old->mTotal;
    // A moved-from map has no promised content, so it is emptied outright.
    old->mStarts.clear();
    mHandlers.emplace_back(handler);
}

void PlaybackCache::stopPlaybacksFor(Entry* entry, bool keep)
{
    if (!entry || keep)
        return;
    // Collected first because onStop erases from mHandlers, which would upset a loop over that
    // list. The copies also keep each handler alive until it has stopped.
    std::vector<ZUtils::Ptr<AnimationPlaybackHandler>> matches;
    for (const ZUtils::Ptr<AnimationPlaybackHandler>& held : mHandlers) {
        if (held->editedEntry() == entry || held->holdsEntry(entry))
            matches.push_back(held);
    }
    for (const ZUtils::Ptr<AnimationPlaybackHandler>& match : matches)
        match->onStop();
}

ZUtils::Result PlaybackCache::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (message && message->getType() == kDatabaseOpenMessage) {
        ZUtils::Ptr<ZMessage::Field> open;
        // Only a message saying that the database is not open stops playbacks; one without the
        // field changes nothing.
        if (ZUtils::succeeded(message->getField(kDatabaseOpenField, open.put())) && open && !open->getBool()) {
            // onStop takes each one out of the list: stopped from a copy.
            const std::vector<ZUtils::Ptr<AnimationPlaybackHandler>> running = mHandlers;
            for (const ZUtils::Ptr<AnimationPlaybackHandler>& handler : running)
                handler->onStop();
            // onStop takes a handler out only while it has an animator, so what is left is dropped
            // here.
            mHandlers.clear();
        }
        return ZUtils::kSuccess;
    }
    if (!message || message->getType() != kEntryListedMessage)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> flags;
    // Missing flags read as 0, which counts as the entry not having appeared and so stops its
    // playbacks.
    const uint32_t bits =
        ZUtils::succeeded(message->getField(kFlagsField, flags.put())) && flags ? flags->getUInt() : 0u;
    // An entry that has just appeared can't have invalidated a playback, hence the keep argument;
    // otherwise each playback that edits or includes the entry is stopped.
    stopPlaybacksFor(messageObject<Entry>(message, kEntryField).get(), (bits & kEntryAppearedFlag) != 0);
    return ZUtils::kSuccess;
}

void PlaybackCache::animatorStateChanged(ZAnimation::Animator* animator, uint32_t event)
{
    if (event != ZAnimation::kAnimationEnd)
        return;
    // The handlers may go with their last reference: held until the list is done.
    std::vector<ZUtils::Ptr<AnimationPlaybackHandler>> ended;
    for (auto it = mHandlers.begin(); it != mHandlers.end();) {
        // Handlers are matched by their animator, as the event names no handler.
        if ((*it)->animator() == animator) {
            ended.push_back(*it);
            // Only the cache's reference is given up, and the handler keeps its animator. An open
            // page then notices the end in updateControls, while a handler held by nothing else
            // goes away with the `ended` list.
            it = mHandlers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace StdObjAnimationHelpers

} // namespace ZStudio
