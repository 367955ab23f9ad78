// Render buffers and render targets on the null device: relative and fixed extents
// with their scale options, surfaces dropped on invalidate and on the draw device's
// message, resizes that do not pile up surfaces, attachment points, device targets
// cached per extent and rebuilt when a buffer changes, and the virtual renderable; the
// targets and the virtual renderables loaded from a database on the work queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"
#include "zrendertest/NullContextTest.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// Fixture for the target tests: NullContextTest supplies the device and an 800 by 600 context, and
// this class adds the message manager that carries device and buffer notices. Those notices are
// posted, not delivered at once, so a test has to call dispatchPosted before it can see their
// effect.
class RenderTargetTest : public ZRenderTest::NullContextTest {
protected:
    RenderTargetTest() : NullContextTest(800, 600) {}

    void SetUp() override
    {
        // A fatal assertion inside the base SetUp returns only from that function. The wrapper
        // makes this one return too, before the context and device are used.
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        context->setOwner(device.get());
        context->setExtent(800, 600);
        // Deliver what the set-up itself posted, so that the message counts in a test start from
        // an empty queue.
        messages->dispatchPosted();
    }
    void TearDown() override
    {
        // Messages a test left queued are delivered before the base class's tear-down runs, the
        // reverse of the order in SetUp.
        messages->dispatchPosted();
        NullContextTest::TearDown();
    }

    // Reads the size from the device surface, because the buffer's own getExtent fails while its
    // size is relative to a context. If no surface comes back, the assertion leaves this helper
    // early and width and height keep the caller's values, so the caller's comparison fails too.
    void extentOf(ZRender::RenderBuffer* buffer, uint32_t& width, uint32_t& height)
    {
        Ptr<ZDraw::Buffer> surface;
        ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), surface.put()), ZUtils::kSuccess);
        surface->getExtent(width, height);
    }
    // Posts the device's message to the buffers and targets and delivers it with a single
    // dispatch. What the receivers post in answer stays in the queue, so a test that needs those
    // answers delivered has to dispatch once more.
    void postDeviceObjectsGone()
    {
        ZMessage::CMessage message;
        message->setType(7);
        message->setInterfaceId(ZDraw::Renderer::kIID);
        messages->post(device.get(), nullptr, message.get());
        messages->dispatchPosted();
    }

    ZMessage::CMessageManager messages;
};

TEST_F(RenderTargetTest, ANewBufferIsTheSizeOfTheContextAndScaleOptionsShapeIt)
{
    ZRender::CRenderBuffer buffer;
    int32_t w = 0, h = 0;
    // A new buffer's size is relative to a context, and getExtent takes no context, so there is no
    // size to report. The null context below fails for the same reason.
    EXPECT_EQ(buffer->getExtent(w, h), ZUtils::kFailure);
    Ptr<ZDraw::Buffer> surface;
    EXPECT_EQ(buffer->getDrawBuffer(device.get(), nullptr, surface.put()), ZUtils::kFailure);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(buffer->getFormat(format.put()), ZUtils::kSuccess);
    ZUtils::UUID id;
    format->getClassId(id);
    EXPECT_EQ(id, ZImageTools::kFormatRGBA8);

    // With the 800 by 600 context, scale 0.5 gives 400 by 300: the next powers of two above are
    // 512 and 512, those below 256 and 256. The smaller square has an edge of 600, which rounds up
    // to 1024; the larger one has an edge of 800 and is not rounded.
    struct Case {
        float scale;
        uint32_t options;
        uint32_t width, height;
    } cases[] = {
        {1.0f, 0, 800, 600},
        {0.5f, ZRender::kScalePowerOfTwoAbove, 512, 512},
        {0.5f, ZRender::kScalePowerOfTwoBelow, 256, 256},
        {1.0f, ZRender::kScaleSquareSmaller | ZRender::kScalePowerOfTwoAbove, 1024, 1024},
        {1.0f, ZRender::kScaleSquareLarger, 800, 800},
    };
    // One buffer goes through all the cases, so each new setting must also replace the surface
    // size that the case before it produced.
    for (const Case& c : cases) {
        buffer->setExtentScale(c.scale);
        buffer->setScaleOptions(c.options);
        uint32_t width = 0, height = 0;
        extentOf(buffer.get(), width, height);
        EXPECT_EQ(width, c.width) << c.scale << " options " << c.options;
        EXPECT_EQ(height, c.height) << c.scale << " options " << c.options;
    }
}

