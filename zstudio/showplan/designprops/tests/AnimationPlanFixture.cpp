/*
 * Writes the database that the play-animation and puppet tests load, and gives them two helpers to
 * look at it. storeAnimationPlan is handed to writeDatabase as a callback and builds from the
 * bottom up: the microphone and animations first, then the set and link that join them, the puppet
 * with its machine, and last the plan whose elements refer to all of these. symbolOf interns names
 * both while storing and in the tests.
 */
#include "AnimationPlanFixture.h"

#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zanimation/Machine.h"
#include "zanimation/Puppet.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Database.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Symbol.h"

namespace PlanTest {

namespace {

using ZUtils::Ptr;

// Stores a track animation that drives the volume through linear keys, given as pairs of time and
// value. Its track set is stored too, under the name with "Tracks" added, so "rise" also gives
// "riseTracks". The result is null if an object could not be made.
Ptr<ZAnimation::TrackAnimation> storedRamp(ZStore::Database* database, const char* name, float length,
                                           std::initializer_list<std::pair<float, float>> volume)
{
    ZAnimation::CFloatKeyTrack keys;
    auto tracks = createStored<ZAnimation::TrackSet>(database, (std::string(name) + "Tracks").c_str(),
                                                     ZAnimation::CTrackSet::kCLSID);
    auto animation = createStored<ZAnimation::TrackAnimation>(database, name, ZAnimation::CTrackAnimation::kCLSID);
    if (!keys || !tracks || !animation)
        return {};
    for (const auto& [time, value] : volume)
        keys->addKey(ZAnimation::kKeyLinear, time, value, nullptr);
    tracks->setTrack(ZScene::kAttrVolume, 0, keys.get());
    animation->setTrackSet(tracks.get());
    animation->setStart(0.0f);
    // The end is given apart from the keys, so length has to match the last key's time for the
    // whole ramp to play.
    animation->setEnd(length);
    return animation;
}

} // namespace

uint32_t symbolOf(const char* text)
{
    ZUtils::CSymbolManager symbols;
    // Gives 0 when there is no symbol manager.
    return symbols ? symbols->intern(text) : 0;
}

float volumeOf(const char* mic)
{
    Ptr<ZShell::AttributeProvider> provider = objectNamed<ZShell::AttributeProvider>(mic);
    Ptr<ZShell::Attribute> volume;
    // 1.0 marks a failed lookup: the fixture's ramps stay between -40 and 0, so it cannot be taken
    // for one of their values.
    if (!provider || ZUtils::failed(provider->getAttribute(ZScene::kAttrVolume, 0, volume.put())) || !volume)
        return 1.0f;
    // Has to come before getFloat, so that the value read is the current one and not that of an
    // earlier update.
    volume->update();
    return volume->getFloat();
}

namespace {

// Returns void because the ASSERT macros need it: a failed one leaves this function at once, and
// the remaining objects are not stored.
void storeAnimationPlan(ZStore::Database* database)
{
    auto mic = createStored<ZScene::Microphone>(database, "mic", ZScene::CMicrophone::kCLSID);
    // The keys are linear, so values in between can be worked out: rise is at -15 after 1 s and at
    // -25 after 3 s, and fall is at -20 after 1 s.
    auto rise = storedRamp(database, "rise", 4.0f, {{0.0f, -10.0f}, {2.0f, -20.0f}, {4.0f, -30.0f}});
    auto fall = storedRamp(database, "fall", 2.0f, {{0.0f, 0.0f}, {2.0f, -40.0f}});
    ASSERT_TRUE(mic && rise && fall);
    ZAnimation::CFloatKeyTrack pan;
    pan->addKey(ZAnimation::kKeyLinear, 0.0f, 0.5f, nullptr);
    pan->addKey(ZAnimation::kKeyLinear, 1.0f, -0.5f, nullptr);
    // storedRamp returns only the animation, so its track set is fetched back to take the second
    // track. The pan passes 0 at 0.5 s, halfway from 0.5 to -0.5.
    Ptr<ZAnimation::TrackSet> riseTracks;
    ASSERT_EQ(rise->getTrackSet(riseTracks.put()), ZUtils::kSuccess);
    riseTracks->setTrack(symbolOf("pan"), 0, pan.get());
    auto moves = createStored<ZShell::ObjectSet>(database, "moves", ZShell::CObjectSet::kCLSID);
    auto binding =
        createStored<ZAnimation::AnimationSetLink>(database, "binding", ZAnimation::CAnimationSetLink::kCLSID);
    ASSERT_TRUE(moves && binding);
    moves->setInterfaceId(ZAnimation::Animation::kIID);
    // The symbols are the keys by which an animation is picked from the set; walker's setAnimation
    // below uses the same "rise".
    ASSERT_EQ(moves->addObject(symbolOf("rise"), rise.get()), ZUtils::kSuccess);
    ASSERT_EQ(moves->addObject(symbolOf("fall"), fall.get()), ZUtils::kSuccess);
    binding->setAnimationSet(moves.get());
    Ptr<ZShell::AttributeProvider> target;
    ASSERT_EQ(target.query(mic.get()), ZUtils::kSuccess);
    binding->setAttributes(target.get());

    auto brain = createStored<ZAnimation::Machine>(database, "brain", ZAnimation::CMachine::kCLSID);
    auto puppet = createStored<ZAnimation::Puppet>(database, "puppet", ZAnimation::CPuppet::kCLSID);
    ASSERT_TRUE(brain && puppet);
    // One pass for each layer: "walk" is a mode of both, "idle" of the first only.
    for (auto modes : {std::initializer_list<const char*>{"walk", "idle"}, {"walk"}}) {
        Ptr<ZAnimation::Layer> layer;
        ASSERT_EQ(brain->createLayer(layer.put()), ZUtils::kSuccess);
        for (const char* mode : modes)
            layer->addMode(symbolOf(mode));
    }
    ASSERT_EQ(puppet->setMachine(brain.get()), ZUtils::kSuccess);

    auto plan = createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    auto walker =
        createStored<ZShowPlan::PlayAnimationElement>(database, "walker", ZShowPlan::CPlayAnimationElement::kCLSID);
    auto idle =
        createStored<ZShowPlan::PlayAnimationElement>(database, "idle", ZShowPlan::CPlayAnimationElement::kCLSID);
    auto mode = createStored<ZShowPlan::PuppetModeElement>(database, "mode", ZShowPlan::CPuppetModeElement::kCLSID);
    auto halt = createStored<ZShowPlan::PuppetStopElement>(database, "halt", ZShowPlan::CPuppetStopElement::kCLSID);
    ASSERT_TRUE(plan && walker && idle && mode && halt);
    ASSERT_EQ(walker->setBinding(binding.get()), ZUtils::kSuccess);
    ASSERT_EQ(walker->setAnimation(symbolOf("rise")), ZUtils::kSuccess);
    ASSERT_EQ(mode->setPuppet(puppet.get()), ZUtils::kSuccess);
    // The four pointers have different types, so they are cast to Unknown to share one list, and
    // each is then queried for the Element that addChild takes.
    for (ZUtils::Unknown* element :
         {static_cast<ZUtils::Unknown*>(walker.get()), static_cast<ZUtils::Unknown*>(idle.get()),
          static_cast<ZUtils::Unknown*>(mode.get()), static_cast<ZUtils::Unknown*>(halt.get())}) {
        Ptr<ZShowPlan::Element> child;
        ASSERT_EQ(child.query(element), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(child.get()), ZUtils::kSuccess);
    }
    Ptr<ZShowPlan::TaggableElement> taggable;
    Ptr<ZShowPlan::TimeConnector> beat;
    ASSERT_EQ(taggable.query(walker.get()), ZUtils::kSuccess);
    // kNoPoint ties the tag to no existing point; the time of 1000000 units is 1 s.
    ASSERT_EQ(taggable->addTag("beat", ZShowPlan::kNoPoint, ZShowPlan::Time(1000000), beat.put()), ZUtils::kSuccess);
}

} // namespace

void writeAnimationPlan(const std::string& path)
{
    writeDatabase(path, storeAnimationPlan);
}

} // namespace PlanTest
