// The iterators that sequences and mappings hand out, made by class id.
#include "YAMLMappingImpl.h"
#include "YAMLSequenceImpl.h"

namespace HV {

// Makes an iterator, binds it to this collection and gives the caller the reference; when none can
// be made, the caller gets null and kFailure.
ZUtils::Result YAMLSequenceImpl::createIterator(YAMLNodeIterator** iterator)
{
    ZUtils::Ptr<YAMLNodeIterator> made(CYAMLNodeIterator::kCLSID);
    if (!made) {
        *iterator = nullptr;
        return ZUtils::kFailure;
    }
    made->setSequence(this);
    *iterator = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result YAMLMappingImpl::createIterator(YAMLPairIterator** iterator)
{
    ZUtils::Ptr<YAMLPairIterator> made(CYAMLPairIterator::kCLSID);
    if (!made) {
        *iterator = nullptr;
        return ZUtils::kFailure;
    }
    // The iterator holds the mapping in a Ptr of its own.
    made->setMapping(this);
    *iterator = made.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
