// The syntax tree of a ZAM text: what the parser makes and the machine builder reads.
// Every node owns its children and strings.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

namespace ZAnimation {

// Kind codes of the nodes.
enum ZAMKind : uint32_t {
    kZAMPlay = 0,
    kZAMChangeState = 1,
    kZAMEvent = 2,
    // Codes 3, 5 and 6 each have two names, so the kind alone does not tell such nodes apart; the
    // reader has to know from the place in the tree which one it holds.
    kZAMTransitionElement = 3,
    kZAMWeightedEvent = 3,
    kZAMSequence = 4,
    kZAMTransitions = 5,
    kZAMModes = 5,
    kZAMFailures = 6,
    kZAMFail = 6,
    kZAMState = 7,
    kZAMMachine = 8,
    kZAMBinding = 9,
    kZAMStart = 10,
    kZAMSpeed = 11,
    kZAMBindingName = 12,
    kZAMBindingOperator = 13,
    kZAMBranch = 14,
    kZAMMerge = 15,
    kZAMList = 16, // the file list, a transition line and an event list
};

class ZAMNode {
public:
    ZAMNode(uint32_t kind, uint32_t line) : kind(kind), line(line) {}
    // Children are deleted through pointers to this base, which needs the destructor to be
    // virtual.
    virtual ~ZAMNode() = default;
    ZAMNode(const ZAMNode&) = delete;
    ZAMNode& operator=(const ZAMNode&) = delete;

    uint32_t kind;
    uint32_t line;
};

using ZAMNodePtr = std::unique_ptr<ZAMNode>;

class StringNode : public ZAMNode {
public:
    StringNode(uint32_t kind, uint32_t line, std::string text) : ZAMNode(kind, line), text(std::move(text)) {}
    std::string text;
};

class FloatNode : public ZAMNode {
public:
    FloatNode(uint32_t kind, uint32_t line, float value) : ZAMNode(kind, line), value(value) {}
    float value;
};

class PlayAnimationNode : public ZAMNode {
public:
    PlayAnimationNode(uint32_t line, std::string name, float speed)
        : ZAMNode(kZAMPlay, line), animation(std::move(name)), speed(speed)
    {}
    std::string animation;
    float speed;
};

class BranchNode : public ZAMNode {
public:
    BranchNode(uint32_t line, std::string machine, float blendTime, std::string state)
        : ZAMNode(kZAMBranch, line), machine(std::move(machine)), blendTime(blendTime), state(std::move(state))
    {}
    std::string machine;
    float blendTime;
    std::string state;
};

class WeightedMode : public ZAMNode {
public:
    WeightedMode(uint32_t line, std::string event, float weight)
        : ZAMNode(kZAMWeightedEvent, line), event(std::move(event)), weight(weight)
    {}
    std::string event;
    float weight;
};

class BindingDefNode : public ZAMNode {
public:
    BindingDefNode(uint32_t line, std::string name, bool bracketed)
        : ZAMNode(kZAMBindingName, line), name(std::move(name)), bracketed(bracketed)
    {}
    std::string name;
    bool bracketed;
};

// Names and indices are kept in separate lists, so the order of a name relative to an index is not
// recorded.
class ModesNode : public ZAMNode {
public:
    using ZAMNode::ZAMNode;
    std::vector<std::string> names;
    std::vector<uint32_t> indices;
};

// Deleting a node deletes its children from inside its own destructor, so the stack used grows
// with the depth of the tree, not only while reading but also when the tree is freed.
class MultiNode : public ZAMNode {
public:
    using ZAMNode::ZAMNode;
    std::vector<ZAMNodePtr> children;
};

class DefNode : public MultiNode {
public:
    using MultiNode::MultiNode;
    std::string name;
};

// The base is held as text, not as a link to its node; it is empty until set.
class StateDefNode : public DefNode {
public:
    using DefNode::DefNode;
    std::string baseName;
};

// Starts out as a known time of zero. hasTime has to be cleared to say that there is no time,
// since a time of 0 is a value of its own.
class SequenceNode : public MultiNode {
public:
    using MultiNode::MultiNode;
    float time = 0.0f;
    bool hasTime = true;
};

// The operands are the inherited children, and their order matters for '-'.
class OpNode : public MultiNode {
public:
    OpNode(uint32_t line, char op) : MultiNode(kZAMBindingOperator, line), op(op) {}
    char op; // '+' or '-'
};

} // namespace ZAnimation
