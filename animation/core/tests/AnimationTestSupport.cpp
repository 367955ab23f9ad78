/*
 * Builds the animations, targets and listeners the animation tests play with, and turns results
 * into values a test can compare. A float track goes into a track set under kHeight, and the set
 * into a track animation with a start and an end. An animator driven by tick(), or a playout
 * reading a clock the test owns, then plays it. The codec and ZAM helpers work on streams in
 * memory and report failure through a null pointer, a result or a marker text.
 */
#include "AnimationTestSupport.h"

#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/MemoryPipe.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace AnimationTest {

namespace {

// Animators stay registered with the engine's ticks, and stored objects hold classes
// of these libraries, for the whole program.
[[maybe_unused]] const bool gPlugins =
    (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zshell.so"), ZTest::keepPluginLoaded("zio.so"),
     ZTest::keepPluginLoaded("zstoreshell.so"), ZTest::shutDownWorkQueueAtEnd(), true);

// The codec flags the roots of these tests' streams are coded with.
constexpr uint32_t kStoredRoot = 4;

} // namespace

void Puppet::declareAttributes()
{
    declareFloatAttribute(&height, kHeight, 0);
    declareVec3fAttribute(&place, kPlace, 0);
    declareQuat4fAttribute(&turn, kTurn, 0);
    declareIntAttribute(&count, kCount, 0);
}

float Puppet::readHeight()
{
    // A bound generator's value reaches the member through this pull, so a test that read height
    // directly could see an old value.
    updateAttributes();
    return height;
}

ZUtils::Ptr<Puppet> makePuppet()
{
    return ZUtils::make<Puppet>();
}

ZUtils::Ptr<ZShell::ValueGenerator> generatorOf(Puppet* puppet, uint32_t id)
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    ZUtils::Ptr<ZShell::ValueGenerator> generator;
    // Both pointers start out null, so an unknown id and an attribute without a generator give the
    // same null result.
    if (ZUtils::succeeded(puppet->getAttribute(id, 0, attribute.put())))
        attribute->getGenerator(generator.put());
    return generator;
}

void Recorder::animatorStateChanged(ZAnimation::Animator* animator, uint32_t event)
{
    // Stored before react runs, because react may play, stop or release the animator; events
    // caused from inside it then follow this one in the list.
    events.push_back(event);
    if (react)
        react(animator, event);
}

// tick(0.0f) has its use: it starts and binds a newly played animation without moving its time.
void tick(float seconds)
{
    ZMessage::CTickBroadcaster ticks;
    ticks->tick(seconds);
}

ZUtils::Ptr<ZAnimation::FloatKeyTrack> floatTrack(const std::vector<std::tuple<uint8_t, float, float>>& keys)
{
    ZAnimation::CFloatKeyTrack track;
    for (const auto& [type, time, value] : keys)
        track->addKey(type, time, value, nullptr);
    return track;
}

// With start equal to end the animation has no length, which some tests rely on.
ZUtils::Ptr<ZAnimation::TrackAnimation> heightAnimation(ZAnimation::Track* track, float start, float end)
{
    ZAnimation::CTrackSet set;
    set->setTrack(kHeight, 0, track);
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(set.get());
    animation->setStart(start);
    animation->setEnd(end);
    return animation;
}

// ramp(0, 10, 2) reads 2.5 at 0.5 s; equal ends give a constant height.
ZUtils::Ptr<ZAnimation::TrackAnimation> ramp(float from, float to, float seconds)
{
    auto track = floatTrack({{ZAnimation::kKeyLinear, 0.0f, from}, {ZAnimation::kKeyLinear, seconds, to}});
    return heightAnimation(track.get(), 0.0f, seconds);
}

ZUtils::Ptr<ZShell::ValueGenerator> clock(float* time)
{
    // The attribute works on the caller's float through its address, so changing the float moves
    // the playout, and the float must outlive its use.
    return ZUtils::make<ZShell::FloatAttribute>(0u, 0u, time, true, nullptr);
}

ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object)
{
    return ZIOTest::roundTrip(object, ZIO::CBinaryCodec::kCLSID, nullptr, kStoredRoot);
}

std::string xmlOf(ZIO::Persistent* object)
{
    return ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
        return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object),
                                 kStoredRoot);
    });
}

ZUtils::Result rewrite(const std::function<ZUtils::Result(ZIO::Codec*)>& write,
                       const std::function<ZUtils::Result(ZIO::Codec*)>& read)
{
    return ZIOTest::rewrite(ZIO::CBinaryCodec::kCLSID, write, read);
}

ZUtils::Result ZAMMessages::error(const char* message, uint32_t line)
{
    // The text is copied into a string, so it stays readable after the reader's call has returned.
    errors.emplace_back(message, line);
    return ZUtils::kSuccess;
}

ZUtils::Result ZAMMessages::markupUsed(const char* name)
{
    markups.emplace_back(name);
    return ZUtils::kSuccess;
}

ZUtils::Result readZAM(ZAnimation::Machine* machine, const std::string& text, ZAnimation::ZAMReporter* reporter)
{
    ZIOTest::MemoryPipe pipe;
    // The capacity is set before the filling, which puts in the whole text before the machine
    // starts to read.
    pipe.buffer->setCapacity(static_cast<uint32_t>(text.size() + 1));
    pipe.fill(text);
    return machine->readZAM(pipe.in.get(), reporter);
}

std::string zamOf(ZAnimation::Machine* machine)
{
    ZIOTest::MemoryPipe pipe;
    // The marker makes a failed write show up in a comparison as something other than empty text.
    if (ZUtils::failed(machine->writeZAM(pipe.out.get())))
        return "<failed>";
    return pipe.close();
}

} // namespace AnimationTest
