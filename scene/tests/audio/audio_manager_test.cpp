// The scene audio manager and the audio cache, on the audio driver over OpenAL's null
// output.
#include <gtest/gtest.h>

#include "AudioCache.h"
#include "AudioTestSupport.h"
#include "SceneAudioManager.h"
#include "zaudiodx8/DX8Param.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

using SceneTest::AudioTest;

// Counts the drivers it makes (the audio driver's class).
class CountingDriverFactory final : public ZUtils::Implement<ZUtils::ClassFactory> {
public:
    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override
    {
        // Counted before the attempt, so a creation that fails counts too.
        ++made;
        ZUtils::CFactoryManager factories;
        return factories->createInstance(ZAudio::kCLSIDDX8Device, outer, iid, out);
    }
    ZUtils::Result lockServer(bool) override { return ZUtils::kSuccess; }

    int made = 0;
};

// The downcast is unchecked: the manager passed in must be an AudioManagerImpl. The result is a
// plain pointer that holds no reference.
ZAudio::AudioManager* library(ZScene::AudioManager* audio)
{
    return static_cast<ZScene::AudioManagerImpl*>(audio)->device();
}

} // namespace

TEST_F(AudioTest, OutputModesMapToTheLibrarysCodes)
{
    auto manager = ZTest::create<ZScene::AudioManager>(ZScene::CAudioManager::kCLSID);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->getOutputMode(), 2);
    ZAudio::AudioManager* device = library(manager.get());
    ASSERT_NE(device, nullptr);
    // 77 is none of the codes expected below, so any write by the manager would show. Setting mode
    // 2 again must leave it in place.
    device->setOutputMode(77);
    // 2 is the initial mode: nothing reaches the library.
    EXPECT_EQ(manager->setOutputMode(2), ZUtils::kSuccess);
    EXPECT_EQ(device->getOutputMode(), 77u);
    // Pairs of scene mode and library code. 9 has no code of its own and ends up at 1 like mode 2,
    // yet getOutputMode still answers 9. The first case differs from the initial mode, so it does
    // reach the library.
    const std::pair<int32_t, uint32_t> cases[] = {{1, 0}, {3, 2}, {4, 3}, {9, 1}, {2, 1}};
    for (const auto& [mode, code] : cases) {
        EXPECT_EQ(manager->setOutputMode(mode), ZUtils::kSuccess);
        EXPECT_EQ(manager->getOutputMode(), mode);
        EXPECT_EQ(device->getOutputMode(), code) << "mode " << mode;
    }
}

TEST_F(AudioTest, CacheSizeAtTheMaximumPassesWithoutWarning)
{
    uint32_t maximum = audio->getMaxCacheSize();
    ASSERT_GT(maximum, 0u);
    // Created before both size changes, so the zero count below covers the maximum itself as well
    // as 4096.
    ZTest::LogRecorder log;
    EXPECT_EQ(audio->setCacheSize(maximum), ZUtils::kSuccess);
    EXPECT_EQ(audio->getCacheSize(), maximum);
    EXPECT_EQ(audio->setCacheSize(4096), ZUtils::kSuccess);
    EXPECT_EQ(audio->getCacheSize(), 4096u);
    EXPECT_EQ(log.count("truncated"), 0u);
    audio->setCacheSize(maximum);
    EXPECT_EQ(audio->setMasterVolume(-6.0f), ZUtils::kSuccess);
    EXPECT_EQ(audio->getMasterVolume(), -6.0f);
    audio->setMasterVolume(0.0f);
    EXPECT_EQ(audio->getMinimumVolume(), -100.0f);
}

