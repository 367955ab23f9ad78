// The input holder: a watched button of an input mapping posts one message when it is
// released, sampled once per update; the keyboard is the DirectInput layer's, driven by
// injected key events.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zdinput/DirectInput.h"
#include "zinput/Device.h"
#include "zinput/Symbols.h"
#include "zio/XMLCodec.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zscene/InputHolder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

// The keyboard is driven by scan codes while the holder watches symbols, so each constant here has
// to name the same key as the ZInput symbol used beside it: kScanSpace with KeySPACE, kScanW with
// KeyW.
constexpr uint32_t kScanSpace = 0x39;
constexpr uint32_t kScanW = 0x11;

// The input manager is the process's own, initialized once with window 1; its keyboard is
// the DirectInput layer's system keyboard.

// Records the types of the messages input holders post.
struct Releases final : ZUtils::Implement<ZMessage::Receiver> {
    // Runs inside dispatchPosted. Both vectors grow together, so entry i of each belongs to the
    // same message. The sender is kept as a bare pointer without a reference and serves only for
    // comparing identity.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
    {
        types.push_back(message->getType());
        senders.push_back(sender);
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> types;
    std::vector<ZUtils::Unknown*> senders;
};

class InputHolderTest : public ::testing::Test {
protected:
    // Builds the chain from keyboard to message: the receiver subscribes, the mapping gets its
    // manager, device type and bindings, and only then does the holder take the mapping and become
    // active.
    void SetUp() override
    {
        ASSERT_TRUE(service);
        service->subscribe(nullptr, releases.get(), 0, 0, &ZScene::InputHolder::kIID);
        uint32_t record[2] = {1, 0};
        ASSERT_TRUE(manager);
        // The manager is shared by the whole process, so this call may meet one that an earlier
        // test has initialized. Its result is not asserted.
        manager->initialize(record);
        ASSERT_TRUE(mapping);
        mapping->setInputManager(manager.get());
        mapping->addDeviceType(ZInput::DeviceTypeKeyboard);
        // Only these two symbols are bound. addButton fails for a symbol the mapping does not
        // offer, so a test that watches another key needs its own binding.
        bind(ZInput::KeySPACE);
        bind(ZInput::KeyW);
        ASSERT_TRUE(holder);
        holder->setInputMap(mapping.get());
        holder->activate();
    }
    // Undoes SetUp, then lets both keys go. A key left down would be carried into the next test,
    // whose first sample would then find it pressed.
    void TearDown() override
    {
        holder->deactivate();
        service->unsubscribe(nullptr, releases.get());
        // The process's input manager keeps its devices from test to test.
        ZDInput::directInput().keyboard()->setButton(kScanSpace, false);
        ZDInput::directInput().keyboard()->setButton(kScanW, false);
    }
    // Adds an attribute to the mapping under the symbol's own value in slot 0. That id is what the
    // holder later asks the mapping for.
    void bind(uint32_t symbol)
    {
        ZUtils::Ptr<ZInput::BindAttribute> binding;
        ASSERT_EQ(binding.create(ZInput::kBindValueClass), ZUtils::kSuccess);
        binding->setId(symbol);
        binding->setSlot(0);
        mapping->addAttribute(binding.get());
    }
    // One frame with the key held or not; the posted messages are delivered.
    void frame(uint32_t scanCode, bool down)
    {
        // The key is set before the update because the holder samples it there. A change made
        // afterwards would be noticed one frame late.
        ZDInput::directInput().keyboard()->setButton(scanCode, down);
        ZScene::UpdateState state;
        holder->update(nullptr, state, 0);
        // The holder asks for updates in every state tested here, even without a map, and reports
        // no box because it occupies no space.
        EXPECT_TRUE(state.wantsUpdate);
        EXPECT_FALSE(state.hasBox);
        // Messages are posted, not delivered at once. Without this call the receiver would see
        // nothing.
        service->dispatchPosted();
    }
    // Lists the watched symbols in the order they were added, duplicates included. A null argument
    // means the fixture's own holder.
    std::vector<uint32_t> buttons(ZScene::InputHolder* of = nullptr)
    {
        ZUtils::Ptr<ZUtils::SymbolIDCollector> symbols;
        EXPECT_EQ((of ? of : holder.get())->getButtons(symbols.put()), ZUtils::kSuccess);
        symbols->reset();
        return ZUtils::itemsOf(symbols.get());
    }