TEST_F(RenderTargetTest, AFixedExtentNeedsNoContextAndIgnoresScaleOptions)
{
    ZRender::CRenderBuffer buffer;
    buffer->setScaleOptions(ZRender::kScalePowerOfTwoAbove);
    ASSERT_EQ(buffer->setExtent(256, 128), ZUtils::kSuccess);
    // A fixed extent sets the scale to zero. That is how a caller can tell a fixed size from one
    // relative to the context.
    EXPECT_EQ(buffer->getExtentScale(), 0.0f);
    int32_t w = 0, h = 0;
    ASSERT_EQ(buffer->getExtent(w, h), ZUtils::kSuccess);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 128);
    Ptr<ZDraw::Buffer> surface;
    // No context is needed here, because the size no longer depends on one.
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), nullptr, surface.put()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    surface->getExtent(width, height);
    EXPECT_EQ(width, 256u);
    EXPECT_EQ(height, 128u);
}

TEST_F(RenderTargetTest, SurfacesAreKeptPerExtentAndDroppedByTheDeviceMessage)
{
    ZRender::CRenderBuffer buffer;
    // A second context on the same device but with another extent, so the buffer has to serve two
    // sizes during the same test.
    ZRender::CRenderContext other;
    other->setRenderer(device.get());
    other->setExtent(320, 200);
    Ptr<ZDraw::Buffer> first, again, second, afterMessage;
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), first.put()), ZUtils::kSuccess);
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), again.put()), ZUtils::kSuccess);
    // The same pointer means that the second call found the surface by its extent and did not make
    // another.
    EXPECT_EQ(first.get(), again.get());
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), other.get(), second.put()), ZUtils::kSuccess);
    EXPECT_NE(first.get(), second.get());

    // The message drops every surface and posts exactly one buffer-changed message.
    postDeviceObjectsGone();
    // The helper has already delivered the device's message, so the one still queued is what the
    // buffer posted in answer to it.
    EXPECT_EQ(messages->getPostedCount(), 1u);
    // Empty the queue here; otherwise the count of zero at the end could not show that
    // setExtentScale posted nothing.
    messages->dispatchPosted();
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), afterMessage.put()), ZUtils::kSuccess);
    // The old surface is still held by first, so a new one cannot be given its address and be
    // mistaken for it.
    EXPECT_NE(afterMessage.get(), first.get());

    // Setting what is already set posts nothing.
    buffer->setExtentScale(1.0f);
    // 1.0 is the scale a new buffer starts with, so the call changed nothing and the targets need
    // not rebuild.
    EXPECT_EQ(messages->getPostedCount(), 0u);
}

// A context that is resized keeps one surface: after 100 resizes the buffer holds the
// surface of the last extent only (the first one is released by the buffer).
TEST_F(RenderTargetTest, ResizingTheContextDoesNotPileUpSurfaces)
{
    ZRender::CRenderBuffer buffer;
    Ptr<ZDraw::Buffer> original;
    ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), original.put()), ZUtils::kSuccess);
    // addRef is called only for the count it returns, and the release straight after puts the
    // count back. The number covers the pointer in this test, the probe itself and the buffer's
    // own reference.
    const uint32_t held = original->addRef();
    original->release();
    for (int32_t i = 1; i <= 100; ++i) {
        // Each step asks for an extent not used before, from 801 by 601 up to 900 by 700. If
        // surfaces were kept for each extent ever seen, the buffer would end up with 101 of them,
        // the original included.
        context->setExtent(800 + i, 600 + i);
        Ptr<ZDraw::Buffer> surface;
        ASSERT_EQ(buffer->getDrawBuffer(device.get(), context.get(), surface.put()), ZUtils::kSuccess);
    }
    // The same probe as before the loop, so the two counts can be compared directly. The test's
    // own pointer keeps the surface alive for it, and a difference of exactly one is the buffer's
    // reference.
    const uint32_t now = original->addRef();
    original->release();
    EXPECT_EQ(now, held - 1) << "the buffer let go of the surface of the old extent";
}