TEST_F(AudioTest, InitSelectsTheDriverOnce)
{
    // An init on a running manager makes no driver, as the second call below shows, so the manager
    // is shut down first to let the first call reach the factory.
    audio->shutdown();
    auto factory = ZUtils::make<CountingDriverFactory>();
    EXPECT_EQ(audio->init(factory.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(audio->init(factory.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(factory->made, 1);
    // The listener stays at the origin, facing the default way.
    float position[3] = {1.0f, 1.0f, 1.0f};
    // Both outputs start away from the expected values, so getListener has to write them for the
    // checks to pass.
    ZMath::Quat4f orientation(1.0f, 1.0f, 1.0f, 0.0f);
    library(audio.get())->getListener(position, nullptr, &orientation);
    EXPECT_EQ(position[0] + position[1] + position[2], 0.0f);
    EXPECT_EQ(orientation.w, 1.0f);
}

TEST_F(AudioTest, UpdateDropsRenderablesThatAreDoneAndStillRunsTheNext)
{
    std::vector<std::string> log;
    auto first = ZUtils::make<SceneTest::PassRecorder>(true, &log, "first");
    auto done = ZUtils::make<SceneTest::PassRecorder>(false, &log, "done");
    auto last = ZUtils::make<SceneTest::PassRecorder>(true, &log, "last");
    // The recorder that finishes is added twice. It still runs once in the pass, and no second
    // reference is left behind afterwards.
    for (auto* renderable : {first.get(), done.get(), last.get(), done.get()})
        audio->addRenderable(renderable);
    pass();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "done", "last"}));
    // The one remaining reference is the test's own pointer.
    EXPECT_EQ(ZTest::refCount(done.get()), 1u) << "the list let the finished one go";
    log.clear();
    pass();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    // An explicit removal also works for a renderable that wanted to stay; the next pass runs only
    // the last one.
    audio->removeRenderable(first.get());
    log.clear();
    pass();
    EXPECT_EQ(log, (std::vector<std::string>{"last"}));
}

// Media the cache refuses: each case says whether the refusal is remembered.
TEST_F(AudioTest, CacheRemembersMediaThatCanNeverPlay)
{
    ZScene::AudioCache& cache = ZScene::AudioCache::instance();
    auto stereo = SceneTest::makeWave(0.1f, 2);
    auto absent = SceneTest::absentMedia();
    struct Case {
        const char* name;
        ZIO::MediaObject* media;
        uint32_t mode;
        ZUtils::Result result;
        const char* logged;
    };
    const Case cases[] = {
        {"none", nullptr, ZAudio::kBufferPositional, ZScene::kUnusableAudioMedia, "no media provided"},
        {"absent", absent.get(), ZAudio::kBufferPositional, ZScene::kUnusableAudioMedia, "does not exist"},
        {"stereo", stereo.get(), ZAudio::kBufferPositional, ZScene::kUnusableAudioMedia, "because it is not mono"},
    };
    // Only the address of this local matters: it is the owner half of each key. The symbol made
    // from the case's name is the other half and keeps the cases apart.
    int owner = 0;
    for (const Case& c : cases) {
        ZScene::AudioCacheKey key{&owner, AudioTest::symbol(c.name)};
        ZTest::LogRecorder log;
        ZUtils::Ptr<ZAudio::Buffer> buffer;
        EXPECT_EQ(cache.createBuffer(key, c.media, c.mode, 0, buffer.put()), c.result) << c.name;
        EXPECT_EQ(log.count(c.logged), 1u) << c.name;
        // Success with an empty buffer is how the cache reports a remembered refusal. A key it
        // does not know gives kFailure instead, as the check after removeBuffer shows.
        EXPECT_EQ(cache.findBuffer(key, buffer.put()), ZUtils::kSuccess) << c.name;
        EXPECT_FALSE(buffer) << c.name;
        // Removing the key forgets the refusal too, so the medium could be tried again under it.
        cache.removeBuffer(key);
        EXPECT_EQ(cache.findBuffer(key, nullptr), ZUtils::kFailure) << c.name;
    }
    // A stereo medium is fine for a 2D sound.
    ZScene::AudioCacheKey flat{&owner, 0};
    ZUtils::Ptr<ZAudio::Buffer> buffer;
    // The same stereo medium was refused above with kBufferPositional; the mono rule does not
    // apply to this mode.
    EXPECT_EQ(cache.createBuffer(flat, stereo.get(), ZAudio::kBufferNonPositional, 0, buffer.put()), ZUtils::kSuccess);
    EXPECT_TRUE(buffer && buffer->isLoaded());
    cache.removeBuffer(flat);
    // The test's pointer keeps the buffer object alive, but removal from the cache unloads its
    // data, so holding a buffer does not keep it playable.
    EXPECT_FALSE(buffer->isLoaded());
}

TEST_F(AudioTest, CacheEvictsTheLeastRecentlyUsedUntilTheNewBufferFits)
{
    ZScene::AudioCache& cache = ZScene::AudioCache::instance();
    auto first = SceneTest::makeWave(0.25f);
    auto second = SceneTest::makeWave(0.25f);
    auto third = SceneTest::makeWave(0.25f);
    auto size = static_cast<uint32_t>(first->size());
    // Room for two and a half waves. With a size of 1000 the limit is 2500: two buffers hold 2000,
    // a third would make 3000, and evicting one brings the total back to 2000.
    ASSERT_EQ(audio->setCacheSize(size * 5 / 2), ZUtils::kSuccess);
    int owner = 0;
    ZScene::AudioCacheKey a{&owner, 1}, b{&owner, 2}, c{&owner, 3};
    ZUtils::Ptr<ZAudio::Buffer> bufferA, bufferB, bufferC;
    ASSERT_EQ(cache.createBuffer(a, first.get(), ZAudio::kBufferPositional, 0, bufferA.put()), ZUtils::kSuccess);
    ASSERT_EQ(cache.createBuffer(b, second.get(), ZAudio::kBufferPositional, 0, bufferB.put()), ZUtils::kSuccess);
    // Touching the first makes the second the least recently used.
    EXPECT_EQ(cache.findBuffer(a, nullptr), ZUtils::kSuccess);
    // The lookup just before passed no output pointer and still counts as a use, so the buffer
    // under b is the one to go.
    ASSERT_EQ(cache.createBuffer(c, third.get(), ZAudio::kBufferPositional, 0, bufferC.put()), ZUtils::kSuccess);
    // An evicted key is unknown again, unlike a refused one, which would still be found with an
    // empty buffer.
    EXPECT_EQ(cache.findBuffer(b, nullptr), ZUtils::kFailure) << "the least recently used went";
    EXPECT_FALSE(bufferB->isLoaded());
    EXPECT_EQ(cache.findBuffer(a, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(bufferA->isLoaded());
    // Exactly one buffer was evicted: the cache stops as soon as the new one fits.
    EXPECT_EQ(cache.heldBytes(), 2u * size);

    // Larger than the whole cache: refused, nothing evicted.
    auto large = SceneTest::makeWave(1.0f);
    ZTest::LogRecorder log;
    // One second of sound against a limit of two and a half quarter-second waves, about 0.6
    // seconds. Evicting everything could not make room, so the two held buffers must survive. The
    // output pointer may be null here because no buffer is made.
    EXPECT_EQ(cache.createBuffer({&owner, 4}, large.get(), ZAudio::kBufferPositional, 0, nullptr),
              ZScene::kAudioCacheFull);
    EXPECT_EQ(log.count("cannot fit in the audio cache (size="), 1u);
    EXPECT_TRUE(bufferA->isLoaded() && bufferC->isLoaded());
    audio->setCacheSize(audio->getMaxCacheSize());
}
