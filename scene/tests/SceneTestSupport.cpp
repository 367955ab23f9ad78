/*
 * Supplies the scene tests with storable, cloneable node classes and with a Screen whose time and
 * background work the test controls. The two classes are registered under their class ids, which
 * is how cloning and makePlaced create them. The fixture joins clock, queue, null device and
 * Screen. Posted messages are dispatched around each test and whenever the loop waits, so they
 * arrive at predictable points.
 */
#include "SceneTestSupport.h"

#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zmessage/MessageManager.h"
#include "zscene/CloneContext.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/WorkQueue.h"

namespace SceneTest {

namespace {

// The Screens hold the message service, the render layer and the work queue: all stay
// loaded for the whole program, and the queue is shut down at its end.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

// Registers the class under its id, which StoredGroup::clone passes to createClone and
// getPersistentInfo reports as the stored class.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<StoredGroup>> sStoredGroup(kStoredGroupClass,
                                                                                             "SceneTest::StoredGroup",
                                                                                             "StoredGroup");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Placed>> sPlaced(kPlacedClass, "SceneTest::Placed",
                                                                                   "Placed");

void deliverPosted()
{
    ZMessage::CMessageManager messages;
    if (messages)
        messages->dispatchPosted();
}

} // namespace

ZUtils::Result Placed::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kPlacedClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result StoredGroup::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<ZScene::Container> made;
    ZScene::Container* self = this;
    if (ZUtils::failed(context->createClone(kStoredGroupClass, ZScene::Container::kIID, self, made.putVoid())) || !made)
        return ZUtils::kFailure;
    // The cast relies on kStoredGroupClass being registered for StoredGroup; registering another
    // class under that id would break it.
    ZUtils::Result result = static_cast<StoredGroup*>(made.get())->cloneContainer(*this, context);
    *copy = made.get();
    (*copy)->addRef();
    // The copy is handed over with a reference of its own even when copying the contents failed,
    // so the caller must release it whatever the result.
    return result;
}

ZUtils::Result Placed::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<ZScene::Node> made;
    ZScene::Node* self = this;
    if (ZUtils::failed(context->createClone(kPlacedClass, ZScene::Node::kIID, self, made.putVoid())) || !made)
        return ZUtils::kFailure;
    Placed* placed = placedOf(made.get());
    placed->label = label;
    // The parent link is copied through the context, not by plain assignment. The world matrix is
    // not copied here.
    ZUtils::Result result = placed->mInput.cloneFrom(made.get(), mInput, context);
    *copy = made.get();
    (*copy)->addRef();
    return result;
}

ZUtils::Result Placed::persist(ZIO::Codec* codec, uint32_t)
{
    // The label comes first and the parent link second, for reading and writing alike; changing
    // the order or the names changes the stored form. If the label fails, the link is not
    // attempted.
    ZUtils::Result result = codec->codeUInt32("label", &label);
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    return result;
}

ZUtils::Ptr<ZScene::ScreenImpl> screenOn(TestClock& clock, IdleWorkQueue* queue)
{
    auto screen = ZUtils::make<ZScene::ScreenImpl>();
    screen->setClock(&clock);
    screen->setWorkQueue(queue);
    return screen;
}

void ScreenFixture::SetUp()
{
    ASSERT_TRUE(device);
    // Messages an earlier test posted (the rendered counts of its render contexts) are
    // delivered before this test's screen exists, so that it counts only its own.
    ZMessage::CMessageManager()->dispatchPosted();
    // The Screen gets the address of the fixture's clock. The fixture declares the Screen after
    // the clock, queue and device, so its reference to the Screen is dropped before they go.
    screen = screenOn(clock, queue.get());
    context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ASSERT_TRUE(context);
    screen->setSceneContext(context.get());
}

void ScreenFixture::TearDown()
{
    if (screen->isRunning())
        screen->end();
    // Runs after the loop has ended, so messages posted while ending are delivered too and do not
    // reach the next test.
    ZMessage::CMessageManager()->dispatchPosted();
}

std::vector<ZUtils::Unknown*> collected(ZUtils::UnknownCollector* collector)
{
    std::vector<ZUtils::Unknown*> items;
    // Starts from the first item even if the collector was partly walked before. The returned
    // pointers hold no references, so they are valid only while something else keeps the items
    // alive.
    collector->reset();
    ZUtils::forEachItem(collector, [&](ZUtils::Unknown* item) { items.push_back(item); });
    return items;
}

ZUtils::Ptr<ZScene::Node> makePlaced(uint32_t label)
{
    ZUtils::Ptr<ZScene::Node> node;
    node.create(kPlacedClass);
    // When the class could not be created, placedOf gets null and answers null, and the caller
    // receives a null node.
    if (Placed* placed = placedOf(node.get()))
        placed->label = label;
    return node;
}

Placed* placedOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (!object || ZUtils::failed(persistent.query(object)))
        return nullptr;
    // The cast is unchecked, so pass only Placed objects: a StoredGroup also offers Persistent and
    // would be miscast. The result is borrowed, since the local reference ends here; the caller
    // must keep the object alive.
    return static_cast<Placed*>(persistent.get());
}

ZUtils::Time TestClock::taskTime()
{
    // Returns the time before the step is added: from 0 with a step of 0.5, three readings give 0,
    // 0.5 and 1.
    ZUtils::Time now = task;
    task += taskStepPerReading;
    return now;
}

void TestClock::suspendFor(double seconds)
{
    // Only records the wait; neither clock moves, so a test that needs time to pass must advance
    // it itself or set a step per reading.
    waits.push_back(seconds);
    deliverPosted();
}

void TestClock::yield()
{
    waits.push_back(-1.0);
    deliverPosted();
}

ZUtils::Result IdleWorkQueue::submitAfter(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle** out,
                                          ZUtils::WorkQueueListener*)
{
    // The item is neither kept nor run, and `pending` does not change; the caller gets success
    // with a null handle.
    if (out)
        *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result IdleWorkQueue::submit(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle** out,
                                     ZUtils::WorkQueueListener*)
{
    if (out)
        *out = nullptr;
    return ZUtils::kSuccess;
}

} // namespace SceneTest