TEST_F(RenderTargetTest, AttachmentPointsAreChecked)
{
    ZRender::CRenderTarget target;
    ZRender::CRenderBuffer buffer;
    ZTest::LogRecorder log;
    // Index 16 is refused for colour while index 3 is accepted below. Depth has index 0 only, so 1
    // is already too high, and 2 is neither of the two attachment kinds.
    EXPECT_EQ(target->attach(ZRender::kColorAttachment, 16, buffer.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(ZRender::kDepthAttachment, 1, buffer.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(2, 0, buffer.get()), ZUtils::kInvalidData);
    // Each refusal logs one line with the offending number, so the three counts also show which
    // check turned the call down.
    EXPECT_EQ(log.count("Attachment index 16 out of range"), 1u);
    EXPECT_EQ(log.count("Attachment index 1 out of range"), 1u);
    EXPECT_EQ(log.count("Invalid attachment 2"), 1u);

    ASSERT_EQ(target->attach(ZRender::kColorAttachment, 3, buffer.get()), ZUtils::kSuccess);
    Ptr<ZRender::RenderBuffer> got;
    ASSERT_EQ(target->getAttachment(ZRender::kColorAttachment, 3, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), buffer.get());
    // Attaching null is the way to empty a slot; it is not an error.
    ASSERT_EQ(target->attach(ZRender::kColorAttachment, 3, nullptr), ZUtils::kSuccess);
    // An empty slot still reports success, so callers have to test the pointer and not just the
    // result. The pointer held the buffer from the earlier call, so finding null shows that the
    // old reference does not survive.
    EXPECT_EQ(target->getAttachment(ZRender::kColorAttachment, 3, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), nullptr);
}

TEST_F(RenderTargetTest, TheDeviceTargetIsCachedPerExtentAndRebuiltWhenABufferChanges)
{
    ZRender::CRenderTarget target;
    ZRender::CRenderBuffer color, depth, stranger;
    // The depth buffer is given a depth and stencil format before it is attached, since a new
    // buffer starts as RGBA8.
    Ptr<ZImageTools::PixelFormat> depthFormat(ZImageTools::kFormatD24S8);
    depth->setFormat(depthFormat.get());
    target->attach(ZRender::kColorAttachment, 0, color.get());
    target->attach(ZRender::kDepthAttachment, 0, depth.get());
    // Deliver what setting the format and attaching posted before the first device target is
    // built, so that a late notice cannot drop that target and spoil the comparisons.
    messages->dispatchPosted();

    // These pointers live until the end of the test. While the old targets are held, a rebuilt one
    // cannot reuse their address, so unequal pointers do mean a new target.
    Ptr<ZDraw::RenderTarget> built, same, resized, rebuilt, unchanged;
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), built.put()), ZUtils::kSuccess);
    uint32_t w = 0, h = 0;
    built->getExtent(w, h);
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), same.put()), ZUtils::kSuccess);
    EXPECT_EQ(built.get(), same.get());

    context->setExtent(640, 480);
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), resized.put()), ZUtils::kSuccess);
    // The attached buffers follow the context, so a new extent needs other surfaces and with them
    // another device target.
    EXPECT_NE(resized.get(), built.get());

    // The stranger posts its notice like any other buffer. The target must look at who sent it and
    // keep its cached device target, as the extent is unchanged since the last call.
    stranger->invalidate();
    messages->dispatchPosted();
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), unchanged.put()), ZUtils::kSuccess);
    EXPECT_EQ(unchanged.get(), resized.get()) << "a buffer that is not attached changes nothing";

    depth->invalidate();
    // The target learns of the change from a posted message, so the dispatch has to come before
    // the target is asked again.
    messages->dispatchPosted();
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), rebuilt.put()), ZUtils::kSuccess);
    EXPECT_NE(rebuilt.get(), resized.get());

    postDeviceObjectsGone();
    // A second dispatch is needed: the one in the helper delivers the device's message, and this
    // one delivers what the buffers posted in answer.
    messages->dispatchPosted();
    Ptr<ZDraw::RenderTarget> afterMessage;
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), afterMessage.put()), ZUtils::kSuccess);
    EXPECT_NE(afterMessage.get(), rebuilt.get());
}

