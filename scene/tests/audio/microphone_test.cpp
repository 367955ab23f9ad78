// Microphones: defaults, volume changes told to the sounds they hear, overlaps with
// other nodes, updates, storage and copies.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "MicrophoneImpl.h"
#include "SceneTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zscene/CloneContext.h"
#include "ztest/TestSupport.h"

namespace {

// Records what microphones tell it.
class HeardRecorder final : public ZUtils::Implement<ZScene::AudioRenderable, ZScene::Overlappable> {
public:
    ZUtils::Result updateAudio(ZUtils::Time, bool* keep) override
    {
        *keep = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addMicrophone(ZScene::Microphone*, const ZMath::Matrix4f* matrix) override
    {
        calls.push_back("add");
        // Keeps the pointer and not a copy, so the test can read the matrix again after an update.
        // It is usable only while the matrix it points to lives.
        lastMatrix = matrix;
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeMicrophone(ZScene::Microphone*, bool fade) override
    {
        // The fade flag goes into the text, so comparing calls also checks how the microphone let
        // go.
        calls.push_back(fade ? "remove fading" : "remove");
        return ZUtils::kSuccess;
    }
    ZUtils::Result microphoneMoved(ZScene::Microphone*) override
    {
        calls.push_back("moved");
        return ZUtils::kSuccess;
    }
    ZUtils::Result microphoneVolumeChanged(ZScene::Microphone*) override
    {
        calls.push_back("volume");
        return ZUtils::kSuccess;
    }
    ZUtils::Result trackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kSuccess; }
    bool getOverlaps() override { return false; }

    std::vector<std::string> calls;
    const ZMath::Matrix4f* lastMatrix = nullptr;
};

ZUtils::Ptr<ZScene::Microphone> newMicrophone()
{
    return ZTest::create<ZScene::Microphone>(ZScene::CMicrophone::kCLSID);
}

// The pointer comes back empty when the object does not answer the query.
ZUtils::Ptr<ZScene::Overlappable> overlap(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    overlappable.query(object);
    return overlappable;
}

} // namespace

TEST(Microphone, TellsTheSoundsItHearsWhenItMovesOrChangesVolume)
{
    auto microphone = newMicrophone();
    ASSERT_TRUE(microphone);
    EXPECT_EQ(microphone->getType(), 1u);
    EXPECT_EQ(microphone->getVolume(), 0.0f);
    EXPECT_TRUE(overlap(microphone.get())->getOverlaps());
    // heardCount is read from the implementation. The pointer holds no reference and is good only
    // as long as microphone is.
    auto* impl = dynamic_cast<ZScene::MicrophoneImpl*>(microphone.get());
    EXPECT_EQ(impl->heardCount(), 0u);

    auto sound = ZUtils::make<HeardRecorder>();
    // A node that is not a sound is ignored.
    auto other = SceneTest::makePlaced(3);
    overlap(microphone.get())->trackOverlap(overlap(other.get()).get());
    EXPECT_EQ(impl->heardCount(), 0u);
    overlap(microphone.get())->trackOverlap(sound.get());
    EXPECT_EQ(impl->heardCount(), 1u);
    // Tracking the overlap hands over the matrix at once, before any update has run.
    ASSERT_NE(sound->lastMatrix, nullptr);

    // The volume is already 0.0, so this call must tell the sound nothing. Only the change to -3.0
    // adds a "volume" entry.
    microphone->setVolume(0.0f);
    microphone->setVolume(-3.0f);
    // The point box sits at the world position; the update never asks for another.
    auto parent = SceneTest::makePlaced(4);
    // The position is set before the microphone is linked to the parent, so the update below
    // already finds it.
    SceneTest::placedOf(parent.get())->world.setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    microphone->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    microphone->activate();
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(microphone.get());
    ZUtils::Ptr<ZShell::Attribute> volume;
    ASSERT_EQ(provider->getAttribute(ZScene::kAttrVolume, 0, volume.put()), ZUtils::kSuccess);
    ZScene::UpdateState state;
    microphone->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);
    // Minimum and maximum are equal: the box has no extent and lies exactly on the parent's
    // position.
    EXPECT_EQ(state.box, ZMath::Box3f(1.0f, 2.0f, 3.0f, 1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(state.wantsUpdate);
    // Read through the pointer received with "add". No second "add" follows, so a sound sees later
    // positions through the matrix it was first given.
    EXPECT_EQ(sound->lastMatrix->position(), ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));

    overlap(microphone.get())->untrackOverlap(sound.get());
    EXPECT_EQ(impl->heardCount(), 0u);
    // The full list also proves what was not sent: nothing for the unchanged volume and a single
    // "moved" for the new position. Leaving the overlap asks for a fade and not a hard stop.
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"add", "volume", "moved", "remove fading"}));
}

// The parameter is the class id of a codec, so the storage test runs once for XML and once for
// binary.
class MicrophoneStorageTest : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(MicrophoneStorageTest, TypeAndVolumePersist)
{
    auto microphone = newMicrophone();
    // Both values differ from the defaults of 1 and 0.0, so a field lost in storage would show.
    microphone->setType(7);
    microphone->setVolume(-9.0f);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(microphone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Microphone> back = ZIOTest::roundTripAs<ZScene::Microphone>(persistent.get(), GetParam());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getType(), 7u);
    EXPECT_EQ(back->getVolume(), -9.0f);
    auto codec = ZTest::create<ZIO::Codec>(GetParam());
    // The same object was just stored without trouble, so the refusal comes from the second
    // argument, 2, and must hold with either codec.
    EXPECT_EQ(persistent->persist(codec.get(), 2), ZUtils::kFailure);
}

INSTANTIATE_TEST_SUITE_P(Codecs, MicrophoneStorageTest,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST(Microphone, CopiesKeepTypeAndVolumeButHearNothing)
{
    auto microphone = newMicrophone();
    microphone->setType(5);
    microphone->setVolume(-1.0f);
    auto sound = ZUtils::make<HeardRecorder>();
    // The original hears a sound before it is cloned; otherwise a count of zero on the copy would
    // prove nothing.
    overlap(microphone.get())->trackOverlap(sound.get());
    auto copy = SceneTest::cloneOf<ZScene::Microphone>(microphone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getType(), 5u);
    EXPECT_EQ(copy->getVolume(), -1.0f);
    EXPECT_EQ(dynamic_cast<ZScene::MicrophoneImpl*>(copy.get())->heardCount(), 0u);
}
