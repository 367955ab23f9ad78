// The fixture of the tests on the recording test host: the host's record is emptied
// before each test and after it, so that a test sees only what it gave the host.
#pragma once

#include <gtest/gtest.h>

#include "zsdescriptionstest/StudioHost.h"

class RecordingHostTest : public testing::Test {
protected:
    void SetUp() override { StudioHost::reset(); }
    void TearDown() override { StudioHost::reset(); }
};