TEST_F(RenderTargetTest, TheDefaultTargetAndBuffersStandForTheDevicesOwn)
{
    ZRender::CDefaultRenderTarget target;
    Ptr<ZDraw::RenderTarget> drawTarget, deviceDefault;
    // A null context is enough, because this target hands out the device's default target and has
    // no size of its own to work out.
    ASSERT_EQ(target->getDrawTarget(device.get(), nullptr, drawTarget.put()), ZUtils::kSuccess);
    device->getDefaultRenderTarget(deviceDefault.put());
    EXPECT_EQ(drawTarget.get(), deviceDefault.get());
    EXPECT_EQ(target->releaseDrawTarget(), ZUtils::kSuccess);
    ZRender::CRenderBuffer buffer;
    // Colour slot 0 is a valid slot on an ordinary target, so the refusal comes from the kind of
    // target and not from the index.
    EXPECT_EQ(target->attach(ZRender::kColorAttachment, 0, buffer.get()), ZUtils::kInvalidData);

    // The default depth buffer has no surface of its own either: it returns the one attached as
    // depth to the device's default target, and its size cannot be set.
    ZRender::CDefaultDepthBuffer depth;
    Ptr<ZDraw::Buffer> surface, expected;
    ASSERT_EQ(depth->getDrawBuffer(device.get(), nullptr, surface.put()), ZUtils::kSuccess);
    deviceDefault->getAttachment(ZRender::kDepthAttachment, 0, expected.put());
    EXPECT_EQ(surface.get(), expected.get());
    EXPECT_EQ(depth->setExtent(1, 1), ZUtils::kNotImplemented);
}

