// Index sets and the three kinds of index node.
#pragma once

#include <string>
#include <vector>

#include "zanimation/IndexSet.h"
#include "zutils/Implement.h"

namespace ZAnimation {

// Keeps its indices unique and in insertion order; addIndex, the sole writer, sees to both.
class IndexSetImpl final : public ZUtils::Implement<IndexSet> {
public:
    ZUtils::Result getIndices(uint32_t* count, uint32_t indices[]) override;
    ZUtils::Result addIndex(uint32_t index) override;

    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<uint32_t> indices_;
};

class CompleteIndexNodeImpl final : public ZUtils::Implement<IndexNode> {
public:
    ZUtils::Result evaluate(MarkupProvider* provider, IndexSet* full, IndexSet** out) override;
};

// Stores just the name and flags: the provider is asked anew at each evaluation, so the same node
// can give different sets for different providers.
class MarkupIndexNodeImpl final : public ZUtils::Implement<MarkupIndexNode> {
public:
    ZUtils::Result evaluate(MarkupProvider* provider, IndexSet* full, IndexSet** out) override;
    // The pointer is good until the next setName or the end of the node.
    const char* getName() override { return name_.c_str(); }
    ZUtils::Result setName(const char* name) override;
    uint32_t getFlags() override { return flags_; }
    ZUtils::Result setFlags(uint32_t flags) override;

private:
    std::string name_;
    uint32_t flags_ = 0;
};

// Combines two operand nodes, which may be operators themselves. Operand 0 is required for
// evaluation, operand 1 is optional.
class OperatorIndexNodeImpl final : public ZUtils::Implement<OperatorIndexNode> {
public:
    ZUtils::Result evaluate(MarkupProvider* provider, IndexSet* full, IndexSet** out) override;
    uint32_t getOperator() override { return operator_; }
    ZUtils::Result setOperator(uint32_t op) override;
    ZUtils::Result getOperand(uint32_t number, IndexNode** out) override;
    ZUtils::Result setOperand(uint32_t number, IndexNode* node) override;

private:
    uint32_t operator_ = kPlus;
    // Counted references, so a tree keeps its subtrees alive.
    ZUtils::Ptr<IndexNode> operands_[2];
};

} // namespace ZAnimation
