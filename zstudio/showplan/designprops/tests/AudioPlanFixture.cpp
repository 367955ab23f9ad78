/*
 * Writes the database that the play-2D-audio tests load. storeAudioPlan runs as the callback of
 * writeDatabase: it stores the clips, then the plan with its three audio elements, moves and tags
 * the first of them, and finally hangs a junction on its end and on each tag. The order counts,
 * since the links take their times from connectors that must already be in place. stereoSample is
 * public so that tests can compute the expected samples with the same formula.
 */
#include "AudioPlanFixture.h"

#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "PlanFixture.h"
#include "zio/Streams.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "ztest/WaveFile.h"

namespace PlanTest {

namespace {

using ZUtils::Ptr;
using ZShowPlan::Time;

// A 16-bit PCM WAV clip of the frames (channels interleaved).
Ptr<ZStore::Clip> storedWave(ZStore::Database* database, const char* name, int channels, int rate, int frames,
                             int (*sample)(int channel, int frame))
{
    auto clip = createStored<ZStore::Clip>(database, name, ZStore::CClip::kCLSID);
    if (!clip)
        return clip;
    clip->setMimeType("audio/x-wav");
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    // Frames outside, channels inside: this gives the interleaved order left, right, left, right
    // that PCM WAV data needs.
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<int16_t>(sample(channel, frame)));
    const std::string bytes = ZTest::pcm16Wave(static_cast<uint32_t>(rate), static_cast<uint16_t>(channels), samples);
    Ptr<ZIO::WriteStream> out;
    uint32_t written = 0;
    // EXPECT is used here because ASSERT cannot stand in a function that returns a value; the test
    // on out then keeps a failed open from being written to.
    EXPECT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
    if (out) {
        EXPECT_EQ(out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true), ZUtils::kSuccess);
    }
    return clip;
}

int silence(int, int)
{
    return 0;
}

Ptr<ZShowPlan::TimeConnector> tagOf(ZShowPlan::Element* element, const char* name, float seconds)
{
    // The seconds count from the element's start: 3 s on an element that starts at 5 s puts the
    // tag at 8 s. A failure gives a null tag, which the caller asserts on.
    Ptr<ZShowPlan::TaggableElement> taggable;
    Ptr<ZShowPlan::TimeConnector> tag;
    EXPECT_EQ(taggable.query(element), ZUtils::kSuccess);
    if (taggable) {
        EXPECT_EQ(taggable->addTag(name, ZShowPlan::kNoPoint, Time::fromSeconds(seconds), tag.put()), ZUtils::kSuccess);
    }
    return tag;
}

} // namespace

int stereoSample(int channel, int frame)
{
    // At frame 250, t is 0.25 s: the left sine is at its peak, 16383, and the right one is back at
    // about 0. The right channel peaks at 8191 earlier, at frame 125. The cast cuts off the
    // fraction.
    const double t = static_cast<double>(frame) / kStereoRate;
    return channel == 0 ? static_cast<int>(16383.0 * sin(2.0 * M_PI * t))
                        : static_cast<int>(8191.0 * sin(2.0 * M_PI * 2.0 * t));
}

namespace {

void storeAudioPlan(ZStore::Database* database)
{
    // 12 s at 1000 Hz make 12000 frames, or 24000 samples over two channels; mono gets 4000 silent
    // frames.
    auto stereo =
        storedWave(database, "stereo", 2, kStereoRate, static_cast<int>(kStereoSeconds * kStereoRate), &stereoSample);
    auto mono = storedWave(database, "mono", 1, kStereoRate, 4 * kStereoRate, &silence);
    auto notes = createStored<ZStore::Clip>(database, "notes", ZStore::CClip::kCLSID);
    ASSERT_TRUE(stereo && mono && notes);
    // Gets a MIME type but no content, which is enough for a clip that is not audio.
    notes->setMimeType("text/plain");
    auto plan = createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    using Audio = ZShowPlan::Play2DAudioElement;
    auto voice = createStored<Audio>(database, "voice", ZShowPlan::CPlay2DAudioElement::kCLSID);
    auto quiet = createStored<Audio>(database, "quiet", ZShowPlan::CPlay2DAudioElement::kCLSID);
    auto empty = createStored<Audio>(database, "empty", ZShowPlan::CPlay2DAudioElement::kCLSID);
    ASSERT_TRUE(plan && voice && quiet && empty);
    ASSERT_EQ(voice->setSample(stereo.get()), ZUtils::kSuccess);
    // Skipping 2 s of the 12 s clip leaves 10 s to play, so once the start is moved to 5 s the end
    // lies at 15 s.
    ASSERT_EQ(voice->setStartOffset(Time::fromSeconds(2.0f)), ZUtils::kSuccess);
    ASSERT_EQ(quiet->setSample(mono.get()), ZUtils::kSuccess);
    std::vector<Ptr<ZShowPlan::Element>> elements;
    for (ZUtils::Unknown* each :
         {static_cast<ZUtils::Unknown*>(voice.get()), static_cast<ZUtils::Unknown*>(quiet.get()),
          static_cast<ZUtils::Unknown*>(empty.get())}) {
        Ptr<ZShowPlan::Element> element;
        ASSERT_EQ(element.query(each), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(element.get()), ZUtils::kSuccess);
        elements.push_back(element);
    }
    // The first element is voice, because the list above begins with it; reordering that list
    // would move and tag another element.
    ZShowPlan::Element* played = elements[0].get();
    // Moving the start moves the whole element.
    ASSERT_EQ(timeConnectorOf(played, ZShowPlan::kStartPoint)->setTime(Time::fromSeconds(5.0f), true),
              ZUtils::kSuccess);
    Ptr<ZShowPlan::TimeConnector> cut = tagOf(played, "cut", 3.0f);
    Ptr<ZShowPlan::TimeConnector> beat = tagOf(played, "beat", 5.0f);
    ASSERT_TRUE(cut && beat);
    // Each row names a junction, the connection that leads to it and the connector of voice that
    // it follows.
    const struct {
        const char* junction;
        const char* link;
        ZShowPlan::TimeConnector* from;
    } follows[] = {{"after", "tail", timeConnectorOf(played, ZShowPlan::kEndPoint).get()},
                   {"cue", "cue link", cut.get()},
                   {"hit", "hit link", beat.get()}};
    for (const auto& follow : follows) {
        auto junction =
            createStored<ZShowPlan::Element>(database, follow.junction, ZShowPlan::CJunctionElement::kCLSID);
        auto link = createStored<ZShowPlan::TimeConnection>(database, follow.link, ZShowPlan::CTimeConnection::kCLSID);
        ASSERT_TRUE(junction && link);
        ASSERT_EQ(plan->addChild(junction.get()), ZUtils::kSuccess);
        Time from(0);
        follow.from->getTime(&from);
        // End 0 of the link goes to the connector that leads, end 1 to the start of the junction
        // that follows.
        ASSERT_EQ(follow.from->addConnection(link.get(), 0), ZUtils::kSuccess);
        ASSERT_EQ(timeConnectorOf(junction.get(), ZShowPlan::kStartPoint)->addConnection(link.get(), 1),
                  ZUtils::kSuccess);
        // Done once both ends are joined, with the time read from the leading connector: 15 s for
        // tail, 8 s for cue link and 10 s for hit link.
        ASSERT_EQ(link->setFromTime(from), ZUtils::kSuccess);
    }
}

} // namespace

void writeAudioPlan(const std::string& path)
{
    writeDatabase(path, storeAudioPlan);
}

} // namespace PlanTest
