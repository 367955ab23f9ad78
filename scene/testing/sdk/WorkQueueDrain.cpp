/*
 * Drains the background work queue by submitting an item that does nothing, with no handles and no
 * listener. Nothing here waits separately: the promise to return after earlier items rests on that
 * submit call.
 */
#include "zscenetest/WorkQueueDrain.h"

#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace ZSceneTest {

namespace {

class NothingToDo final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
};

} // namespace

void drainWorkQueue()
{
    ZUtils::CBackgroundWorkQueue queue;
    queue->submit(ZUtils::make<NothingToDo>().get(), nullptr, nullptr, nullptr);
}

} // namespace ZSceneTest
