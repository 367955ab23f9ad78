// The animation editors' pages in the editor host, over a database made here: track
// animations show their duration and playouts, a track set its key range; a blend
// point's dimensions are added, renamed, removed (one undo step) and positioned; a
// blend space lists and links its points and plays its blended animation on the
// microphone an animation set link names, moved by the host's periodic message; set
// links, playbacks and puppets pick their objects, and a puppet's machine row makes a
// new machine for it in one step; the saved database keeps the changes.
#include <cstdlib>
#include <functional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zanimation/Machine.h"
#include "zanimation/Playback.h"
#include "zanimation/Puppet.h"
#include "zmessage/Message.h"
#include "zscene/Audio.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/AnimationPlayback.h"
#include "zsframework/EntryListHandler.h"
#include "zsscene/AnimationEditors.h"
#include "zsscene/AnimationPreferences.h"
#include "zstoreshell/ObjectSet.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ShaderPages::namesOf;
using ShaderPages::objectNamed;
using ShaderPages::typeInto;
using ShaderPages::valueWidget;
using ShaderPages::symbol;
using ZUtils::Ptr;

// A track animation of the microphone's volume: linear from `from` to `to` over the
// seconds, in a track set of its own.
Ptr<ZAnimation::TrackAnimation> volumeRamp(ZStudioHostTest::DatabaseWriter& writer, const char* name, float start,
                                           float end, float from, float to)
{
    // One pair of times serves as both the key times and the segment played, so the duration is
    // end minus start: "walk" with 0.5 and 2 lasts 1.5 s. The values run straight from one key to
    // the other, so a test can work out the volume at any moment by hand.
    ZAnimation::CFloatKeyTrack keys;
    // The track set is stored under the animation's name with "Tracks" added, which is how a test
    // can select "walkTracks" without writeAnimations naming it.
    auto tracks =
        writer.create<ZAnimation::TrackSet>((std::string(name) + "Tracks").c_str(), ZAnimation::CTrackSet::kCLSID);
    auto animation = writer.create<ZAnimation::TrackAnimation>(name, ZAnimation::CTrackAnimation::kCLSID);
    // A failed creation gives back an empty pointer instead of asserting here, since gtest's
    // ASSERT macros only work in functions returning void. The caller has to check the result
    // before using it.
    if (!keys || !tracks || !animation)
        return {};
    keys->addKey(ZAnimation::kKeyLinear, start, from, nullptr);
    keys->addKey(ZAnimation::kKeyLinear, end, to, nullptr);
    // The attribute and slot must be the ones volumeOf reads, kAttrVolume at slot 0, or the tests
    // would watch a value that these animations do not drive.
    tracks->setTrack(ZScene::kAttrVolume, 0, keys.get());
    animation->setTrackSet(tracks.get());
    animation->setStart(start);
    animation->setEnd(end);
    return animation;
}

// Makes a blend point with the single dimension "speed" at the given value. With a null animation
// the point gets neither dimension nor animation and the speed argument is ignored; "bare" is made
// that way, for the page test that starts from no dimensions.
Ptr<ZAnimation::AnimationBlendPoint> blendPoint(ZStudioHostTest::DatabaseWriter& writer, const char* name,
                                                ZAnimation::Animation* animation, float speed)
{
    auto point = writer.create<ZAnimation::AnimationBlendPoint>(name, ZAnimation::CAnimationBlendPoint::kCLSID);
    if (!point)
        return point;
    if (animation) {
        const uint32_t dimension = symbol("speed");
        // The coordinates are passed as a count and two parallel arrays, ids and values; with a
        // count of 1 the addresses of two single variables will do.
        point->setCoordinates(1, &dimension, &speed);
        point->setAnimation(animation);
    }
    return point;
}

