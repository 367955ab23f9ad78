// The test base of the skinned drawable classes: the node under test on the null
// device (NodeTest) with a skeleton whose joint 1 stands 2 up from root joint 0.
#pragma once

#include <stdint.h>

#include "NullDeviceTest.h"
#include "SkinTestSupport.h"

namespace RenderablesTest {

template <class N, uint32_t Joints>
struct SkinnedNodeTest : NodeTest<N> {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NodeTest<N>::SetUp());
        skeleton = makeSkeleton(Joints);
        skeleton->setJoint(1, ZMath::Vec3<float>(0, 2, 0), ZMath::Quat4f(0, 0, 0, 1), ZMath::Vec3<float>(1, 1, 1));
        skeleton->setJointParent(1, 0);
    }

    ZUtils::Ptr<ZScene::SkeletonImpl> skeleton;
};

} // namespace RenderablesTest
