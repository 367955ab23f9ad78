// Poll callbacks that also name the descriptors they watch: while the cooperative
// thread idles it then wakes as soon as one of them is ready, instead of at the next
// poll slice. Cooperative thread only. Any poll callback that returns non-zero (it
// found work) has the idle thread run the callbacks again before it sleeps.
#pragma once

#include <poll.h>

#include "zsys23.h"

extern "C" {

// Registers a poll callback (as ZIF_AddPollCallback) with a function that lists the
// descriptors it watches. The function writes at most `capacity` entries and returns
// how many it has; when that is more, it is called again with more room. Removed by
// ZIF_RemovePollCallback. Returns 0.
ZSYS23_API int ZIF_AddPollCallbackWithDescriptors(int (*callback)(void*),
                                                  int (*descriptors)(void* context, pollfd* fds, int capacity),
                                                  void* context);

} // extern "C"