// A microphone "mic"; the track animations "slowRamp" (volume -10 to -30 over 0 to 2 s,
// track set "slowRampTracks") and "walk" (keys at 0.5 and 2 s); the blend points "slow"
// (speed 0, slowRamp) and "fast" (speed 1, a ramp of 1 s), and "bare" (no dimensions);
// the blend space "space" holding slow and fast and "hollow" holding none; the set
// "anims" holding slowRamp and the link "link" of anims to mic; the set "trio" holding
// a (volume -10 to -20 over 2 s), b (-20 to -50 over 3 s) and c (-50 to -100 over 5 s)
// and its link "trioLink" to mic, the empty set "others" of attribute providers; a playback "player", a static tweener "tween", a
// chain "chain", a puppet "puppet" and a machine "brain".
void writeAnimations(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto mic = writer.create<ZScene::Microphone>("mic", ZScene::CMicrophone::kCLSID);
    auto slowRamp = volumeRamp(writer, "slowRamp", 0.0f, 2.0f, -10.0f, -30.0f);
    auto fastRamp = volumeRamp(writer, "fastRamp", 0.0f, 1.0f, -50.0f, -70.0f);
    auto walk = volumeRamp(writer, "walk", 0.5f, 2.0f, 0.0f, -5.0f);
    ASSERT_TRUE(mic && slowRamp && fastRamp && walk);
    auto slow = blendPoint(writer, "slow", slowRamp.get(), 0.0f);
    auto fast = blendPoint(writer, "fast", fastRamp.get(), 1.0f);
    auto bare = blendPoint(writer, "bare", nullptr, 0.0f);
    auto space = writer.create<ZAnimation::AnimationBlendSpace>("space", ZAnimation::CAnimationBlendSpace::kCLSID);
    auto hollow = writer.create<ZAnimation::AnimationBlendSpace>("hollow", ZAnimation::CAnimationBlendSpace::kCLSID);
    ASSERT_TRUE(slow && fast && bare && space && hollow);
    ASSERT_EQ(space->addPoint(slow.get()), ZUtils::kSuccess);
    ASSERT_EQ(space->addPoint(fast.get()), ZUtils::kSuccess);
    auto anims = writer.create<ZShell::ObjectSet>("anims", ZShell::CObjectSet::kCLSID);
    auto link = writer.create<ZAnimation::AnimationSetLink>("link", ZAnimation::CAnimationSetLink::kCLSID);
    ASSERT_TRUE(anims && link);
    // The interface id says what kind of object the set holds. "anims" and "trio" name animations
    // and get playback controls on their pages, while "others" below names attribute providers and
    // shows none.
    anims->setInterfaceId(ZAnimation::Animation::kIID);
    // The key in the set is "slow" although the animation is called "slowRamp": the keys, not the
    // object names, are what the animation choice on a page lists, as "a", "b" and "c" of "trio"
    // show.
    ASSERT_EQ(anims->addObject(symbol("slow"), slowRamp.get()), ZUtils::kSuccess);
    link->setAnimationSet(anims.get());
    Ptr<ZShell::AttributeProvider> micAttributes;
    ASSERT_EQ(micAttributes.query(mic.get()), ZUtils::kSuccess);
    // This link is how the page of "space" comes to offer the microphone: its point "slow" uses
    // slowRamp, slowRamp is in "anims", and the link ties "anims" to the microphone.
    link->setAttributes(micAttributes.get());
    auto trio = writer.create<ZShell::ObjectSet>("trio", ZShell::CObjectSet::kCLSID);
    auto trioLink = writer.create<ZAnimation::AnimationSetLink>("trioLink", ZAnimation::CAnimationSetLink::kCLSID);
    ASSERT_TRUE(trio && trioLink);
    trio->setInterfaceId(ZAnimation::Animation::kIID);
    // Each ramp starts at the volume where the one before ends, and the ends fall at 2, 5 and 10 s
    // when they play in a row. So 2.5 s is half a second into b, at -25, and 6 s is one second
    // into c, at -60. Changing a length or a volume here changes the numbers expected in the tests
    // of "trio" and "trioLink".
    const struct {
        const char* key;
        float seconds, from, to;
    } ramps[] = {{"a", 2.0f, -10.0f, -20.0f}, {"b", 3.0f, -20.0f, -50.0f}, {"c", 5.0f, -50.0f, -100.0f}};
    for (const auto& ramp : ramps) {
        auto animation =
            volumeRamp(writer, (std::string("trio_") + ramp.key).c_str(), 0.0f, ramp.seconds, ramp.from, ramp.to);
        ASSERT_TRUE(animation);
        ASSERT_EQ(trio->addObject(symbol(ramp.key), animation.get()), ZUtils::kSuccess);
    }
    trioLink->setAnimationSet(trio.get());
    auto others = writer.create<ZShell::ObjectSet>("others", ZShell::CObjectSet::kCLSID);
    ASSERT_TRUE(others);
    others->setInterfaceId(ZShell::AttributeProvider::kIID);
    trioLink->setAttributes(micAttributes.get());
    auto player = writer.create<ZAnimation::Playback>("player", ZAnimation::CPlayback::kCLSID);
    auto tween = writer.create<ZAnimation::AnimationTweener>("tween", ZAnimation::CStaticAnimationTweener::kCLSID);
    auto chain = writer.create<ZAnimation::AnimationChain>("chain", ZAnimation::CAnimationChain::kCLSID);
    auto puppet = writer.create<ZAnimation::Puppet>("puppet", ZAnimation::CPuppet::kCLSID);
    auto brain = writer.create<ZAnimation::Machine>("brain", ZAnimation::CMachine::kCLSID);
    ASSERT_TRUE(player && tween && chain && puppet && brain);
}

// The microphone's volume as its attribute reads it now (pulled from an animation
// bound to it).
float volumeOf(ZScene::Microphone* mic)
{
    Ptr<ZShell::AttributeProvider> provider;
    Ptr<ZShell::Attribute> volume;
    // The failure value 1 lies outside every ramp made here, as their volumes run from 0 down to
    // -100. A missing attribute therefore cannot pass for an expected volume.
    if (ZUtils::failed(provider.query(mic)) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrVolume, 0, volume.put())) || !volume)
        return 1.0f;
    // The update has to come before the read: it brings in the value of the bound animation at its
    // present position, and without it the number read could be an earlier one.
    volume->update();
    return volume->getFloat();
}

// What the host's central object sends every period, with the seconds since the last.
void sendPeriodic(float seconds)
{
    // The elapsed time is whatever the test passes in, so playback moves by exact amounts and no
    // test has to wait. A failed ASSERT here leaves only this helper; the calling test goes on and
    // fails at its next expectation.
    ZMessage::CMessage message;
    Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(message && central && messages);
    message->setType(ZStudio::kPeriodicMessage);
    message->addFloatField(ZStudio::kElapsedSecondsField, seconds);
    messages->send(central.get(), nullptr, message.get());
}

// The host's preference of the id (the animation editors' plug-in made first, which
// registers theirs).
Ptr<ZStudio::Value> preference(const ZUtils::UUID& id)
{
    // The plug-in has to be created before the registry is searched, because creating it is what
    // registers the animation preferences. The result may be null after a failed lookup, so isOn
    // and setOn both check it.
    Ptr<ZUtils::Unknown> plugin;
    EXPECT_EQ(plugin.create(ZStudio::kAnimationPreferencesClass), ZUtils::kSuccess);
    Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    Ptr<ZStudio::Value> value;
    EXPECT_TRUE(registry && ZUtils::succeeded(registry->findPreference(id, value.put())));
    return value;
}

// A preference that cannot be found or read counts as off. The lookup in preference has by then
// recorded a test failure, so a false from here does not hide the problem.
bool isOn(const ZUtils::UUID& id)
{
    Ptr<ZStudio::Variant> value;
    bool on = false;
    if (Ptr<ZStudio::Value> held = preference(id); held && ZUtils::succeeded(held->getValue(value.put())))
        value->getBool(&on);
    return on;
}

void setOn(const ZUtils::UUID& id, bool on)
{
    Ptr<ZStudio::Variant> value = ZStudio::newVariant();
    Ptr<ZStudio::Value> held = preference(id);
    ASSERT_TRUE(value && held);
    value->setBool(on);
    held->setValue(value.get());
}

