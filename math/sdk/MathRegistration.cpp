// The mathematics library's classes, installed when the library is loaded and removed
// when it is unloaded, in this order. A class that is installed already (by another
// copy of the library) keeps its first factory without an error being logged.
#include "Alloc2DImpl.h"
#include "Packer2DImpl.h"
#include "Size2DPolicies.h"
#include "zutils/FactoryRegistration.h"

namespace ZMath {

namespace {

template <class Implementation>
class MathRegistration : public ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Implementation>> {
    using Base = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Implementation>>;

public:
    MathRegistration(const ZUtils::UUID& clsid, const char* className, const char* description)
        : Base(clsid, className, description, Base::Duplicate::Quiet)
    {}
};

const MathRegistration<Alloc2DImpl> sAlloc2D(CAlloc2D::kCLSID, "ZMath::CAlloc2D", "2D Allocator");
const MathRegistration<SquarePowerOf2PolicyImpl> sSquarePowerOf2Policy(CSquarePowerOf2Policy::kCLSID,
                                                                       "ZMath::CSquarePowerOf2Policy",
                                                                       "Square Power of 2 Size Policy");
const MathRegistration<BinarySearch2DPolicyImpl> sBinarySearch2DPolicy(CBinarySearch2DPolicy::kCLSID,
                                                                       "ZMath::CBinarySearch2DPolicy",
                                                                       "Binary Search Size Policy");
const MathRegistration<Packer2DImpl> sPacker2D(CPacker2D::kCLSID, "ZMath::CPacker2D", "2D Packer");

} // namespace

} // namespace ZMath
