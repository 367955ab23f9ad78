#include "SceneScriptLoader.h"

#include "zreflection/ReflectionManager.h"
#include "zscene/Node.h"
#include "zscenerenderables/Layer.h"
#include "zscenerenderables/Skin.h"
#include "zscripting/Interpreter.h"
#include "zscripting/NativeModules.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

using ZScripting::Frame;
using ZScripting::Value;

// Records a script error on the thread running the frame.
void scriptError(Frame* frame, const ZUtils::String& text)
{
    ZUtils::Ptr<ZScripting::Thread> thread;
    if (ZUtils::succeeded(frame->thread(thread.put())) && thread)
        thread->setError(text.utf8());
}

const char* frameProgramName(Frame* frame)
{
    ZUtils::Ptr<ZScripting::Class> program;
    frame->program(program.put());
    return program ? program->getName() : "";
}

bool needsArgument(Frame* frame)
{
    if (frame->argumentCount() >= 1)
        return true;
    ZUtils::String text;
    text.printf("%s.%s() expects at least %d argument%s.", frameProgramName(frame), frame->name(), 1, "");
    scriptError(frame, text);
    return false;
}

void wrongType(Frame* frame, uint32_t index, const char* expected, Value* got)
{
    ZUtils::Ptr<ZScripting::Class> type;
    if (got)
        got->getClass(type.put());
    ZUtils::String text;
    text.printf("%s.%s, wrong type for argument %d: expected: %s, got: %s", frameProgramName(frame), frame->name(),
                static_cast<int>(index + 1), expected, type ? type->getName() : "nothing");
    scriptError(frame, text);
}

ZUtils::Ptr<Value> argument(Frame* frame, uint32_t index)
{
    ZUtils::Ptr<Value> value;
    frame->argument(index, value.put());
    return value;
}

ZUtils::Ptr<Value> resultOf(Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    return result;
}

// The engine interface `T` of the object a value holds; null for values that hold no
// engine object (numbers, texts, records).
template <class T>
ZUtils::Ptr<T> engineObject(Value* value)
{
    ZUtils::Ptr<T> object;
    ZUtils::Ptr<ZScripting::Class> type;
    if (!value || ZUtils::failed(value->getClass(type.put())) || !type)
        return object;
    const int32_t kind = type->typeChar();
    if ((kind == 'o' || kind == 'x') && value->getData())
        type->getInterface(value, T::kIID, object.putVoid());
    return object;
}

template <class T>
ZUtils::Ptr<T> self(Frame* frame)
{
    ZUtils::Ptr<Value> object;
    frame->objectContext(object.put());
    return engineObject<T>(object.get());
}

// Sets `result` to `object` as a value of `program` (or of the named type), or empty.
void answerObject(Frame* frame, ZUtils::Unknown* object, ZScripting::Class* program, const char* typeName)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    if (!result)
        return;
    ZUtils::Ptr<ZScripting::Binding> binding;
    if (!object || ZUtils::failed(frame->binding(binding.put())) || !binding) {
        result->setNull();
        return;
    }
    if (program)
        binding->wrapObjectAs(object, program, result.get());
    else
        binding->wrapObject(object, typeName, result.get());
}

// Binds input `attribute` (slot 0) of `target` to the world matrix of the node given as
// the first argument, answering the result code.
void followNodeArgument(Frame* frame, Node* target, uint32_t attribute)
{
    ZUtils::Ptr<Value> given = argument(frame, 0);
    ZUtils::Ptr<Node> parent = engineObject<Node>(given.get());
    if (!parent) {
        wrongType(frame, 0, "ZScene.Node", given.get());
        return;
    }
    if (ZUtils::Ptr<Value> result = resultOf(frame))
        result->setInt(target->setInput(attribute, 0, parent.get(), kAttrWorldMatrix, 0));
}

// Node "parent" (no argument): the node its world matrix follows; "setParent" (node):
// binds the world matrix to the parent's.
void nodeParent(Frame* frame)
{
    ZUtils::Ptr<Node> node = self<Node>(frame);
    if (!node)
        return;
    if (frame->argumentCount() == 0) {
        ZUtils::Ptr<Node> source;
        uint32_t sourceId = 0;
        uint32_t sourceSlot = 0;
        node->getInput(kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot);
        ZUtils::Ptr<ZScripting::Class> program;
        frame->program(program.put());
        answerObject(frame, source.get(), program.get(), nullptr);
        return;
    }
    followNodeArgument(frame, node.get(), kAttrWorldMatrix);
}