namespace Playing = ZStudio::StdObjAnimationHelpers;

// The animation playback control's widgets on the page.
struct PlaybackControl {
    // Finds the widgets by name on the page shown at this moment. A name that is not there leaves
    // a null pointer, so found() has to be asserted before any member is used.
    explicit PlaybackControl(QWidget& window)
        : choice(valueWidget<QComboBox>(window, Playing::kAnimationChoiceName)),
          play(valueWidget<QPushButton>(window, Playing::kPlayButtonName)),
          stop(valueWidget<QPushButton>(window, Playing::kStopButtonName)),
          loop(valueWidget<QCheckBox>(window, Playing::kLoopBoxName)),
          slider(valueWidget<QSlider>(window, Playing::kPositionSliderName)),
          position(valueWidget<QLabel>(window, Playing::kPositionLabelName)),
          duration(valueWidget<QLabel>(window, Playing::kDurationLabelName))
    {}
    bool found() const { return choice && play && stop && loop && slider && position && duration; }

    // These pointers are borrowed from the page. Selecting another object replaces the page, so a
    // test that comes back to an object makes a new PlaybackControl instead of using the old one.
    QComboBox* choice;
    QPushButton* play;
    QPushButton* stop;
    QCheckBox* loop;
    QSlider* slider;
    QLabel* position;
    QLabel* duration;
};

// Opens a newly written database for each test, so changes made by one test do not reach the next.
// The preferences belong to the host and not to the database, which is why TearDown puts the
// simulation back to paused.
class AnimationPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        // The assertions inside open and writeAnimations leave only their own function when they
        // fail; the wrapper makes SetUp stop as well, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(open("animations.zml2", writeAnimations));
        // The actions are cleared after opening, so that a test's undo and redo meet only actions
        // the test made itself.
        ZStudioHost::hostActions()->clear();
    }
    // The simulation paused, as the host starts.
    void TearDown() override { setOn(ZStudio::kSimulationPausedPreference, true); }
    // A missing line edit yields a text naming its key, such as "<no key>" with the key filled in,
    // so the failed comparison tells which widget was absent and no null pointer is used.
    QString text(const char* key)
    {
        auto* line = valueWidget<QLineEdit>(window, key);
        return line ? line->text() : QString("<no %1>").arg(key);
    }
};

TEST_F(AnimationPages, ATrackAnimationAndItsTrackSetShowWhatTheyHold)
{
    select("walk");
    // The segment runs from 0.5 to 2 s, so 1.5 s is its length and not the time of the last key.
    // The track set's own page below shows both ends of the key range instead.
    EXPECT_EQ(text(ZStudio::kAnimationDurationKey), "1.500 secs");
    EXPECT_EQ(text(ZStudio::kAnimationPlayoutCountKey), "1 (tracks, start at 0.5s)");
    auto* duration = valueWidget<QLineEdit>(window, ZStudio::kAnimationDurationKey);
    ASSERT_NE(duration, nullptr);
    // Either way of preventing edits is accepted: the field may be disabled, or enabled but
    // read-only.
    EXPECT_FALSE(duration->isEnabled() && !duration->isReadOnly());

    select("walkTracks");
    EXPECT_EQ(text(ZStudio::kTrackSetRangeKey), "0.500 secs - 2.000 secs");
    EXPECT_EQ(text(ZStudio::kTrackSetTrackCountKey), "1");
}

