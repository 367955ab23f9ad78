/*
 * Selects indices by evaluating a small tree of nodes. The caller gives the root a markup provider
 * and the full set; an operator node passes both down to its operands, and the leaves answer with
 * the full set itself or with what the provider resolves. An operator with two operands merges
 * their sets into a new one and drops its references to both.
 */
#include "IndexNodes.h"

#include <algorithm>

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZAnimation {

// A null array makes this a size query; otherwise count is the capacity going in and the number
// copied coming out. With 5 indices and a count of 3, the first 3 are copied and count stays 3.
// With a null count all are copied, so the array must have room for them.
ZUtils::Result IndexSetImpl::getIndices(uint32_t* count, uint32_t indices[])
{
    if (!indices) {
        if (!count)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *count = static_cast<uint32_t>(indices_.size());
        return ZUtils::kSuccess;
    }
    size_t copied = count ? std::min<size_t>(*count, indices_.size()) : indices_.size();
    std::copy_n(indices_.begin(), copied, indices);
    if (count)
        *count = static_cast<uint32_t>(copied);
    return ZUtils::kSuccess;
}

ZUtils::Result IndexSetImpl::addIndex(uint32_t index)
{
    // A duplicate is skipped but still reported as success; the order of first insertion is kept.
    if (std::find(indices_.begin(), indices_.end(), index) == indices_.end())
        indices_.push_back(index);
    return ZUtils::kSuccess;
}

// Hands out the caller's own set with one more reference, not a copy, so an index added to the
// result also lands in the full set.
ZUtils::Result CompleteIndexNodeImpl::evaluate(MarkupProvider*, IndexSet* full, IndexSet** out)
{
    *out = full;
    if (full)
        full->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkupIndexNodeImpl::evaluate(MarkupProvider* provider, IndexSet*, IndexSet** out)
{
    if (!provider)
        return ZUtils::kInvalidData;
    return provider->resolveMarkup(name_.c_str(), flags_, out);
}

ZUtils::Result MarkupIndexNodeImpl::setName(const char* name)
{
    name_ = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result MarkupIndexNodeImpl::setFlags(uint32_t flags)
{
    flags_ = flags;
    return ZUtils::kSuccess;
}

namespace {

// Asks for the size first, then the contents. A null set or a failed size query counts as empty.
std::vector<uint32_t> indicesOf(IndexSet* set)
{
    uint32_t count = 0;
    if (!set || ZUtils::failed(set->getIndices(&count, nullptr)))
        return {};
    std::vector<uint32_t> indices(count);
    set->getIndices(&count, indices.data());
    indices.resize(count);
    return indices;
}

} // namespace

// Both operands evaluated: plus gives the indices of either (operand 0's first), minus
// those of operand 0 that operand 1 does not select.
ZUtils::Result OperatorIndexNodeImpl::evaluate(MarkupProvider* provider, IndexSet* full, IndexSet** out)
{
    if (!operands_[0])
        return ZUtils::kInvalidData;
    // A lone operand decides the result whatever the operator is, and its set is passed on
    // uncopied.
    if (!operands_[1])
        return operands_[0]->evaluate(provider, full, out);
    ZUtils::Ptr<IndexSet> left;
    ZUtils::Result result = operands_[0]->evaluate(provider, full, left.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<IndexSet> right;
    result = operands_[1]->evaluate(provider, full, right.put());
    if (ZUtils::failed(result))
        return result;
    auto combined = ZUtils::make<IndexSetImpl>();
    std::vector<uint32_t> removed = indicesOf(right.get());
    for (uint32_t index : indicesOf(left.get())) {
        bool inRight = std::find(removed.begin(), removed.end(), index) != removed.end();
        // With left {4, 1} and right {1, 7}, plus gives {4, 1, 7}, the second 1 being dropped by
        // addIndex, and minus gives {4}. Any operator value other than kPlus acts as minus.
        if (operator_ == kPlus || !inRight)
            combined->addIndex(index);
    }
    if (operator_ == kPlus) {
        for (uint32_t index : removed)
            combined->addIndex(index);
    }
    *out = combined.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OperatorIndexNodeImpl::setOperator(uint32_t op)
{
    operator_ = op;
    return ZUtils::kSuccess;
}

ZUtils::Result OperatorIndexNodeImpl::getOperand(uint32_t number, IndexNode** out)
{
    if (number > 1)
        return ZUtils::kFailure;
    *out = operands_[number].get();
    // An unset operand is handed out as null with success; a number above 1 is what fails.
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result OperatorIndexNodeImpl::setOperand(uint32_t number, IndexNode* node)
{
    if (number > 1)
        return ZUtils::kFailure;
    operands_[number] = node;
    return ZUtils::kSuccess;
}

namespace {

constexpr const char* kLibrary = "zanimation";

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const NonAggregatable<IndexSetImpl> sIndexSet(CIndexSet::kCLSID, "ZAnimation::CIndexSet", "IndexSet", kLibrary);
// The node has no fields, so one shared instance can serve every tree.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<CompleteIndexNodeImpl>> sCompleteNode(
    CCompleteIndexNode::kCLSID, "ZAnimation::CCompleteIndexNode", "Probably useless - consider removing", kLibrary);
const NonAggregatable<MarkupIndexNodeImpl> sMarkupNode(CMarkupIndexNode::kCLSID, "ZAnimation::CMarkupIndexNode",
                                                       "MarkupIndexNode", kLibrary);
const NonAggregatable<OperatorIndexNodeImpl> sOperatorNode(COperatorIndexNode::kCLSID, "ZAnimation::COperatorIndexNode",
                                                           "OperatorIndexNode", kLibrary);

} // namespace

} // namespace ZAnimation