    // Member order matters: the fake is built before useWindows installs it and destroyed after
    // it, and it is in place before the manager, mapping and holder are created.
    ZWindow::FakeWindowSystem windows;
    ZWindow::ScopedWindowSystem useWindows{windows};
    ZMessage::CMessageManager service;
    ZUtils::Ptr<Releases> releases = ZUtils::make<Releases>();
    ZUtils::Ptr<ZInput::InputManager> manager{ZInput::CInputManager::kCLSID};
    ZInput::CInputMapping mapping;
    ZScene::CInputHolder holder;
};

TEST_F(InputHolderTest, AReleasePostsOneMessageInTheFrameThatSeesIt)
{
    ASSERT_EQ(holder->addButton(ZInput::KeySPACE), ZUtils::kSuccess);
    // One sample up and two down give a press and a hold, but no change from down to up.
    for (bool down : {false, true, true})
        frame(kScanSpace, down);
    EXPECT_TRUE(releases->types.empty()) << "a press alone posts nothing";
    frame(kScanSpace, false);
    // ASSERT rather than EXPECT, because the next line reads senders[0] and needs an entry.
    ASSERT_EQ(releases->types, std::vector<uint32_t>{ZInput::KeySPACE});
    EXPECT_EQ(releases->senders[0], static_cast<ZUtils::Unknown*>(holder.get()));

    // Pressed and released between two updates: nothing was sampled down.
    ZDInput::directInput().keyboard()->setButton(kScanSpace, true);
    // frame releases the key before it updates, so the holder samples up after up. The press is
    // lost and the count stays at 1.
    frame(kScanSpace, false);
    EXPECT_EQ(releases->types.size(), 1u);
}

TEST_F(InputHolderTest, ASymbolWatchedTwicePostsTwiceUntilOneIsRemoved)
{
    ASSERT_EQ(holder->addButton(ZInput::KeyW), ZUtils::kSuccess);
    ASSERT_EQ(holder->addButton(ZInput::KeySPACE), ZUtils::kSuccess);
    ASSERT_EQ(holder->addButton(ZInput::KeyW), ZUtils::kSuccess);
    EXPECT_EQ(buttons(), (std::vector<uint32_t>{ZInput::KeyW, ZInput::KeySPACE, ZInput::KeyW}));
    frame(kScanW, true);
    frame(kScanW, false);
    // Both W entries see the same release and each posts, giving two messages. The SPACE entry
    // between them stays silent.
    EXPECT_EQ(releases->types, (std::vector<uint32_t>{ZInput::KeyW, ZInput::KeyW}));
    ASSERT_EQ(holder->removeButton(ZInput::KeyW), ZUtils::kSuccess);
    // Removal takes the first match only: W, SPACE, W becomes SPACE, W.
    EXPECT_EQ(buttons(), (std::vector<uint32_t>{ZInput::KeySPACE, ZInput::KeyW}));
    frame(kScanW, true);
    frame(kScanW, false);
    // Two messages from the first release plus one from the single W entry that is left.
    EXPECT_EQ(releases->types.size(), 3u);
    // KeyA was never added, so there is nothing to remove.
    EXPECT_EQ(holder->removeButton(ZInput::KeyA), ZScene::kNoSuchButton);
}

TEST_F(InputHolderTest, AButtonAlreadyDownWhenAddedPostsAtItsNextRelease)
{
    // The key goes down while no button is watched, so this frame records nothing about it.
    frame(kScanSpace, true);
    ASSERT_EQ(holder->addButton(ZInput::KeySPACE), ZUtils::kSuccess);
    // The new entry takes its first sample here and finds the key down. The next frame's release
    // is then an ordinary change from down to up.
    frame(kScanSpace, true);
    frame(kScanSpace, false);
    EXPECT_EQ(releases->types, std::vector<uint32_t>{ZInput::KeySPACE});
}

TEST_F(InputHolderTest, ButtonsNeedAMapThatOffersThem)
{
    EXPECT_EQ(holder->addButton(0x7FFF1234), ZShell::kNoSuchAttribute) << "the map's own failure";
    // Gives the following setInputMap something to clear.
    holder->addButton(ZInput::KeySPACE);
    ASSERT_EQ(holder->setInputMap(mapping.get()), ZUtils::kSuccess);
    EXPECT_TRUE(buttons().empty()) << "the same map again still clears the buttons";

    // A null map is accepted and detaches the old one, after which adding fails with the holder's
    // own code instead of the map's.
    ASSERT_EQ(holder->setInputMap(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(holder->addButton(ZInput::KeySPACE), ZUtils::kFailure);
    EXPECT_EQ(holder->removeButton(ZInput::KeySPACE), ZScene::kNoSuchButton);
    // Updating and activating without a map must still work. The press and release post nothing
    // because no button can be watched.
    frame(kScanSpace, true);
    frame(kScanSpace, false);
    holder->activate();
    EXPECT_TRUE(releases->types.empty());

    ZUtils::Ptr<ZScene::Node> node;
    node.query(holder.get());
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // Matches the update state, in which hasBox stays false.
    EXPECT_EQ(node->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZUtils::Unknown> copy;
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    cloneable.query(holder.get());
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
}

TEST_F(InputHolderTest, ActivationGivesTheMapTheMessageService)
{
    ZUtils::Ptr<ZShell::Attribute> queue;
    // Activation in SetUp has stored the message service in the mapping's EventQueue attribute. It
    // is read back here and must be the very same object.
    ASSERT_EQ(mapping->getAttribute(ZInput::EventQueue, 0, queue.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZMessage::MessageManager> held;
    ASSERT_EQ(queue->getUnknown(ZMessage::MessageManager::kIID, held.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), service.get());
    EXPECT_TRUE(mapping->isActive());
    // TearDown calls deactivate again after this, on a holder that is already inactive.
    holder->deactivate();
    EXPECT_FALSE(mapping->isActive());
}

TEST_F(InputHolderTest, StoresItsMapAndButtons)
{
    // W goes before SPACE so that the comparison after reading also proves the order is kept.
    holder->addButton(ZInput::KeyW);
    holder->addButton(ZInput::KeySPACE);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(holder.get());
    std::string written;
    // The XML codec writes text, which lets the test search it below and print it on failure.
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written);
    ASSERT_TRUE(read) << written;
    ZUtils::Ptr<ZScene::InputHolder> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZInput::InputMapping> map;
    copy->getInputMap(map.put());
    ASSERT_TRUE(map);
    EXPECT_EQ(buttons(copy.get()), (std::vector<uint32_t>{ZInput::KeyW, ZInput::KeySPACE}));
    // The word must not appear in the text: the sampled key state stays out of the stored form.
    EXPECT_EQ(written.find("pressed"), std::string::npos);

    ZUtils::Ptr<ZIO::Persistent> newer;
    newer.query(copy.get());
    // With a null first argument and 3 as the second, persist has to report failure instead of
    // writing.
    EXPECT_EQ(newer->persist(nullptr, 3), ZUtils::kFailure);
}

} // namespace
