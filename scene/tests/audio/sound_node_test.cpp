// The 3D sound node: samples, settings, attributes, storage through both codecs, copy.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "SceneTestSupport.h"
#include "SoundImpl.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "zrender/Renderable.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscenehelp/SimpleContainer.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

namespace {

using SceneTest::AudioTest;

// A container that counts the changes its children report.
class ChangeRecorder final
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {
public:
    // Keeps only the attribute word of each report, in order of arrival, so one comparison of the
    // vector shows both how many reports came and what they carried. The node and the entry are
    // ignored.
    ZUtils::Result onChildChanged(ZScene::Node*, uint32_t attributes, ZScene::ContainerEntry*) override
    {
        changes.push_back(attributes);
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> changes;
};

ZUtils::Ptr<ZScene::Sound> newSound()
{
    return ZTest::create<ZScene::Sound>(ZScene::CSound::kCLSID);
}

// The result is borrowed: it holds no reference, so it is good only while the caller's own pointer
// keeps the sound alive. An object of another class gives null, and the tests use the result
// unchecked.
ZScene::SoundImpl* implOf(ZScene::Sound* sound)
{
    return dynamic_cast<ZScene::SoundImpl*>(sound);
}

// A failed call is recorded but does not stop the test. The callers compare the result with a
// sorted vector, so ascending order of the ids is part of what they check.
std::vector<uint32_t> idsOf(ZScene::Sound* sound)
{
    ZUtils::Ptr<ZUtils::SymbolIDCollector> ids;
    EXPECT_EQ(sound->getSampleIds(ids.put()), ZUtils::kSuccess);
    return ZUtils::itemsOf(ids.get());
}

} // namespace

TEST_F(AudioTest, NewSoundHasTheDocumentedDefaults)
{
    auto sound = newSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->getFalloff(), 10.0f);
    EXPECT_EQ(sound->getRange(), 100.0f);
    EXPECT_EQ(sound->getFadeIn(), 0.0f);
    EXPECT_EQ(sound->getFadeOut(), 0.0f);
    EXPECT_EQ(sound->getVolume(), 0.0f);
    EXPECT_EQ(sound->getPitch(), 1.0f);
    EXPECT_FALSE(sound->isMultiChannel());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(idsOf(sound.get()).empty());
    // With the default range of 100 the box runs from -100 to 100 on each axis, a cube whose half
    // size is the range.
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(sound->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_EQ(box, ZMath::Box3f(-100.0f, -100.0f, -100.0f, 100.0f, 100.0f, 100.0f));
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    ASSERT_EQ(overlappable.query(sound.get()), ZUtils::kSuccess);
    EXPECT_FALSE(overlappable->getOverlaps());
}

TEST_F(AudioTest, SamplesKeepTheirStreamSizesAndRefuseBadIds)
{
    auto sound = newSound();
    // One medium serves all three samples, so what differs between them is the id and the way each
    // is streamed.
    auto media = SceneTest::makeWave(0.5f);
    uint32_t whole = symbol("whole"), streamed = symbol("streamed"), sized = symbol("sized");
    EXPECT_EQ(sound->addSample(whole, media.get()), ZUtils::kSuccess);
    // A stream size of 0 asks for the default, which reads back as 8192 below, while 4096 is kept
    // as given. A sample added without the stream flag has no stream size at all, not a size of 0.
    EXPECT_EQ(sound->addSample(streamed, media.get(), true, 0), ZUtils::kSuccess);
    EXPECT_EQ(sound->addSample(sized, media.get(), true, 4096), ZUtils::kSuccess);
    ZScene::SoundImpl* impl = implOf(sound.get());
    EXPECT_FALSE(impl->hasStreamSize(whole));
    EXPECT_EQ(impl->streamSizeOf(streamed), 8192u);
    EXPECT_EQ(impl->streamSizeOf(sized), 4096u);
    // Symbol numbers need not rise in the order the names were first used, so the expected ids are
    // sorted before the comparison.
    std::vector<uint32_t> expected{whole, streamed, sized};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(idsOf(sound.get()), expected);

    // Each refusal has its own code: an id already taken, a bare number that did not come from
    // symbol(), and an id with no sample. The sound still holds its three samples afterwards.
    EXPECT_EQ(sound->addSample(whole, media.get()), ZScene::kSampleExists);
    EXPECT_EQ(sound->addSample(0x7FFFFFF0u, media.get()), ZUtils::kInvalidData);
    EXPECT_EQ(sound->removeSample(symbol("never added")), ZScene::kNoSuchSample);
    EXPECT_EQ(sound->getSampleInfo(symbol("never added"), nullptr, nullptr, nullptr), ZScene::kNoSuchSample);
    // Removing a sample must drop its stream size too, or a sample added later under the same id
    // could inherit it.
    EXPECT_EQ(sound->removeSample(sized), ZUtils::kSuccess);
    EXPECT_FALSE(impl->hasStreamSize(sized));

    // Read from the medium without loading anything into the cache.
    uint32_t channels = 0;
    float duration = 0.0f;
    ZUtils::Ptr<ZIO::MediaObject> back;
    ASSERT_EQ(sound->getSampleInfo(whole, &channels, &duration, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(channels, 1u);
    EXPECT_NEAR(duration, 0.5f, 1e-3f);
    // The very object that was added is handed back, not a copy of it. The cache lookup that
    // follows uses the sound's address and the sample id as its key.
    EXPECT_EQ(back.get(), media.get());
    EXPECT_EQ(ZScene::AudioCache::instance().findBuffer({sound.get(), whole}, nullptr), ZUtils::kFailure);
}

TEST_F(AudioTest, RangeChangesReachTheContainerOnlyWhenTheValueChanges)
{
    auto container = ZUtils::make<ChangeRecorder>();
    auto sound = newSound();
    ASSERT_EQ(container->addNode(sound.get()), ZUtils::kSuccess);
    // Drops anything reported while the node was being added, so the checks below see only what
    // setRange causes.
    container->changes.clear();
    // 100 is already the default range: the call succeeds, but there is no change to report.
    EXPECT_EQ(sound->setRange(100.0f), ZUtils::kSuccess);
    EXPECT_TRUE(container->changes.empty());
    EXPECT_EQ(sound->setRange(25.0f), ZUtils::kSuccess);
    EXPECT_EQ(container->changes, std::vector<uint32_t>{1u});
    // The box follows the range around the world position.
    ZScene::UpdateState state;
    sound->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);
    EXPECT_EQ(state.box, ZMath::Box3f(-25.0f, -25.0f, -25.0f, 25.0f, 25.0f, 25.0f));
    EXPECT_FALSE(state.wantsUpdate);
    // The settings are attributes as well.
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ASSERT_EQ(provider.query(sound.get()), ZUtils::kSuccess);
    // Pitch is looked up by its symbol name, the others by constants. The id is printed in hex on
    // failure, since the loop would not otherwise show which one was missing.
    for (uint32_t id : {ZScene::kAttrFalloff, ZScene::kAttrRange, ZScene::kAttrFadeIn, ZScene::kAttrFadeOut,
                        ZScene::kAttrVolume, symbol("ZScene::Pitch")}) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        EXPECT_EQ(provider->getAttribute(id, 0, attribute.put()), ZUtils::kSuccess) << std::hex << id;
    }
    container->removeNode(sound.get());
}

// The parameter is the class id of the codec, so each TEST_P body runs once for every codec listed
// in the instantiation below.
class SoundStorageTest : public AudioTest, public ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(SoundStorageTest, SoundsPersistWithTheirSamples)
{
    auto sound = newSound();
    auto media = SceneTest::makeWave(0.25f);
    uint32_t step = symbol("footstep"), wind = symbol("wind");
    // One sample is held whole and one is streamed, so storage has to carry both the presence and
    // the absence of a stream size.
    sound->addSample(step, media.get());
    sound->addSample(wind, media.get(), true, 2048);
    // Every value here differs from the default, so a field lost on the way would show. All of
    // them are exact in binary floating point, which lets the checks below use plain equality.
    sound->setFalloff(3.0f);
    sound->setRange(42.0f);
    sound->setFadeIn(0.5f);
    sound->setFadeOut(1.5f);
    sound->setVolume(-12.0f);
    sound->setMultiChannel(true);
    sound->setPitch(0.75f);
    ZUtils::Ptr<ZScene::Sound> back = ZIOTest::roundTripAs<ZScene::Sound>(sound.get(), GetParam());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getFalloff(), 3.0f);
    EXPECT_EQ(back->getRange(), 42.0f);
    EXPECT_EQ(back->getFadeIn(), 0.5f);
    EXPECT_EQ(back->getFadeOut(), 1.5f);
    EXPECT_EQ(back->getVolume(), -12.0f);
    EXPECT_TRUE(back->isMultiChannel());
    EXPECT_EQ(back->getPitch(), 0.75f);
    ZScene::SoundImpl* impl = implOf(back.get());
    EXPECT_FALSE(impl->hasStreamSize(step));
    EXPECT_EQ(impl->streamSizeOf(wind), 2048u);
    std::vector<uint32_t> expected{step, wind};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(idsOf(back.get()), expected);
    // The medium came back whole: it still reads as a half-second mono sample.
    uint32_t channels = 0;
    float duration = 0.0f;
    ZUtils::Ptr<ZIO::MediaObject> readMedia;
    ASSERT_EQ(back->getSampleInfo(wind, &channels, &duration, readMedia.put()), ZUtils::kSuccess);
    // The size is compared and not the pointer, because reading builds a new medium from the
    // stored bytes.
    EXPECT_EQ(readMedia->size(), media->size());
    EXPECT_EQ(channels, 1u);
    EXPECT_NEAR(duration, 0.25f, 1e-3f);
}

