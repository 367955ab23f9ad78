// The scene's script loader: the "ZScene" module with its update state type, and the
// parent and joint members it gives the node, layer and skin programs.
#include <gtest/gtest.h>

#include "zscene/ScriptContainer.h"
#include "zscene/Transform.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenerenderables/Layer.h"
#include "zscenerenderables/Skin.h"
#include "zscripting/Interpreter.h"
#include "zscripting/NativeModules.h"

namespace {

// Class id that newValue() passes to create() to make an empty script value.
constexpr ZUtils::UUID kValueClass = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

ZUtils::Ptr<ZScripting::Value> newValue()
{
    ZUtils::Ptr<ZScripting::Value> value;
    value.create(kValueClass);
    return value;
}

// The tests run the loader's members as a script would. described() makes a program and lets the
// loader extend it, holding() wraps a native object in a value of that program, and call() or
// read() then reaches a member through the value's own class. Refused calls are judged by the text
// that lastError() returns.
struct SceneScriptLoaderTest : ::testing::Test {
    void SetUp() override
    {
        // Asserted rather than expected, because the helpers and tests use both objects without
        // checking them again.
        ASSERT_TRUE(loader);
        ASSERT_TRUE(interpreter);
        ASSERT_EQ(interpreter->getDefaultBinding(binding.put()), ZUtils::kSuccess);
    }

    // A program extended by the loader as the description of `iid`.
    ZUtils::Ptr<ZScripting::Class> described(const char* name, const ZUtils::UUID& iid)
    {
        ZUtils::Ptr<ZScripting::Class> program;
        if (ZUtils::failed(program.create(ZScripting::kProgramClassId)))
            return nullptr;
        ZScripting::ClassDefinition definition;
        // This name can turn up in member types: the program named SceneTestNode lists its
        // setParent as "(SceneTestNode:int)".
        definition.name = name;
        program->define(&definition);
        EXPECT_EQ(loader->extendInterface(program.get(), iid), ZUtils::kSuccess);
        return program;
    }
    static ZUtils::Ptr<ZScripting::Value> holding(ZScripting::Class* program, ZUtils::Unknown* object)
    {
        ZUtils::Ptr<ZScripting::Value> value = newValue();
        // A value is a class plus one data word, here the object's address, so the program passed
        // in decides which members the object appears to have.
        value->set(program, reinterpret_cast<ZScripting::DataWord>(object));
        return value;
    }
    static ZUtils::Ptr<ZScripting::Value> integer(int32_t number)
    {
        ZUtils::Ptr<ZScripting::Value> value = newValue();
        value->setInt(number);
        return value;
    }
    // The node a result value holds, or null.
    static ZUtils::Ptr<ZScene::Node> nodeIn(ZScripting::Value* value)
    {
        ZUtils::Ptr<ZScene::Node> node;
        ZUtils::Ptr<ZScripting::Class> type;
        // A zero data word means the value holds no object. The class is then not asked and the
        // node stays null.
        if (value->getData() && ZUtils::succeeded(value->getClass(type.put())))
            type->getInterface(value, ZScene::Node::kIID, node.putVoid());
        return node;
    }
    ZUtils::Ptr<ZScripting::Value> call(ZScripting::Value* object, const char* member,
                                        std::initializer_list<ZScripting::Value*> arguments = {})
    {
        // The class comes from the value, not from the caller, so a value made by holding(program,
        // ...) is dispatched to that program's members.
        ZUtils::Ptr<ZScripting::Class> type;
        object->getClass(type.put());
        // Room for two arguments. The copy loop does not check the count, and the tests pass one
        // at most, so a call with more than two needs a larger array first.
        ZScripting::Value* argv[2] = {};
        uint32_t argc = 0;
        for (ZScripting::Value* argument : arguments)
            argv[argc++] = argument;
        ZUtils::Ptr<ZScripting::Value> result = newValue();
        lastCall = type->invoke(object, member, 0, argc, argv, result.get());
        return result;
    }
    // A variable member, read as a script reads it.
    static ZUtils::Ptr<ZScripting::Value> read(ZScripting::Value* object, const char* member)
    {
        ZUtils::Ptr<ZScripting::Class> type;
        object->getClass(type.put());
        // Uses getMember() where call() uses invoke(), because a variable such as "parent" is read
        // without a call.
        ZUtils::Ptr<ZScripting::Value> result = newValue();
        type->getMember(object, member, result.get());
        return result;
    }
    std::string lastError()
    {
        ZUtils::Ptr<ZScripting::Thread> thread;
        interpreter->currentThread(thread.put());
        // Either the thread or its text may be null. Both cases become an empty string, since a
        // std::string must not be built from a null pointer.
        const char* text = thread ? thread->lastError() : nullptr;
        return text ? text : "";
    }
    std::string typeText(ZScripting::Class* program, const char* member)
    {
        const char* text = nullptr;
        if (ZUtils::failed(program->getMemberInfo(nullptr, member, nullptr, &text, nullptr, nullptr, nullptr)))
            return "<none>";
        return text ? text : "";
    }