// Layer "setParent" (node): the layer's matrix follows the node's world matrix.
void layerParent(Frame* frame)
{
    ZUtils::Ptr<Layer> layer = self<Layer>(frame);
    if (layer && needsArgument(frame))
        followNodeArgument(frame, layer.get(), kAttrMatrix);
}

// Skin "joint" (index): the node joint `index` follows, or empty.
void skinJoint(Frame* frame)
{
    ZUtils::Ptr<Node> skin = self<Node>(frame);
    if (!skin || !needsArgument(frame))
        return;
    ZUtils::Ptr<Value> given = argument(frame, 0);
    ZUtils::Ptr<ZScripting::Class> type;
    if (!given || ZUtils::failed(given->getClass(type.put())) || !type || type->typeChar() != 'i') {
        wrongType(frame, 0, "int", given.get());
        return;
    }
    ZUtils::Ptr<Node> joint;
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    skin->getInput(kAttrJoint, static_cast<uint32_t>(given->toInt()), joint.put(), &sourceId, &sourceSlot);
    answerObject(frame, joint.get(), nullptr, "ZScene.Node");
}

// The members of "UpdateState": each reads its field without argument and writes it
// from its one argument, answering the field's value.
UpdateState* stateOf(Frame* frame)
{
    return reinterpret_cast<UpdateState*>(frame->objectData());
}

template <bool UpdateState::*Field>
void stateFlag(Frame* frame)
{
    UpdateState* state = stateOf(frame);
    if (!state)
        return;
    if (frame->argumentCount() > 0) {
        ZUtils::Ptr<Value> given = argument(frame, 0);
        ZUtils::Ptr<ZScripting::Class> type;
        if (!given || ZUtils::failed(given->getClass(type.put())) || !type || type->typeChar() != 'i') {
            wrongType(frame, 0, "int", given.get());
            return;
        }
        state->*Field = given->toInt() != 0;
    }
    if (ZUtils::Ptr<Value> result = resultOf(frame))
        result->setInt(state->*Field ? 1 : 0);
}

void stateWorldBox(Frame* frame)
{
    UpdateState* state = stateOf(frame);
    ZUtils::Ptr<ZScripting::Binding> binding;
    ZUtils::Ptr<ZScripting::Class> boxType;
    if (!state || ZUtils::failed(frame->binding(binding.put())) || !binding ||
        ZUtils::failed(binding->findProgram("ZMath.Box3f", boxType.put())) || !boxType)
        return;
    if (frame->argumentCount() > 0) {
        ZUtils::Ptr<Value> given = argument(frame, 0);
        ZUtils::Ptr<ZScripting::Class> type;
        if (!given || ZUtils::failed(given->getClass(type.put())) || type.get() != boxType.get() || !given->getData()) {
            wrongType(frame, 0, "ZMath.Box3f", given.get());
            return;
        }
        state->box = *reinterpret_cast<const ZMath::Box3f*>(given->getData());
    }
    if (ZUtils::Ptr<Value> result = resultOf(frame)) {
        // The type copies the record it is given.
        const ZMath::Box3f copy = state->box;
        result->set(boxType.get(), reinterpret_cast<ZScripting::DataWord>(&copy));
    }
}

const ZScripting::MemberDefinition kUpdateStateMembers[] = {
    {"worldBox", "the collected world box", "(:ZMath.Box3f;ZMath.Box3f:ZMath.Box3f)", stateWorldBox},
    {"boxValid", "whether the world box holds anything", "(:int;int:int)", stateFlag<&UpdateState::hasBox>},
    {"dynamic", "whether the node asks to be updated again", "(:int;int:int)", stateFlag<&UpdateState::wantsUpdate>},
    {},
};

const ZScripting::MemberDefinition kNodeMembers[] = {
    {"parent", "the node whose world matrix this node follows", "%t", nodeParent},
    {"setParent", "makes this node follow the world matrix of a parent", "(%t:int)", nodeParent},
    {},
};