TEST_F(AudioTest, AFirstVersionSoundLoadsWithDefaultsForLaterFields)
{
    auto sound = newSound();
    uint32_t id = symbol("gong");
    // The pointer from makeWave dies at the end of this statement, so the sample lives on by the
    // sound's own reference. Stream size 600 and pitch 0.5 are set so that their absence after
    // reading can only come from the cuts below.
    sound->addSample(id, SceneTest::makeWave(0.01f).get(), true, 600);
    sound->setPitch(0.5f);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(sound.get()), ZUtils::kSuccess);
    std::string text;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text));
    // The same object as the first version wrote it: no stream sizes, no pitch.
    auto cut = [&text](const std::string& from, const std::string& to) {
        size_t begin = text.find(from);
        ASSERT_NE(begin, std::string::npos) << from;
        size_t end = text.find(to, begin);
        ASSERT_NE(end, std::string::npos) << to;
        text.erase(begin, end + to.size() - begin);
    };
    cut("<samplebuffersizes>", "</samplebuffersizes>");
    cut("<float name=\"pitch\">", "</float>");
    // The class name is part of the search so that the version of the sound's own element is
    // matched. Only the first 11 characters, version="3", are then replaced, which leaves the
    // class name in place.
    size_t version = text.find("version=\"3\" className=\"ZScene::CSound\"");
    ASSERT_NE(version, std::string::npos);
    text.replace(version, 11, "version=\"1\"");
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::readBack(text, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::Sound> back;
    ASSERT_EQ(back.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(back->getPitch(), 1.0f);
    EXPECT_EQ(idsOf(back.get()), std::vector<uint32_t>{id});
    EXPECT_FALSE(implOf(back.get())->hasStreamSize(id));
}

TEST_P(SoundStorageTest, LaterVersionsAreRefused)
{
    auto sound = newSound();
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(sound.get()), ZUtils::kSuccess);
    auto codec = ZTest::create<ZIO::Codec>(GetParam());
    // The sound writes version 3, as the XML text in the test above shows, so 4 is the first
    // number it does not know.
    EXPECT_EQ(persistent->persist(codec.get(), 4), ZUtils::kFailure);
}