TEST_F(AnimationPages, ABlendPointAddsRenamesRemovesAndPlacesItsDimensions)
{
    select("bare");
    auto* row = valueWidget<QWidget>(window, ZStudio::kBlendPointDimensionRow);
    if (const char* keep = std::getenv("Z_BLEND_POINT_PAGE_SHOT"))
        window.grab().toImage().save(keep);
    ASSERT_NE(row, nullptr);
    auto* dimensions = row->findChild<QComboBox*>("dimensions");
    auto* add = row->findChild<QPushButton*>("add");
    auto* remove = row->findChild<QPushButton*>("remove");
    auto* position = valueWidget<QDoubleSpinBox>(window, ZStudio::kBlendPointDimensionPositionKey, "number");
    ASSERT_TRUE(dimensions && add && remove && position);
    // With no dimensions the box holds one placeholder text. It must not be editable, since a
    // typed name renames the selected dimension and there is none, and for the same reason there
    // is nothing to remove.
    EXPECT_EQ(ShaderPages::textsOf(dimensions), QStringList{"no dimensions"});
    EXPECT_FALSE(dimensions->isEditable());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(position->value(), 0.0);
    auto bare = objectNamed<ZAnimation::AnimationBlendPoint>("bare");
    ASSERT_TRUE(bare);
    // Reads the dimensions from the object itself, not from the page, as "name=value" pairs in
    // stored order. getCoordinates is called twice: with null arrays to learn the count, then with
    // arrays of that size. With a count of 0 the second call is skipped and the result is an empty
    // text.
    auto names = [&] {
        uint32_t count = 0;
        bare->getCoordinates(&count, nullptr, nullptr);
        std::vector<uint32_t> ids(count);
        std::vector<float> at(count);
        if (count)
            bare->getCoordinates(&count, ids.data(), at.data());
        QStringList shown;
        ZUtils::CSymbolManager symbols;
        for (uint32_t i = 0; i < count; ++i)
            shown << QString("%1=%2").arg(symbols->name(ids[i])).arg(at[i]);
        return shown.join(',').toStdString();
    };

    // Three dimensions, each new one selected.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    // New dimensions start at 0 and their names are kept distinct: the first is the plain name,
    // the next ones end in _2 and _3.
    EXPECT_EQ(names(), "NewSymbol=0,NewSymbol_2=0,NewSymbol_3=0");
    EXPECT_EQ(dimensions->currentText(), "NewSymbol_3");
    EXPECT_TRUE(remove->isEnabled());

    // The selected one placed, then another chosen: the position follows the choice.
    typeInto(position, "2.5");
    EXPECT_EQ(names(), "NewSymbol=0,NewSymbol_2=0,NewSymbol_3=2.5");
    ShaderPages::choose(dimensions, 1);
    // The position box shows one dimension at a time. Index 1 still holds 0 and index 2 holds the
    // 2.5 typed before, so the two choices prove that the value went to the selected dimension
    // only.
    EXPECT_EQ(position->value(), 0.0);
    ShaderPages::choose(dimensions, 2);
    EXPECT_EQ(position->value(), 2.5);

    // Removing the selected one is one step; undone, it is back at its place.
    const uint32_t before = steps();
    // The third dimension, at 2.5, is still the selected one. Its value differs from the 0 of the
    // others, so the undo below can show that the value comes back along with the name.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(names(), "NewSymbol=0,NewSymbol_2=0");
    EXPECT_EQ(steps(), before + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove dimension 'NewSymbol_3' of bare");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(names(), "NewSymbol=0,NewSymbol_2=0,NewSymbol_3=2.5");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(names(), "NewSymbol=0,NewSymbol_2=0");
    // This last undo leaves all three dimensions in place, which the renaming below starts from.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);

    // A typed name renames the selected dimension when the box loses focus.
    ShaderPages::choose(dimensions, 0);
    dimensions->lineEdit()->setFocus();
    // Selecting the whole text makes the typed letters replace the old name instead of being added
    // to it.
    dimensions->lineEdit()->selectAll();
    QTest::keyClicks(dimensions->lineEdit(), "stride");
    // The event is built and sent by hand, so the rename does not depend on the test window really
    // holding the keyboard focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dimensions->lineEdit(), &leaving);
    EXPECT_EQ(names(), "stride=0,NewSymbol_2=0,NewSymbol_3=2.5");
    EXPECT_EQ(ShaderPages::textsOf(dimensions), (QStringList{"stride", "NewSymbol_2", "NewSymbol_3"}));

    // Undoing a removal after dimensions went elsewhere puts it at the end.
    ShaderPages::choose(dimensions, 1);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Despite its name, this variable holds the id of "stride", the only dimension left by the
    // call below. That call goes straight to the object and past the undo history, so the next
    // undo still belongs to the removal.
    const uint32_t two = symbol("stride");
    const float zero = 0.0f;
    ASSERT_EQ(bare->setCoordinates(1, &two, &zero), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // NewSymbol_2 returns after "stride", but NewSymbol_3 stays away: undoing puts back the one
    // dimension that was removed and does not restore the whole list as it was before.
    EXPECT_EQ(names(), "stride=0,NewSymbol_2=0");

    bare = nullptr;
    save();
    ShaderPages::readStored<ZAnimation::AnimationBlendPoint>(path, "bare",
                                                             [&](ZAnimation::AnimationBlendPoint* storedBare) {
                                                                 uint32_t count = 0;
                                                                 storedBare->getCoordinates(&count, nullptr, nullptr);
                                                                 // The two are "stride" and the NewSymbol_2 that the
                                                                 // undo brought back; the state after the undo is
                                                                 // what gets saved.
                                                                 EXPECT_EQ(count, 2u);
                                                             });
}

TEST_F(AnimationPages, ABlendSpaceLinksItsPointsAsUndoSteps)
{
    select("space");
    auto* points = valueWidget<QWidget>(window, ZStudio::kBlendSpacePointsRow);
    ASSERT_NE(points, nullptr);
    auto* list = points->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName);
    auto* add = points->findChild<QPushButton*>(ZStudio::EntryListHandlerBase::kAddName);
    auto* choices = points->findChild<QComboBox*>(ZStudio::EntryListHandlerBase::kChoiceName);
    ASSERT_TRUE(list && add && choices);
    EXPECT_EQ(namesOf(list).join(',').toStdString(), "slow,fast");
    auto space = objectNamed<ZAnimation::AnimationBlendSpace>("space");
    auto bare = objectNamed<ZAnimation::AnimationBlendPoint>("bare");
    ASSERT_TRUE(space && bare);

    // The popup is opened and closed once before the search, because findText sees only the
    // entries the box holds at that moment.
    choices->showPopup();
    choices->hidePopup();
    const int offered = choices->findText("bare");
    // Index 0 is ruled out as well as the -1 that findText gives for no match, so the point must
    // come after the first entry of the box.
    ASSERT_GT(offered, 0);
    choices->setCurrentIndex(offered);
    const uint32_t before = steps();
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(namesOf(list).join(',').toStdString(), "slow,fast,bare");
    EXPECT_EQ(steps(), before + 1);
    // The same point again: the space refuses it, nothing is recorded.
    EXPECT_NE(space->addPoint(bare.get()), ZUtils::kSuccess);
    // This undo takes back the click on the add button. Had the refused addPoint above recorded a
    // step, the list would still show three points here.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(list).join(',').toStdString(), "slow,fast");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(list).join(',').toStdString(), "slow,fast,bare");

    // The parent plug-in takes any blend point and nothing else.
    Ptr<ZStudio::ParentPlugin> plugin(ZStudio::kBlendSpaceParentPluginClass);
    ASSERT_TRUE(plugin);
    // The plug-in judges by the entry offered: a blend point is accepted, while a microphone and a
    // null entry are both turned down.
    EXPECT_EQ(plugin->canParent(nullptr, ShaderPages::entryNamed("bare")), ZStudio::ParentPlugin::kCanParent);
    EXPECT_EQ(plugin->canParent(nullptr, ShaderPages::entryNamed("mic")), ZStudio::ParentPlugin::kCannotParent);
    EXPECT_EQ(plugin->canParent(nullptr, nullptr), ZStudio::ParentPlugin::kCannotParent);
    EXPECT_EQ(plugin->reparent(true, ShaderPages::entryNamed("mic"), ShaderPages::entryNamed("bare"), nullptr, nullptr),
              ZUtils::kFailure);

    space = nullptr;
    bare = nullptr;
    save();
    ShaderPages::readStored<ZAnimation::AnimationBlendSpace>(
        path, "space", [&](ZAnimation::AnimationBlendSpace* storedSpace) {
            Ptr<ZUtils::UnknownCollector> storedPoints;
            ASSERT_EQ(storedSpace->getPoints(storedPoints.put()), ZUtils::kSuccess);
            storedPoints->reset();
            // The three are slow, fast and bare, whose adding was redone before saving. The
            // collector is reset first so that the count starts from its beginning.
            EXPECT_EQ(storedPoints->remaining(), 3u);
        });
}

TEST_F(AnimationPages, ABlendSpacePlaysOnThePeriodicMessageAndTheObjectFollows)
{
    select("space");
    auto* play = valueWidget<QPushButton>(window, ZStudio::kPlaybackPlayButton);
    auto* stop = valueWidget<QPushButton>(window, ZStudio::kPlaybackStopButton);
    auto* loop = valueWidget<QCheckBox>(window, ZStudio::kPlaybackLoopBox);
    auto* slider = valueWidget<QSlider>(window, ZStudio::kPlaybackSlider);
    auto* position = valueWidget<QLabel>(window, ZStudio::kPlaybackPositionLabel);
    auto* duration = valueWidget<QLabel>(window, ZStudio::kPlaybackDurationLabel);
    auto* animating = valueWidget<QComboBox>(window, ZStudio::kPlaybackAnimatingKey);
    // The parameter control is named after the dimension of the points, "speed", followed by an
    // index in brackets. Renaming the dimension in blendPoint would make this lookup return null.
    auto* speed = valueWidget<QDoubleSpinBox>(window, "speed[0]", "number");
    ASSERT_TRUE(play && stop && loop && slider && position && duration && animating && speed);
    // The link of the set holding slow's animation names the microphone.
    EXPECT_TRUE(animating->currentText().startsWith("mic")) << animating->currentText().toStdString();
    EXPECT_TRUE(play->isEnabled());
    EXPECT_TRUE(loop->isChecked());
    // At speed 0 the mix is the slow point alone, so the duration is the 2 s of slowRamp and not
    // the 1 s of fastRamp.
    EXPECT_EQ(duration->text(), "Duration: 2.000 secs");
    EXPECT_EQ(speed->value(), 0.0);
    auto mic = objectNamed<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    if (const char* keep = std::getenv("Z_BLEND_SPACE_PAGE_SHOT"))
        window.grab().toImage().save(keep);

    QTest::mouseClick(play, Qt::LeftButton);
    // The slider is disabled while the playback runs and enabled while it is paused or stopped.
    // The tests use this as their sign of the running state. Nothing in this test starts the
    // simulation, so this playback runs without it.
    EXPECT_FALSE(slider->isEnabled());
    sendPeriodic(0.5f);
    // Half a second of 2 s is 25 percent, and a quarter of the way from -10 to -30 is -15.
    EXPECT_NEAR(slider->value(), 25, 1);
    EXPECT_EQ(position->text(), "0.500");
    EXPECT_NEAR(volumeOf(mic.get()), -15.0f, 1e-4f);
    // Looping: past the end it starts again from 0, then goes on.
    sendPeriodic(2.0f);
    // The playback was at 0.5 s, so 2 s more reach 2.5 s. The half second beyond the end is
    // dropped: the new pass starts at exactly 0, at volume -10.
    EXPECT_EQ(slider->value(), 0);
    EXPECT_NEAR(volumeOf(mic.get()), -10.0f, 1e-4f);
    sendPeriodic(1.0f);
    EXPECT_NEAR(slider->value(), 50, 1);
    // Paused, nothing moves.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(slider->isEnabled());
    sendPeriodic(0.5f);
    EXPECT_NEAR(slider->value(), 50, 1);
    // Without loop the pass ends the playback and the display goes back to 0.
    QTest::mouseClick(play, Qt::LeftButton);
    // Play has just resumed from the middle, 1 s. With the loop box cleared, 3 s more go past the
    // end, and the playback stops and rewinds instead of starting over.
    loop->setChecked(false);
    sendPeriodic(3.0f);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(position->text(), "0.000");
    EXPECT_TRUE(slider->isEnabled());

    // The slider places the object while paused.
    emit slider->sliderMoved(50);
    EXPECT_EQ(position->text(), "1.000");
    EXPECT_NEAR(volumeOf(mic.get()), -20.0f, 1e-4f);
    // A blend parameter moves the mix towards the fast point.
    typeInto(speed, "1");
    // The signal is emitted directly because setting a QSlider's value from code does not emit
    // sliderMoved, which stands for a drag by the user. At speed 1 the fast point counts alone,
    // and its ramp starts at -50.
    emit slider->sliderMoved(0);
    EXPECT_NEAR(volumeOf(mic.get()), -50.0f, 1e-4f);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(slider->value(), 0);

    // A change of one of its points builds the box again and stops the playback.
    QTest::mouseClick(play, Qt::LeftButton);
    sendPeriodic(0.5f);
    EXPECT_FALSE(slider->isEnabled());
    ZStudioHost::hostEntries()->notifyChanged(ShaderPages::entryNamed("slow"));
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), 0);
    // The control is looked up again because the earlier pointer may belong to the box that was
    // replaced. Its value is 0 although 1 was typed before, so the rebuilt box starts with fresh
    // parameters.
    EXPECT_EQ(valueWidget<QDoubleSpinBox>(window, "speed[0]", "number")->value(), 0.0);
}

