// Sets of attribute slots and the expressions that select them. A layer's binding is
// a small tree of index nodes that, given the full set of animated slots, selects the
// slots the layer drives: everything, a named markup group, or two selections joined.
//
//     ZUtils::Ptr<ZAnimation::IndexSet> driven;
//     binding->evaluate(nullptr, all, driven.put());
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZAnimation {

// Slot numbers, each once, in the order of first addition.
class IndexSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(IndexSet, ZUtils::Unknown, "{E66B71D5-23B7-420B-BD79-D01564286D07}");

    // No array: stores the count. An array and a count: copies at most *count indices.
    // An array alone: copies all. Neither: raises kInvalidData.
    virtual ZUtils::Result getIndices(uint32_t* count, uint32_t indices[]) = 0;
    // Appends the index unless the set holds it.
    virtual ZUtils::Result addIndex(uint32_t index) = 0;
};

class MarkupProvider;

class IndexNode : public ZUtils::Unknown {
public:
    Z_INTERFACE(IndexNode, ZUtils::Unknown, "{E09DBE72-58FB-417B-98CC-1BA693768384}");

    // The set this node selects from `full`; the provider resolves markup names.
    virtual ZUtils::Result evaluate(MarkupProvider* provider, IndexSet* full, IndexSet** out) = 0;
};

class MarkupIndexNode : public IndexNode {
public:
    Z_INTERFACE(MarkupIndexNode, IndexNode, "{8664EDAA-E09C-4398-961E-9C0E7340DD70}");

    // Bit 0 of the flags: the name was written in brackets.
    static constexpr uint32_t kBracketed = 1;

    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
};

class OperatorIndexNode : public IndexNode {
public:
    Z_INTERFACE(OperatorIndexNode, IndexNode, "{F611D6AC-3BEA-4560-B580-F7819F495639}");

    static constexpr uint32_t kPlus = 0;
    static constexpr uint32_t kMinus = 1;

    virtual uint32_t getOperator() = 0;
    virtual ZUtils::Result setOperator(uint32_t op) = 0;
    // Operand 0 or 1; other numbers fail with kFailure.
    virtual ZUtils::Result getOperand(uint32_t number, IndexNode** out) = 0;
    virtual ZUtils::Result setOperand(uint32_t number, IndexNode* node) = 0;
};

// Resolves a markup name (with its flags) to the set of slots it groups.
class MarkupProvider : public ZUtils::Unknown {
public:
    Z_INTERFACE(MarkupProvider, ZUtils::Unknown, "{3D1F6E52-8A47-4C0B-B2E9-71A5C4D80F36}");

    virtual ZUtils::Result resolveMarkup(const char* name, uint32_t flags, IndexSet** out) = 0;
};

class CIndexSet : public ZUtils::Ptr<IndexSet> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FF301A48-37C2-4F23-B035-26B7BC9A3460}");
    CIndexSet() : Ptr(kCLSID) {}
};

// The node that selects the whole set; one instance for the life of the library.
class CCompleteIndexNode : public ZUtils::Ptr<IndexNode> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{12B4EE68-18FE-40EA-ACA7-0824CF79CD05}");
    CCompleteIndexNode() : Ptr(kCLSID) {}
};

class CMarkupIndexNode : public ZUtils::Ptr<MarkupIndexNode> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FEF7ED78-2889-4F46-83DE-3F0BCBC05527}");
    CMarkupIndexNode() : Ptr(kCLSID) {}
};

class COperatorIndexNode : public ZUtils::Ptr<OperatorIndexNode> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{43FEC3E6-B396-41E1-9FFF-0CDFF02F6C42}");
    COperatorIndexNode() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
