// A fixture of a Direct3D device's tests with a device set up for each test.
#pragma once

#include "zutils/Ptr.h"

namespace ZDrawD3DTest {

// Over the driver's fixture (Base), whose initDevice() gives a device of the driver
// (Device) set up at the default size.
template <class Base, class Device>
class WithDevice : public Base {
protected:
    void SetUp() override { device = this->initDevice(); }

    ZUtils::Ptr<Device> device;
};

} // namespace ZDrawD3DTest