TEST_F(AnimationPages, AnEmptyBlendSpaceCannotPlay)
{
    select("hollow");
    auto* play = valueWidget<QPushButton>(window, ZStudio::kPlaybackPlayButton);
    auto* stop = valueWidget<QPushButton>(window, ZStudio::kPlaybackStopButton);
    auto* slider = valueWidget<QSlider>(window, ZStudio::kPlaybackSlider);
    ASSERT_TRUE(play && stop && slider);
    // With no points there is nothing to mix, so playing, stopping and dragging are all switched
    // off together.
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(slider->isEnabled());
}

TEST_F(AnimationPages, LinksPlaybacksAndPuppetsPickTheirObjects)
{
    select("link");
    auto* set = valueWidget<QComboBox>(window, ZStudio::kAnimationSetLinkAnimationsKey);
    auto* animated = valueWidget<QComboBox>(window, ZStudio::kAnimationSetLinkAnimatingKey);
    ASSERT_TRUE(set && animated);
    EXPECT_TRUE(set->currentText().startsWith("anims"));
    EXPECT_TRUE(animated->currentText().startsWith("mic"));

    select("player");
    auto* tweener = valueWidget<QComboBox>(window, ZStudio::kPlaybackTweenerKey);
    auto* target = valueWidget<QComboBox>(window, ZStudio::kPlaybackTargetKey);
    auto* autoPlay = valueWidget<QCheckBox>(window, ZStudio::kPlaybackAutoPlayKey);
    ASSERT_TRUE(tweener && target && autoPlay);
    // Only tweeners are offered, not the chain.
    EXPECT_GE(tweener->findText("tween", Qt::MatchStartsWith), 1);
    // The chain exists in the same database, so its absence shows that the box filters by kind.
    // findText gives -1 when no entry begins with the text.
    EXPECT_EQ(tweener->findText("chain", Qt::MatchStartsWith), -1);
    auto player = objectNamed<ZAnimation::Playback>("player");
    ASSERT_TRUE(player);
    const uint32_t before = steps();
    ShaderPages::choose(tweener, tweener->findText("tween", Qt::MatchStartsWith));
    ShaderPages::choose(target, target->findText("mic", Qt::MatchStartsWith));
    autoPlay->click();
    // Tweener, target and auto-play each make a step of their own, which is why three undos are
    // needed below to get back to the tweener being unset.
    EXPECT_EQ(steps(), before + 3);
    Ptr<ZAnimation::AnimationTweener> held;
    player->getTweener(held.put());
    EXPECT_EQ(held.get(), objectNamed<ZAnimation::AnimationTweener>("tween").get());
    // The value is compared with the check box and not with a fixed one, so the test holds
    // whichever state auto-play starts in.
    EXPECT_EQ(player->getAutoPlay(), autoPlay->isChecked());
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    held = nullptr;
    // With no tweener set the getter reports something other than success; callers cannot take a
    // null result together with kSuccess for granted.
    EXPECT_NE(player->getTweener(held.put()), ZUtils::kSuccess);

    select("puppet");
    auto* machine = valueWidget<QComboBox>(window, ZStudio::kPuppetMachineKey);
    ASSERT_NE(machine, nullptr);
    ShaderPages::choose(machine, machine->findText("brain", Qt::MatchStartsWith));
    auto puppet = objectNamed<ZAnimation::Puppet>("puppet");
    ASSERT_TRUE(puppet);
    Ptr<ZAnimation::Machine> brain;
    puppet->getMachine(brain.put());
    EXPECT_EQ(brain.get(), objectNamed<ZAnimation::Machine>("brain").get());

    // A machine has no page.
    select("brain");
    // The key belongs to the puppet's page, which was on show just before. Finding nothing proves
    // both that the machine has no such row and that the old page is gone.
    EXPECT_EQ(window.findChild<QWidget*>(ZStudio::kPuppetMachineKey), nullptr);
    player = nullptr;
    puppet = nullptr;
    brain = nullptr;
    save();
    ShaderPages::readStored<ZAnimation::Puppet>(
        path, "puppet", [&](ZAnimation::Puppet* storedPuppet, ZStudioHostTest::DatabaseReader& stored) {
            Ptr<ZAnimation::Machine> storedMachine;
            storedPuppet->getMachine(storedMachine.put());
            // Both pointers come from the same reader, so equal addresses mean that the saved
            // puppet refers to the very machine stored as "brain" and not to a copy of it.
            EXPECT_EQ(storedMachine.get(), stored.object<ZAnimation::Machine>("brain").get());
        });
}