    ZScene::CSceneLoader loader;
    ZScripting::CInterpreter interpreter;
    // Declared after the interpreter, so it is released before it: members are destroyed in
    // reverse order.
    ZUtils::Ptr<ZScripting::Binding> binding;
    ZUtils::Result lastCall = ZUtils::kSuccess;
};

TEST_F(SceneScriptLoaderTest, TheSceneModuleOffersTheUpdateState)
{
    ZUtils::Ptr<ZScripting::Class> state;
    // The test registers nothing itself; the program has to be reachable by its dotted name from
    // the default binding.
    ASSERT_EQ(binding->findProgram("ZScene.UpdateState", state.put()), ZUtils::kSuccess);
    // The text lists two forms, parted by a semicolon, with arguments before the colon and the
    // result after it. "(:int;int:int)" is a getter without arguments and a setter that takes an
    // int, both returning an int.
    EXPECT_EQ(typeText(state.get(), "boxValid"), "(:int;int:int)");
    EXPECT_EQ(typeText(state.get(), "dynamic"), "(:int;int:int)");
    EXPECT_NE(typeText(state.get(), "worldBox"), "<none>");

    ZScene::UpdateState native;
    native.box = ZMath::Box3f(1, 2, 3, 4, 5, 6);
    // holding() takes a ZUtils::Unknown pointer, so the value starts out empty and the plain
    // struct's address is set in the next step.
    auto value = holding(state.get(), nullptr);
    value->set(state.get(), reinterpret_cast<ZScripting::DataWord>(&native));
    // The temporary argument lives until the end of the whole expression, so passing its raw
    // pointer is enough for the call.
    EXPECT_EQ(call(value.get(), "dynamic", {integer(1).get()})->toInt(), 1);
    EXPECT_TRUE(native.wantsUpdate) << "the value refers to the caller's state";
    // Filling in the box does not mark it valid: boxValid still answers 0 here, while worldBox
    // hands out the box anyway. Its max.z is 6, the last of the six numbers given above.
    EXPECT_EQ(call(value.get(), "boxValid")->toInt(), 0);
    auto box = call(value.get(), "worldBox");
    ASSERT_NE(box->getData(), 0u);
    EXPECT_EQ(reinterpret_cast<const ZMath::Box3f*>(box->getData())->max.z, 6.0f);

    auto text = newValue();
    // A string is not converted to an int. The setter leaves hasBox false and reports the argument
    // by its position, counted from 1.
    text->setString("yes");
    call(value.get(), "boxValid", {text.get()});
    EXPECT_FALSE(native.hasBox);
    EXPECT_NE(lastError().find("wrong type for argument 1: expected: int"), std::string::npos) << lastError();
}

TEST_F(SceneScriptLoaderTest, OnlyNodesLayersAndSkinsGainMembers)
{
    // A null program is accepted and reported as success, not as an error.
    EXPECT_EQ(loader->extendInterface(nullptr, ZScene::Node::kIID), ZUtils::kSuccess);
    // described() also expects success here, so an interface the loader has nothing for is left
    // without these members and is not refused.
    auto other = described("SceneTestContainer", ZScene::Container::kIID);
    EXPECT_EQ(typeText(other.get(), "setParent"), "<none>");
    EXPECT_EQ(typeText(other.get(), "joint"), "<none>");

    auto node = described("SceneTestNode", ZScene::Node::kIID);
    // A node's setParent takes the extended program itself, whatever its name, while the layer and
    // skin members below name ZScene.Node.
    EXPECT_EQ(typeText(node.get(), "setParent"), "(SceneTestNode:int)");
    auto layer = described("SceneTestLayer", ZScene::Layer::kIID);
    EXPECT_EQ(typeText(layer.get(), "setParent"), "(ZScene.Node:int)");
    auto skin = described("SceneTestSkin", ZScene::Skin::kIID);
    EXPECT_EQ(typeText(skin.get(), "joint"), "(int:ZScene.Node)");
}

TEST_F(SceneScriptLoaderTest, NodesFollowTheParentTheyAreGiven)
{
    auto program = described("SceneTestPlaced", ZScene::Node::kIID);
    ZScene::CTransform child;
    ZScene::CTransform parent;
    ASSERT_TRUE(child && parent);
    auto childValue = holding(program.get(), child.get());
    EXPECT_FALSE(nodeIn(read(childValue.get(), "parent").get())) << "nothing followed yet";

    auto parentValue = holding(program.get(), parent.get());
    EXPECT_EQ(call(childValue.get(), "setParent", {parentValue.get()})->toInt(), 0);
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t id = 0;
    uint32_t slot = 0;
    // Following a parent is an ordinary attribute connection: the child's world matrix input 0 now
    // comes from the parent's world matrix. The "parent" variable reads back the same node.
    ASSERT_EQ(child->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(parent.get()));
    EXPECT_EQ(id, ZScene::kAttrWorldMatrix);
    EXPECT_EQ(nodeIn(read(childValue.get(), "parent").get()).get(), static_cast<ZScene::Node*>(parent.get()));

    call(childValue.get(), "setParent", {integer(3).get()});
    EXPECT_NE(lastError().find("wrong type for argument 1"), std::string::npos) << lastError();
}

TEST_F(SceneScriptLoaderTest, LayersFollowANodesWorldMatrix)
{
    auto program = described("SceneTestFlat", ZScene::Layer::kIID);
    // The argument's class is SceneTestHolder, not the ZScene.Node named in the layer's type text,
    // and setParent accepts it all the same.
    auto nodes = described("SceneTestHolder", ZScene::Node::kIID);
    ZUtils::Ptr<ZScene::Layer> layer;
    ASSERT_EQ(layer.create(ZScene::CImageLayer::kCLSID), ZUtils::kSuccess);
    ZScene::CTransform node;
    auto layerValue = holding(program.get(), layer.get());

    call(layerValue.get(), "setParent");
    EXPECT_NE(lastError().find("setParent() expects at least 1 argument."), std::string::npos) << lastError();

    EXPECT_EQ(call(layerValue.get(), "setParent", {holding(nodes.get(), node.get()).get()})->toInt(), 0);
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t id = 0;
    uint32_t slot = 0;
    // Unlike a node, a layer is fed through its kAttrMatrix input, though the source is still the
    // node's world matrix.
    ASSERT_EQ(layer->getInput(ZScene::kAttrMatrix, 0, source.put(), &id, &slot), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(node.get()));
    EXPECT_EQ(id, ZScene::kAttrWorldMatrix);
}

TEST_F(SceneScriptLoaderTest, SkinsAnswerTheNodesTheirJointsFollow)
{
    auto program = described("SceneTestSkinned", ZScene::Skin::kIID);
    ZUtils::Ptr<ZScene::Skin> skin;
    ASSERT_EQ(skin.create(ZScene::CSkin::kCLSID), ZUtils::kSuccess);
    ZScene::CTransform elbow;
    // The joint is connected natively at index 2, so the script's joint(2) has to find a
    // connection that it did not make itself.
    ASSERT_EQ(skin->setInput(ZScene::kAttrJoint, 2, elbow.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    auto skinValue = holding(program.get(), skin.get());

    EXPECT_EQ(nodeIn(call(skinValue.get(), "joint", {integer(2).get()}).get()).get(),
              static_cast<ZScene::Node*>(elbow.get()));
    // Index 5 was never connected. The answer is a value without a node, which nodeIn() turns into
    // null.
    EXPECT_FALSE(nodeIn(call(skinValue.get(), "joint", {integer(5).get()}).get()));
    call(skinValue.get(), "joint");
    EXPECT_NE(lastError().find("joint() expects at least 1 argument."), std::string::npos) << lastError();
}

} // namespace
