// The node iterator over a sequence and the pair iterator over a mapping. Both read the
// collection's own list on every call, so items appended after the iterator was made
// are reached; they walk only collections of this library.
#pragma once

#include <stdint.h>

#include "YAMLMappingImpl.h"
#include "YAMLSequenceImpl.h"
#include "zutils/Implement.h"

namespace HV {

template <class I, class Collection, class CollectionImpl, class Item>
class YAMLIteratorBase : public ZUtils::Implement<I> {
public:
    ZUtils::Result current(Item** item) override
    {
        if (!mCollection || mPosition >= mCollection->items().size())
            return ZUtils::kFailure;
        *item = mCollection->items()[mPosition].get();
        (*item)->addRef();
        return ZUtils::kSuccess;
    }

    ZUtils::Result next(Item** item) override
    {
        ++mPosition;
        return current(item);
    }

protected:
    // Keeps the collection (null for one of another library); the position stays.
    ZUtils::Result bind(Collection* collection)
    {
        mCollection = dynamic_cast<CollectionImpl*>(collection);
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<CollectionImpl> mCollection;
    uint32_t mPosition = 0;
};

class YAMLNodeIteratorImpl : public YAMLIteratorBase<YAMLNodeIterator, YAMLSequence, YAMLSequenceImpl, YAMLNode> {
public:
    ZUtils::Result setSequence(YAMLSequence* sequence) override { return bind(sequence); }
};

class YAMLPairIteratorImpl : public YAMLIteratorBase<YAMLPairIterator, YAMLMapping, YAMLMappingImpl, YAMLPair> {
public:
    ZUtils::Result setMapping(YAMLMapping* mapping) override { return bind(mapping); }
};

} // namespace HV