TEST_F(RenderTargetTest, StoredBuffersArriveInPlaceWhenLoadedOnTheWorkQueue)
{
    // The folder is declared first and so destroyed last, after the databases that use files in
    // it.
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("target.zml2");
    {
        // The writing database lives in an inner scope. It and its objects are gone before the
        // file is opened again, so the second half can only get its data from the file.
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZRender::RenderBuffer> colour, depth;
        Ptr<ZRender::RenderTarget> target;
        // The two buffers are stored without a name, so after loading they can be reached only
        // through the target that refers to them.
        for (auto* buffer : {&colour, &depth})
            ASSERT_EQ(database->createObject(0, nullptr, ZRender::CRenderBuffer::kCLSID, ZRender::RenderBuffer::kIID,
                                             buffer->putVoid()),
                      ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "target", ZRender::CRenderTarget::kCLSID, ZRender::RenderTarget::kIID,
                                         target.putVoid()),
                  ZUtils::kSuccess);
        // The widths 32 and 64 differ so that a buffer that arrives in the wrong slot is noticed.
        ASSERT_EQ(colour->setExtent(32, 16), ZUtils::kSuccess);
        ASSERT_EQ(depth->setExtent(64, 8), ZUtils::kSuccess);
        // Index 1 is used and index 0 left empty, so the slot number itself has to be stored and
        // read back.
        ASSERT_EQ(target->attach(ZRender::kColorAttachment, 1, colour.get()), ZUtils::kSuccess);
        ASSERT_EQ(target->attach(ZRender::kDepthAttachment, 0, depth.get()), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    // The buffers may arrive only after the target's own fields were read, so each must still find
    // the slot it was stored for.
    auto loaded = ZTest::loadOnTheWorkQueue<ZRender::RenderTarget>(database.get(), "target");
    ASSERT_TRUE(loaded);
    const struct {
        uint32_t kind, index;
        int32_t width;
    } attachments[] = {{ZRender::kColorAttachment, 1, 32}, {ZRender::kDepthAttachment, 0, 64}};
    for (const auto& attachment : attachments) {
        Ptr<ZRender::RenderBuffer> buffer;
        ASSERT_EQ(loaded->getAttachment(attachment.kind, attachment.index, buffer.put()), ZUtils::kSuccess);
        // Success alone proves nothing, since an empty slot reports success as well.
        ASSERT_TRUE(buffer) << "kind " << attachment.kind;
        int32_t width = 0, height = 0;
        buffer->getExtent(width, height);
        EXPECT_EQ(width, attachment.width);
    }
    // Slot 0 was never filled. A loader that packed the attachments from the front would put the
    // colour buffer here instead of in slot 1.
    Ptr<ZRender::RenderBuffer> none;
    ASSERT_EQ(loaded->getAttachment(ZRender::kColorAttachment, 0, none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
}

// A target whose depth is a texture's level: the level arrives in the target and the
// texture in the level. (A texture made in a database and its level buffer hold each
// other: the written file is copied, and the level let go before the database closes.)
TEST_F(RenderTargetTest, AStoredTexturesLevelArrivesWithItsTextureWhenLoadedOnTheWorkQueue)
{
    ZTest::TempFolder folder;
    const std::string written = folder.file("written.zml2"), copy = folder.file("texture.zml2");
    {
        ZStore::CDatabase database(("file://" + written).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZRender::RenderTexture> texture;
        Ptr<ZRender::RenderTarget> target;
        ASSERT_EQ(database->createObject(0, "depthMap", ZRender::CRenderTexture::kCLSID, ZRender::RenderTexture::kIID,
                                         texture.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "target", ZRender::CRenderTarget::kCLSID, ZRender::RenderTarget::kIID,
                                         target.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(texture->setExtent(64, 64), ZUtils::kSuccess);
        // With one level, index 0 is the only level buffer the texture has to hand out.
        ASSERT_EQ(texture->setLevels(1), ZUtils::kSuccess);
        Ptr<ZRender::RenderBuffer> level;
        // The level buffer comes from the texture, not from createObject, and is stored because
        // the target and the texture refer to it.
        ASSERT_EQ(texture->getBuffer(0, level.put()), ZUtils::kSuccess);
        ASSERT_EQ(target->attach(ZRender::kDepthAttachment, 0, level.get()), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        // The copy has to be taken at exactly this point: after flush has written the objects, and
        // before setLevels takes the level away from the texture.
        std::filesystem::copy_file(written, copy);
        texture->setLevels(0);
    }
    ZStore::CDatabase database(("file://" + copy).c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    auto loaded = ZTest::loadOnTheWorkQueue<ZRender::RenderTarget>(database.get(), "target");
    ASSERT_TRUE(loaded);
    Ptr<ZRender::RenderBuffer> depth;
    ASSERT_EQ(loaded->getAttachment(ZRender::kDepthAttachment, 0, depth.put()), ZUtils::kSuccess);
    Ptr<ZRender::RenderTextureBuffer> level;
    // The query shows that the stored attachment came back as a texture's level and not as a plain
    // render buffer.
    ASSERT_EQ(level.query(depth.get()), ZUtils::kSuccess);
    Ptr<ZRender::RenderTexture> texture;
    ASSERT_EQ(level->getTexture(texture.put()), ZUtils::kSuccess);
    ASSERT_TRUE(texture);
    int32_t width = 0, height = 0;
    texture->getExtent(width, height);
    // The width was set on the texture before storing, so 64 shows that the texture's own fields
    // were read and that it did not merely come into being.
    EXPECT_EQ(width, 64);
}

// Virtual renderable ------------------------------------------------------------------

// A plain renderable (not a profile renderable) that counts its scheduling.
class Member final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        ++scheduled;
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    // Raised by each scheduleRender call; a test reads it to prove that a call was not passed on
    // to this member.
    int scheduled = 0;
};

TEST(VirtualRenderable, TheFirstMemberByKeyThatSuitsTheProfileIsUsed)
{
    ZRender::CVirtualRenderable choice;
    // With no members there is nothing to schedule, which gives kFalse and not an error. Asking
    // for the renderable itself has no answer to give and fails.
    EXPECT_EQ(choice->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0), ZUtils::kFalse);
    Ptr<ZRender::Renderable> none;
    EXPECT_EQ(choice->getRenderable(nullptr, nullptr, nullptr, none.put()), ZUtils::kFailure);

    ZRender::CProfileRenderable atTwo, atOne;
    ZRender::CShaderFilter refusing;
    ZUtils::CSymbolManager symbols;
    // The profile below is left without variables, so a filter that asks for this one refuses it.
    refusing->addVariable(symbols->intern("testNeverSet"));
    ZRender::CShaderProfile profile;
    // Key 2 is added before key 1, so picking the first member added would give the wrong one;
    // only the order of the keys gives atOne.
    choice->setRenderable(atTwo.get(), 2);
    choice->setRenderable(atOne.get(), 1);
    Ptr<ZRender::Renderable> chosen;
    ASSERT_EQ(choice->getRenderable(nullptr, nullptr, profile.get(), chosen.put()), ZUtils::kSuccess);
    EXPECT_EQ(chosen.get(), static_cast<ZRender::Renderable*>(atOne.get())) << "no filters: the smaller key";

    // The filter is set after the member was added and already chosen once, so the choice has to
    // be made anew on each call and not remembered.
    atOne->setFilter(refusing.get());
    ASSERT_EQ(choice->getRenderable(nullptr, nullptr, profile.get(), chosen.put()), ZUtils::kSuccess);
    EXPECT_EQ(chosen.get(), static_cast<ZRender::Renderable*>(atTwo.get())) << "key 1 refuses the profile";

    // A plain renderable is never used, even alone; replacing a key replaces its member.
    auto plain = ZUtils::make<Member>();
    ZRender::CVirtualRenderable plainOnly;
    plainOnly->setRenderable(plain.get(), 0);
    // The result is the same as with no members at all, and the count below confirms that the
    // plain member was not asked.
    EXPECT_EQ(plainOnly->scheduleRender(nullptr, nullptr, profile.get(), nullptr, 0), ZUtils::kFalse);
    EXPECT_EQ(plain->scheduled, 0);
    // The same key 0 is used again, so the profile renderable takes the place of the plain one.
    plainOnly->setRenderable(atTwo.get(), 0);
    ASSERT_EQ(plainOnly->getRenderable(nullptr, nullptr, profile.get(), chosen.put()), ZUtils::kSuccess);
    EXPECT_EQ(chosen.get(), static_cast<ZRender::Renderable*>(atTwo.get()));
}

// Stored data may come from downloads: a member count beyond the bound is refused
// before it drives the reading loop, which goes on past members that fail to read.
TEST(VirtualRenderable, AStoredMemberCountOutOfRangeIsRefused)
{
    ZRender::CVirtualRenderable choice;
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(choice.get()), ZUtils::kSuccess);
    ZIO::PersistentInfo info{};
    // The version is asked from the object itself, so that the refusal below is caused by the
    // count and not by a version it does not know.
    ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
    // Writes by hand just the head of the member list: the group and a count of 4294967295, with
    // no members behind it. The group and field names follow those the class uses when it reads
    // its members.
    const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* codec) {
        size_t size = 0xFFFFFFFF;
        ZUtils::Result result = codec->beginGroup("renderables");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &size);
        // The group is closed only if the steps before it worked; otherwise the first error is
        // passed on.
        return ZUtils::succeeded(result) ? codec->endGroup("renderables") : result;
    });
    ASSERT_NE(bytes, "");
    ZTest::LogRecorder log;
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return stored->persist(codec, info.version); }),
              ZUtils::kInvalidData);
    // The logged line ties the refusal to the check of the count and not to the stream running out
    // of data later on.
    EXPECT_EQ(log.count("Stored count out of range"), 1u);
}