TEST_F(AnimationPages, APuppetsMachineRowMakesItANewMachineAsOneStep)
{
    select("puppet");
    auto* machines = valueWidget<QComboBox>(window, ZStudio::kPuppetMachineKey);
    ASSERT_NE(machines, nullptr);
    ASSERT_GE(machines->count(), 2);
    // The entry that creates a machine is expected last, after the existing ones, so its index
    // depends on how many machines there are and is worked out from the count.
    const int last = machines->count() - 1;
    EXPECT_EQ(machines->itemText(last), "Create a new Machine");
    auto puppet = objectNamed<ZAnimation::Puppet>("puppet");
    ASSERT_TRUE(puppet);
    // The number of entries is kept because creating the machine and giving it to the puppet must
    // count as one step: a single undo has to clear the puppet's reference and also remove the new
    // entry.
    const size_t entries = ZStudioHost::hostEntries()->entries().size();
    const uint32_t before = steps();
    ShaderPages::choose(machines, last);
    Ptr<ZAnimation::Machine> machine;
    puppet->getMachine(machine.put());
    ASSERT_TRUE(machine);
    EXPECT_NE(machine.get(), objectNamed<ZAnimation::Machine>("brain").get());
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create a new Machine");
    // The pointer is emptied before it is used again, so that the check after the undo cannot
    // succeed or fail on the machine fetched earlier.
    machine = nullptr;
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    puppet->getMachine(machine.put());
    EXPECT_FALSE(machine);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    puppet->getMachine(machine.put());
    EXPECT_TRUE(machine);
}

