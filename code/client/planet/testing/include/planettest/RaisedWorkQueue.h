#pragma once
// The background work queue raised for a test's lifetime, as the main program runs it:
// a submission from another task returns at once instead of waiting for the queue to
// drain.
#include "zutils/WorkQueue.h"

namespace PlanetTest {

class RaisedWorkQueue {
public:
    RaisedWorkQueue() { mQueue->raisePriority(); }
    ~RaisedWorkQueue() { mQueue->restorePriority(); }
    RaisedWorkQueue(const RaisedWorkQueue&) = delete;
    RaisedWorkQueue& operator=(const RaisedWorkQueue&) = delete;

private:
    ZUtils::CBackgroundWorkQueue mQueue;
};

} // namespace PlanetTest