// Loaded on the background work queue, a stored member arrives after the virtual
// renderable's own fields were read: it lands in its place among the members.
TEST(VirtualRenderable, StoredMembersArriveInPlaceWhenLoadedOnTheWorkQueue)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("members.zml2");
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZRender::ProfileRenderable> member;
        Ptr<ZRender::VirtualRenderable> choice;
        ASSERT_EQ(database->createObject(0, "member", ZRender::CProfileRenderable::kCLSID,
                                         ZRender::ProfileRenderable::kIID, member.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "choice", ZRender::CVirtualRenderable::kCLSID,
                                         ZRender::VirtualRenderable::kIID, choice.putVoid()),
                  ZUtils::kSuccess);
        // Key 1 is stored along with the member, and the loaded object has to put the member back
        // under it.
        ASSERT_EQ(choice->setRenderable(member.get(), 1), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    auto loaded = ZTest::loadOnTheWorkQueue<ZRender::VirtualRenderable>(database.get(), "choice");
    ASSERT_TRUE(loaded);

    Ptr<ZRender::Renderable> chosen;
    // The member was stored without a filter, so it suits even a null profile. A member that had
    // not arrived would make this call fail.
    ASSERT_EQ(loaded->getRenderable(nullptr, nullptr, nullptr, chosen.put()), ZUtils::kSuccess);
    Ptr<ZRender::ProfileRenderable> member;
    EXPECT_EQ(member.query(chosen.get()), ZUtils::kSuccess);
}

} // namespace