TEST_F(AnimationPages, AnAnimationPlaysOnThePickedObjectWhileTheSimulationRuns)
{
    // With autostart on, pressing play starts the simulation without asking. Otherwise the click
    // would open a modal question and wait there for an answer.
    setOn(ZStudio::kAnimationAutostartPreference, true);
    select("slowRamp");
    PlaybackControl control(window);
    auto* animating = valueWidget<QComboBox>(window, Playing::kAnimatingKey);
    ASSERT_TRUE(control.found() && animating);
    // One animation alone: no choice of animations.
    EXPECT_TRUE(control.choice->isHidden());
    EXPECT_EQ(control.duration->text(), "Duration: 2.000 secs");
    EXPECT_TRUE(control.loop->isChecked());
    // Nothing to animate yet.
    QTest::mouseClick(control.play, Qt::LeftButton);
    // Play with no object picked does not start anything, and it leaves the simulation paused even
    // though autostart is on.
    EXPECT_TRUE(control.slider->isEnabled());
    EXPECT_TRUE(isOn(ZStudio::kSimulationPausedPreference));

    ShaderPages::choose(animating, animating->findText("mic", Qt::MatchStartsWith));
    auto mic = objectNamed<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    QTest::mouseClick(control.play, Qt::LeftButton);
    EXPECT_FALSE(isOn(ZStudio::kSimulationPausedPreference)) << "the autostart switch starts the simulation";
    EXPECT_FALSE(control.slider->isEnabled());
    sendPeriodic(0.5f);
    EXPECT_EQ(control.slider->value(), 25);
    EXPECT_EQ(control.position->text(), "0.500");
    EXPECT_NEAR(volumeOf(mic.get()), -15.0f, 1e-4f);

    // Paused, it stays while the simulation runs on; the slider places the object.
    QTest::mouseClick(control.play, Qt::LeftButton);
    EXPECT_TRUE(control.slider->isEnabled());
    sendPeriodic(0.5f);
    // The simulation is running here, unlike at the start of the test, so the unchanged -15 comes
    // from the pause of this playback alone.
    EXPECT_NEAR(volumeOf(mic.get()), -15.0f, 1e-4f);
    emit control.slider->sliderMoved(75);
    EXPECT_EQ(control.position->text(), "1.500");
    EXPECT_NEAR(volumeOf(mic.get()), -25.0f, 1e-4f);

    // Without loop the end stops it; with loop it starts over.
    control.loop->setChecked(false);
    QTest::mouseClick(control.play, Qt::LeftButton);
    // The playback resumes from the 1.5 s set with the slider, so one more second passes the end
    // at 2 s.
    sendPeriodic(1.0f);
    EXPECT_EQ(control.slider->value(), 0);
    EXPECT_EQ(control.position->text(), "0.000");
    EXPECT_TRUE(control.slider->isEnabled());
    control.loop->setChecked(true);
    QTest::mouseClick(control.play, Qt::LeftButton);
    // A single message longer than the whole animation still leads to 0 and not to the remaining
    // 0.5 s, the same rule as for the blend space.
    sendPeriodic(2.5f);
    EXPECT_EQ(control.slider->value(), 0);
    EXPECT_NEAR(volumeOf(mic.get()), -10.0f, 1e-4f);
    sendPeriodic(0.5f);
    EXPECT_EQ(control.slider->value(), 25);
    EXPECT_NEAR(volumeOf(mic.get()), -15.0f, 1e-4f);
    QTest::mouseClick(control.stop, Qt::LeftButton);
    EXPECT_EQ(control.slider->value(), 0);
}

TEST_F(AnimationPages, ALinkPlaysItsSetInARowAndAPageBuiltAgainTakesThePlaybackOver)
{
    setOn(ZStudio::kAnimationAutostartPreference, true);
    select("trioLink");
    PlaybackControl control(window);
    ASSERT_TRUE(control.found());
    // A link plays on the object it names.
    EXPECT_EQ(window.findChild<QWidget*>(Playing::kAnimatingKey), nullptr);
    EXPECT_EQ(ShaderPages::textsOf(control.choice), QStringList({"<all>", "a", "b", "c"}));
    // For all animations the duration is the sum of the three, 2 + 3 + 5 s, and slider percentages
    // refer to that sum until a single one is chosen.
    EXPECT_EQ(control.duration->text(), "Duration: 10.000 secs");
    auto mic = objectNamed<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    // 60 % of 2 + 3 + 5 seconds is 1 second into the third.
    emit control.slider->sliderMoved(60);
    EXPECT_EQ(control.position->text(), "6.000");
    EXPECT_NEAR(volumeOf(mic.get()), -60.0f, 1e-4f);
    // Running through the end of the first into the second.
    QTest::mouseClick(control.play, Qt::LeftButton);
    // The slider left the playback at 6 s. Stop rewinds it, so the second press of play starts
    // from 0 and the next message ends at 2.5 s.
    QTest::mouseClick(control.stop, Qt::LeftButton);
    QTest::mouseClick(control.play, Qt::LeftButton);
    sendPeriodic(2.5f);
    EXPECT_EQ(control.slider->value(), 25);
    EXPECT_NEAR(volumeOf(mic.get()), -25.0f, 1e-4f);
    QTest::mouseClick(control.stop, Qt::LeftButton);

    ShaderPages::chooseText(control.choice, "b");
    EXPECT_EQ(control.duration->text(), "Duration: 3.000 secs");
    QTest::mouseClick(control.play, Qt::LeftButton);
    sendPeriodic(1.5f);
    EXPECT_EQ(control.slider->value(), 50);
    // The page goes; the playback runs on, and the page built again shows it.
    select("mic");
    // This message arrives while the page of the microphone is shown, and must still move the
    // playback, from 1.5 to 1.8 s.
    sendPeriodic(0.3f);
    select("trioLink");
    PlaybackControl again(window);
    ASSERT_TRUE(again.found());
    EXPECT_EQ(again.choice->currentText(), "b");
    EXPECT_FALSE(again.slider->isEnabled()) << "running";
    sendPeriodic(0.3f);
    // All three messages count: 1.5 + 0.3 + 0.3 is 2.1 s of 3 s, or 70 percent. The volume falls
    // by 10 a second from -20, which gives -41. Had the message sent without the page been lost,
    // the slider would show 60.
    EXPECT_EQ(again.slider->value(), 70);
    EXPECT_NEAR(volumeOf(mic.get()), -41.0f, 1e-3f);
    // Since a playback outlives its page, it is stopped explicitly at the end of the test.
    QTest::mouseClick(again.stop, Qt::LeftButton);
}