const ZScripting::MemberDefinition kLayerMembers[] = {
    {"setParent", "makes the layer follow the world matrix of a node", "(ZScene.Node:int)", layerParent},
    {},
};

const ZScripting::MemberDefinition kSkinMembers[] = {
    {"joint", "the node a joint follows", "(int:ZScene.Node)", skinJoint},
    {},
};

ZUtils::Ptr<ZScripting::Class> newProgram(const ZScripting::ClassDefinition& definition)
{
    ZUtils::Ptr<ZScripting::Class> program;
    if (ZUtils::failed(program.create(ZScripting::kProgramClassId)) || !program)
        return nullptr;
    program->define(&definition);
    return program;
}

// The module program of the binding with the name, made and registered when missing.
ZUtils::Ptr<ZScripting::Class> module(ZScripting::Binding* binding, const char* name)
{
    ZUtils::Ptr<ZScripting::Class> found;
    if (ZUtils::succeeded(binding->getProgram(name, found.put())) && found)
        return found;
    ZScripting::ClassDefinition definition;
    definition.name = name;
    found = newProgram(definition);
    if (found)
        binding->registerProgram(found.get(), name);
    return found;
}

// Describes the scene interfaces that scripts name as parameter types ("ZScene.Node",
// "ZScene.Container", "ZScene.UpdateContext"), so that the binding makes a program for
// each: a script declaring them compiles, and the nodes the scene hands to scripts
// arrive as values of those programs.
ZUtils::Result describeSceneInterfaces(ZScripting::Binding* binding)
{
    ZReflection::CReflection reflection;
    ZUtils::Ptr<ZReflection::Namespace> root;
    ZUtils::Ptr<ZReflection::Namespace> scene;
    if (!reflection || ZUtils::failed(reflection->getRoot(root.put())) ||
        ZUtils::failed(reflection->createNamespace(root.get(), "ZScene", nullptr, scene.put())) || !scene)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZReflection::Interface> node;
    ZUtils::Ptr<ZReflection::Interface> container;
    ZUtils::Ptr<ZReflection::Interface> context;
    if (ZUtils::failed(reflection->createInterface(scene.get(), "Node", "A node of the scene graph", &Node::kIID, 0,
                                                   node.put())) ||
        ZUtils::failed(reflection->createInterface(scene.get(), "Container", "A node that holds other nodes",
                                                   &Container::kIID, 0, container.put())) ||
        ZUtils::failed(reflection->createInterface(scene.get(), "UpdateContext", "The context of a scene update",
                                                   &UpdateContext::kIID, 0, context.put())) ||
        !node || !container || !context)
        return ZUtils::kFailure;
    container->addParent(node.get());
    return binding->addReflection(reflection.get());
}

} // namespace

ZUtils::Result SceneScriptLoader::install(bool isDefault, ZScripting::Binding* binding)
{
    if (!binding)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScripting::Class> scene = module(binding, "ZScene");
    if (!scene)
        return ZUtils::kFailure;
    // The data word of an update state is the address of the caller's state.
    ZScripting::ClassDefinition definition;
    definition.name = "UpdateState";
    definition.description = "The state a node's update fills";
    definition.flags = ZScripting::kUncountedData;
    definition.module = scene.get();
    definition.members = kUpdateStateMembers;
    if (!newProgram(definition))
        return ZUtils::kFailure;
    // Scene objects run their scripts in the default binding; describing the interfaces
    // reaches it, so other bindings are left as they are.
    return isDefault ? describeSceneInterfaces(binding) : ZUtils::kSuccess;
}

ZUtils::Result SceneScriptLoader::extendInterface(ZScripting::Class* program, const ZUtils::UUID& iid)
{
    if (!program)
        return ZUtils::kSuccess;
    const ZScripting::MemberDefinition* members = iid == Node::kIID    ? kNodeMembers
                                                  : iid == Layer::kIID ? kLayerMembers
                                                  : iid == Skin::kIID  ? kSkinMembers
                                                                       : nullptr;
    if (!members)
        return ZUtils::kSuccess;
    ZScripting::ClassDefinition definition;
    definition.members = members;
    return program->define(&definition);
}

} // namespace ZScene