// Two codecs and two parameterized tests give four test cases.
INSTANTIATE_TEST_SUITE_P(Codecs, SoundStorageTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST_F(AudioTest, CopiesShareSamplesButNotPitch)
{
    auto sound = newSound();
    auto media = SceneTest::makeWave(0.25f);
    uint32_t id = symbol("bell");
    sound->addSample(id, media.get(), true, 1000);
    sound->setPitch(0.5f);
    sound->setVolume(-3.0f);
    sound->setRange(7.0f);
    auto copy = SceneTest::cloneOf<ZScene::Sound>(sound.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), sound.get());
    // Pitch falls back to 1 although the source has 0.5, while volume, range, medium and stream
    // size carry over. Code that copies a sound must set the pitch again if it wants the same one.
    EXPECT_EQ(copy->getPitch(), 1.0f);
    EXPECT_EQ(copy->getVolume(), -3.0f);
    EXPECT_EQ(copy->getRange(), 7.0f);
    ZUtils::Ptr<ZIO::MediaObject> shared;
    // Null is accepted for results the caller does not want.
    ASSERT_EQ(copy->getSampleInfo(id, nullptr, nullptr, shared.put()), ZUtils::kSuccess);
    EXPECT_EQ(shared.get(), media.get());
    EXPECT_EQ(implOf(copy.get())->streamSizeOf(id), 1000u);
    EXPECT_FALSE(copy->isPlaying());
}