// The open database closing stops a playback that runs on after its page.
TEST_F(AnimationPages, ClosingTheDatabaseStopsAPlaybackLeftRunning)
{
    setOn(ZStudio::kAnimationAutostartPreference, true);
    select("trioLink");
    PlaybackControl control(window);
    ASSERT_TRUE(control.found());
    auto mic = objectNamed<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    ShaderPages::chooseText(control.choice, "b");
    QTest::mouseClick(control.play, Qt::LeftButton);
    sendPeriodic(0.5f);
    select("mic");
    const float running = volumeOf(mic.get());
    sendPeriodic(0.5f);
    // This has to hold before the close is tested: if the playback had already ended with its
    // page, the last comparison would succeed without proving anything.
    ASSERT_NE(volumeOf(mic.get()), running) << "the playback runs on after its page";
    ZStudioHost::hostEntries()->close();
    // The volume is read after the close and compared with itself one message later, so only
    // movement after closing fails the test. The test's own reference to the microphone lets it
    // read the object with the database closed.
    const float closed = volumeOf(mic.get());
    sendPeriodic(0.5f);
    EXPECT_EQ(volumeOf(mic.get()), closed) << "the playback ran on after the database closed";
}

TEST_F(AnimationPages, ASetOfAnimationsPlaysThemOnThePickedObject)
{
    select("trio");
    PlaybackControl control(window);
    auto* animating = valueWidget<QComboBox>(window, Playing::kAnimatingKey);
    ASSERT_TRUE(control.found() && animating);
    EXPECT_EQ(ShaderPages::textsOf(control.choice), QStringList({"<all>", "a", "b", "c"}));
    ShaderPages::choose(animating, animating->findText("mic", Qt::MatchStartsWith));
    auto mic = objectNamed<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    // Thirty percent of 10 s is 3 s, one second into b, which falls from -20 by 10 a second. Only
    // the slider is used here, so the paused simulation plays no part and no question appears.
    emit control.slider->sliderMoved(30);
    EXPECT_NEAR(volumeOf(mic.get()), -30.0f, 1e-4f);
    QTest::mouseClick(control.stop, Qt::LeftButton);
    // A set of other objects has no playback.
    select("others");
    // A box may exist but be hidden, so visibility is what counts; having no box at all passes
    // too.
    for (QWidget* box : window.findChildren<QWidget*>(Playing::kPlaybackBoxName))
        EXPECT_FALSE(box->isVisible());
}

// Presses play and answers the warning it opens with the button of the text.
void pressAndAnswer(QPushButton* play, const QString& button)
{
    // The function captures itself by reference so that it can schedule itself again. It presses
    // the button from inside the event loop of the message box, because the click on play does not
    // return while that box is open.
    std::function<void()> answer = [button, &answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; then it tries again 10 ms later.
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        EXPECT_EQ(box->windowTitle(), "Start simulation now?");
        EXPECT_EQ(box->text(), "Simulation is not running. You will not see objects animate.\nStart simulation now?");
        for (QAbstractButton* offered : box->buttons()) {
            // The texts are compared with their "&" shortcut markers, so the caller has to pass
            // them exactly as the buttons carry them.
            if (offered->text() == button)
                offered->click();
        }
    };
    // The answer must be queued before the click: once the box is open, nothing after the click
    // runs until somebody has closed it.
    QTimer::singleShot(0, answer);
    QTest::mouseClick(play, Qt::LeftButton);
}

TEST_F(AnimationPages, PlayingWhileTheSimulationIsPausedAsksToStartIt)
{
    select("link");
    PlaybackControl control(window);
    ASSERT_TRUE(control.found());
    // Each row holds a button and the two preferences expected after it. Only the last one
    // switches autostart on; "this time only" starts the simulation but leaves the question to
    // come up again.
    const struct {
        const char* button;
        bool paused, autostart;
    } answers[] = {
        {"&No", true, false},
        {"&Yes, this time only", false, false},
        {"&Always start simulation", false, true},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.button);
        // Both preferences are set anew in each round, because an earlier answer may have started
        // the simulation or turned autostart on, and then no question would appear.
        setOn(ZStudio::kSimulationPausedPreference, true);
        setOn(ZStudio::kAnimationAutostartPreference, false);
        pressAndAnswer(control.play, answer.button);
        EXPECT_EQ(isOn(ZStudio::kSimulationPausedPreference), answer.paused);
        EXPECT_EQ(isOn(ZStudio::kAnimationAutostartPreference), answer.autostart);
        // A paused simulation moves nothing.
        sendPeriodic(0.5f);
        // After "No" the message moves nothing and the slider stays at 0; otherwise 0.5 s of the 2
        // s of slowRamp gives 25. The stop below rewinds, so the next round starts from 0 again.
        EXPECT_EQ(control.slider->value(), answer.paused ? 0 : 25);
        QTest::mouseClick(control.stop, Qt::LeftButton);
    }
}

TEST(AnimationInternals, TheTrackSetNamesItsKeyTracksAndInterpolatorsAsInternal)
{
    Ptr<ZStudio::InternalsPlugin> plugin(ZStudio::kTrackSetHandlerClass);
    ZUtils::CUUIDCollector registry;
    ASSERT_TRUE(plugin && registry);
    ASSERT_EQ(plugin->registerInternals(registry.get()), ZUtils::kSuccess);
    const std::vector<ZUtils::UUID> ids = ZUtils::itemsOf(registry.get());
    // The count is asserted before the entries are read by index. The order matters as well, since
    // the float track is expected first and the quaternion track at index 6.
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.front(), ZAnimation::kFloatKeyTrackClass);
    EXPECT_EQ(ids[6], ZAnimation::kQuat4fKeyTrackClass);
}

} // namespace
