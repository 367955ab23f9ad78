// The script container: its script's hooks around adding, activation, deactivation,
// updates and loading, the script class running on its instance, the root following the
// container, and the script's life (reload, failures, stored version).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SceneTestSupport.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Root.h"
#include "zscene/ScriptContainer.h"
#include "zscene/Transform.h"
#include "zscenehelp/UContext.h"
#include "zscripting/Interpreter.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::Leaf;

// The helpers go through scriptable, not through container: a test that queries scriptable from
// another container turns load(), member() and trace() to that one. GoogleTest builds a new
// fixture for each test, so no script, trace or file carries over.
struct ScriptContainerTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(container);
        ASSERT_EQ(scriptable.query(container.get()), ZUtils::kSuccess);
    }
    // The script thread keeps the last call's arguments in its variable stack: they are
    // let go here, while the libraries the objects use are still loaded.
    void TearDown() override
    {
        ZScripting::CInterpreter interpreter;
        if (interpreter)
            interpreter->shutdown();
    }

    // The source of a script file with the text.
    ZUtils::Ptr<ZIO::MediaObject> source(const std::string& text, const char* name = "hooks.zs")
    {
        // The same name gives the same path: a second call overwrites the first script's text, and
        // a media object resolved earlier then stands for a file with new contents. The reload
        // test depends on this.
        const std::string path = folder.file(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is resolved.
        std::ofstream(path, std::ios::trunc) << text;
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> media;
        uris->resolve(("file://" + path).c_str(), media.put());
        return media;
    }
    // The media object is a temporary that lives until loadScript returns. A test that has to load
    // the very same source again keeps its own pointer from source().
    ZUtils::Result load(const std::string& text) { return scriptable->loadScript(source(text).get()); }

    // A member of the running script's instance.
    ZUtils::Ptr<ZScripting::Value> member(const char* name)
    {
        ZUtils::Ptr<ZScripting::Value> instance;
        ZUtils::Ptr<ZScripting::Class> type;
        ZUtils::Ptr<ZScripting::Value> value;
        // The order matters: the instance is asked for its class only if the first call succeeded,
        // and the value is created last. Null therefore means no running script, no class or no
        // value object.
        if (ZUtils::failed(scriptable->getScriptInstance(instance.put())) ||
            ZUtils::failed(instance->getClass(type.put())) || ZUtils::failed(value.create(kValueClass)))
            return nullptr;
        // The result of this call is not passed on: a script without the named member does not
        // make member() return null.
        type->getMember(instance.get(), name, value.get());
        return value;
    }
    std::string trace()
    {
        ZUtils::Ptr<ZScripting::Value> value = member("trace");
        const char* text = value ? value->toString() : nullptr;
        return text ? text : "<none>";
    }

    static constexpr ZUtils::UUID kValueClass = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

    ZTest::TempFolder folder;
    ZScene::CScriptContainer container;
    ZUtils::Ptr<ZScripting::Scriptable> scriptable;
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    std::vector<std::string> log;
};

// Every hook appends to the trace; the update hooks tell whether the children's boxes
// had been collected when they ran.
constexpr const char* kTracingScript = R"(
string trace = "";
void onNodeAdded(mixed me, mixed node) { trace += "added;"; }
void onActivate(mixed me) { trace += "activate;"; }
void onDeactivate(mixed me) { trace += "deactivate;"; }
void preUpdate(mixed me, mixed context, ZScene.UpdateState state, int flags)
{
    trace += "pre " + state->boxValid() + " " + flags + ";";
}
void postUpdate(mixed me, mixed context, ZScene.UpdateState state)
{
    trace += "post " + state->boxValid() + ";";
}
void onLoaded(mixed me, mixed queue, mixed handle) { trace += "loaded;"; }
)";

TEST_F(ScriptContainerTest, HooksRunAroundTheContainersOperations)
{
    ASSERT_EQ(load(kTracingScript), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "");

    auto child = ZUtils::make<Leaf>("child", &log);
    // The child reports a box when updated, which is what turns boxValid from 0 in preUpdate to 1
    // in postUpdate.
    child->giveBox = true;
    child->box = ZMath::Box3f(0, 0, 0, 1, 1, 1);
    ASSERT_EQ(container->addNode(child.get()), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "added;");
    EXPECT_NE(container->addNode(child.get()), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "added;") << "a refused node runs no hook";
    auto passing = ZUtils::make<Leaf>("passing", &log);
    ASSERT_EQ(container->addTransientNode(passing.get()), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "added;") << "transient nodes run no hook";

    // The hook runs for both calls, while the child hears of the first one. Deactivation mirrors
    // this: of two calls the second takes the child from 1 back to 0, yet both are traced.
    container->activate();
    container->activate();
    EXPECT_EQ(trace(), "added;activate;activate;");
    EXPECT_EQ(child->activations, 1) << "nested activations reach the children once";

    ZScene::UpdateState state;
    // 7 is an arbitrary flags value that has to come back in the trace. "pre 0 7" reads as no box
    // yet and flags 7; "post 1" reads as a box collected, without flags, which this postUpdate
    // does not declare.
    container->update(context.get(), state, 7);
    EXPECT_EQ(trace(), "added;activate;activate;pre 0 7;post 1;")
        << "the children are updated between the hooks; the fourth value is the flags";
    // The child itself asks for nothing, as the test without update hooks shows, so the request
    // comes from the hooks.
    EXPECT_TRUE(state.wantsUpdate) << "update hooks ask for the next frame";
    EXPECT_TRUE(state.hasBox);

    container->deactivate();
    EXPECT_EQ(child->activations, 1) << "still active once";
    container->deactivate();
    EXPECT_EQ(child->activations, 0);
    EXPECT_EQ(trace(), "added;activate;activate;pre 0 7;post 1;deactivate;deactivate;");

    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(container.get()), ZUtils::kSuccess);
    persistent->onLoaded();
    EXPECT_EQ(trace(), "added;activate;activate;pre 0 7;post 1;deactivate;deactivate;loaded;");
}

// Called with an argument, boxValid writes; without one, as in the tracing script, it reads. The
// write has to reach the caller's UpdateState, not a copy made for the script: the child's box
// sets hasBox, and the hook clears it again after the children ran.
TEST_F(ScriptContainerTest, UpdateStateMembersWriteTheCallersState)
{
    ASSERT_EQ(load(R"(
void postUpdate(mixed me, mixed context, ZScene.UpdateState state)
{
    state->boxValid(0);
}
)"),
              ZUtils::kSuccess);
    auto child = ZUtils::make<Leaf>("child", &log);
    child->giveBox = true;
    container->addNode(child.get());
    ZScene::UpdateState state;
    container->update(context.get(), state, 0);
    EXPECT_FALSE(state.hasBox) << "the script cleared the collected box";
    EXPECT_TRUE(state.wantsUpdate);
}

TEST_F(ScriptContainerTest, WithoutUpdateHooksTheContainerOnlyAsksWhenItsChildrenDo)
{
    const char* cases[] = {
        nullptr,
        "string trace = \"\";\nint onActivate = 5;\nvoid onDeactivate(mixed me) { trace += \"deactivate;\"; }\n"};
    for (const char* script : cases) {
        ZScene::CScriptContainer plain;
        // The fixture's pointer is moved to the container of this round, because the loading and
        // trace() below work through it.
        scriptable = nullptr;
        scriptable.query(plain.get());
        if (script) {
            ASSERT_EQ(scriptable->loadScript(source(script).get()), ZUtils::kSuccess);
        }
        auto child = ZUtils::make<Leaf>("child", &log);
        plain->addNode(child.get());
        plain->activate();
        EXPECT_EQ(child->activations, 1) << "a member that is no function is no hook";
        ZScene::UpdateState state;
        plain->update(context.get(), state, 0);
        EXPECT_FALSE(state.wantsUpdate);
        EXPECT_EQ(child->updates, 1);
        plain->deactivate();
        EXPECT_EQ(child->activations, 0);
        if (script) {
            EXPECT_EQ(trace(), "deactivate;") << "the function hook ran, the int member did not";
        }
    }
}

TEST_F(ScriptContainerTest, MovingTheContainerMovesChildrenBoundToItsRoot)
{
    // The root stands for the container's placement among its children: a child that reads the
    // root's world matrix moves with the container, though its input is not bound to the container
    // itself.
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(container->getRoot(root.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> child = SceneTest::makePlaced(1);
    container->addNode(child.get());
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);

    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(container.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> position;
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrPosition, 0, position.put()), ZUtils::kSuccess);
    ASSERT_EQ(position->setVec3f(ZMath::Vec3<float>(2.0f, 3.0f, 4.0f)), ZUtils::kSuccess);
    // Row 3 of the matrix holds the translation, so [3][1] is y. The position is already set to 3,
    // but the root passes it on when the container is updated, hence still 0 here.
    EXPECT_EQ((*SceneTest::placedOf(child.get())->input().parentMatrix())[3][1], 0.0f) << "not before the update";

    ZScene::UpdateState state;
    container->update(context.get(), state, 0);
    const ZMath::Matrix4f& placed = *SceneTest::placedOf(child.get())->input().parentMatrix();
    EXPECT_EQ(placed[3][0], 2.0f);
    EXPECT_EQ(placed[3][1], 3.0f);
    EXPECT_EQ(placed[3][2], 4.0f);
}

TEST_F(ScriptContainerTest, TheScriptClassRunsOnTheContainersInstance)
{
    ZUtils::Ptr<ZScripting::Value> instance;
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kFailure);
    EXPECT_EQ(scriptable->callScript("x"), ZUtils::kFailure);
    EXPECT_EQ(scriptable->loadScript(nullptr), ZUtils::kFailure);

    // create() runs as part of the load and main() when callScript() is used, with the passed text
    // as argv[0]. Both append to one trace, which shows that they run on the same instance.
    ASSERT_EQ(load(R"(
string trace = "";
void create() { trace += "started;"; }
int main(int argc, array(string) argv) { trace += argv[0] + ";"; return 0; }
)"),
              ZUtils::kSuccess);
    EXPECT_EQ(trace(), "started;") << "the class is started on the instance";
    EXPECT_EQ(scriptable->callScript("called"), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "started;called;");
}

TEST_F(ScriptContainerTest, LoadingTheSameSourceAgainReloadsTheScriptOnItsInstance)
{
    ZUtils::Ptr<ZIO::MediaObject> media = source("string trace = \"first\";\n");
    ASSERT_EQ(scriptable->loadScript(media.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScripting::Value> first;
    scriptable->getScriptInstance(first.put());
    source("string trace = \"second\";\nvoid onActivate(mixed me) { trace += \";activated\"; }\n");
    ASSERT_EQ(scriptable->loadScript(media.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScripting::Value> second;
    scriptable->getScriptInstance(second.put());
    // first still holds a reference, so a new instance could not have taken the same address:
    // equal pointers do mean one instance.
    EXPECT_EQ(first.get(), second.get()) << "the same instance";
    container->activate();
    // The variable starts over with the new initial value, "second", and onActivate, which the
    // first text did not have, is found after the reload.
    EXPECT_EQ(trace(), "second;activated") << "the hooks follow the reloaded script";
}

TEST_F(ScriptContainerTest, AScriptThatDoesNotCompileLeavesNoInstance)
{
    EXPECT_TRUE(ZUtils::failed(load("void onActivate(mixed me) { undefined_name(); }\n")));
    ZUtils::Ptr<ZScripting::Value> instance;
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kFailure);
    auto child = ZUtils::make<Leaf>("child", &log);
    container->addNode(child.get());
    container->activate();
    EXPECT_EQ(child->activations, 1) << "without a script the container still activates its children";
    container->deactivate();
    EXPECT_EQ(child->activations, 0);
}

// Unloading takes the container back to having no script: no instance and no hooks; a
// script loaded afterwards starts afresh.
TEST_F(ScriptContainerTest, UnloadingLeavesTheContainerWithoutScript)
{
    ASSERT_EQ(load(kTracingScript), ZUtils::kSuccess);
    // This reference keeps the released instance alive: its trace can be read after the unload,
    // and its address cannot be reused by the instance compared with it at the end.
    ZUtils::Ptr<ZScripting::Value> before;
    ASSERT_EQ(scriptable->getScriptInstance(before.put()), ZUtils::kSuccess);
    ASSERT_EQ(scriptable->unloadScript(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScripting::Value> instance;
    EXPECT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kFailure);
    EXPECT_EQ(scriptable->callScript("x"), ZUtils::kFailure);
    auto child = ZUtils::make<Leaf>("child", &log);
    ASSERT_EQ(container->addNode(child.get()), ZUtils::kSuccess);
    container->activate();
    EXPECT_EQ(child->activations, 1);
    ZScene::UpdateState state;
    container->update(context.get(), state, 0);
    EXPECT_FALSE(state.wantsUpdate) << "no update hook asks for the next frame";
    container->deactivate();
    // The released instance keeps its trace: no hook ran on it.
    ZUtils::Ptr<ZScripting::Class> type;
    // member() cannot be used here: it asks the container for the running instance, and there is
    // none. The value is read from the held instance through its own class instead.
    ZUtils::Ptr<ZScripting::Value> traced;
    ASSERT_EQ(before->getClass(type.put()), ZUtils::kSuccess);
    ASSERT_EQ(traced.create(kValueClass), ZUtils::kSuccess);
    type->getMember(before.get(), "trace", traced.get());
    // Adding, activating, updating and deactivating would have appended to the trace, so an empty
    // text means the old hooks stayed out of all four.
    EXPECT_STREQ(traced->toString(), "");

    ASSERT_EQ(load("string trace = \"again\";\n"), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "again");
    ASSERT_EQ(scriptable->getScriptInstance(instance.put()), ZUtils::kSuccess);
    EXPECT_NE(instance.get(), before.get()) << "a new instance";
}

TEST_F(ScriptContainerTest, AStoredContainerStartsItsScriptWhenRead)
{
    ASSERT_EQ(load(kTracingScript), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(container.get()), ZUtils::kSuccess);
    auto read = SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    // The object store finishes every object it read.
    ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
    scriptable = nullptr;
    ASSERT_EQ(scriptable.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(trace(), "loaded;") << "the copy runs the script of the stored source";
}

// A stored container whose count claims a million nodes with none behind it ends its
// entries at the first node that fails to read, with one failure, not a million.
TEST_F(ScriptContainerTest, ADamagedCountEndsTheEntriesAtTheFirstFailure)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(container.get()), ZUtils::kSuccess);
    std::string written;
    ASSERT_TRUE(ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    // The container is empty, so the count written is 0. The pattern takes in both sides of the
    // value, so the 0 is matched as the entire count.
    const std::string none = "<size_t name=\"size\">0<";
    const size_t at = written.find(none);
    ASSERT_NE(at, std::string::npos) << written;
    written.replace(at, none.size(), "<size_t name=\"size\">1000000<");
    ZTest::LogRecorder log;
    ZIOTest::readBack(written, ZIO::CXMLCodec::kCLSID);
    // The bound is two and not an exact number: what matters is that the messages do not grow with
    // the claimed count.
    EXPECT_LE(log.count("Format error"), 2u);
}

TEST_F(ScriptContainerTest, OnlyVersionTwoIsStored)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(container.get()), ZUtils::kSuccess);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(persistent->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZScene::CScriptContainer::kCLSID);
    EXPECT_EQ(info.version, 2u);
    // The refusal of version 1 must not need a codec, which is null here.
    EXPECT_EQ(persistent->persist(nullptr, 1), ZUtils::kFailure);
}

TEST_F(ScriptContainerTest, TheDefaultScriptDeclaresEveryHookInOrder)
{
    const std::string text = scriptable->defaultScript();
    const char* expected[] = {
        "Called when a node is added to the container.",
        "void onNodeAdded(ZScene.Container me,\n\t",
        "Called when the container is activated.",
        "void onActivate(ZScene.Container me)",
        "Called when the container is deactivated.",
        "void onDeactivate(ZScene.Container me)",
        "Called at the start of an update.",
        "void preUpdate(ZScene.Container me,",
        "Called at the end of an update.",
        "void postUpdate(ZScene.Container me,",
        "Called when the container has loaded.",
        "void onLoaded(ZScene.Container me,",
    };
    // Each search starts where the last part was found, so a part that stands earlier in the text
    // is not found and the order is checked along with the presence. The pairs put each
    // description ahead of its declaration.
    size_t at = 0;
    for (const char* part : expected) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// The container's own stub compiles as its script, and hooks that declare the scene's
// types take the values the container hands them.
TEST_F(ScriptContainerTest, TheDefaultScriptAndTypedHooksCompileAndRun)
{
    // Made before the first load, so that a failed compile shows the logged messages with the
    // assertion.
    ZTest::LogRecorder errors;
    ASSERT_EQ(load(scriptable->defaultScript()), ZUtils::kSuccess) << errors.matching("");
    auto child = ZUtils::make<Leaf>("child", &log);
    ASSERT_EQ(container->addNode(child.get()), ZUtils::kSuccess);
    container->activate();
    ZScene::UpdateState state;
    container->update(context.get(), state, 0);
    container->deactivate();

    // This load replaces the default script, and its trace starts empty: the first child, added
    // before, does not appear. preUpdate leaves out the flags that the container passes as a
    // fourth value, which shows that a hook may declare fewer parameters.
    ASSERT_EQ(load(R"(string trace = "";
void onNodeAdded(ZScene.Container me, ZScene.Node node) { trace += (me ? "added;" : "none;"); }
void onActivate(ZScene.Container me) { trace += "activate;"; }
void preUpdate(ZScene.Container me, ZScene.UpdateContext context, ZScene.UpdateState state) { trace += "pre;"; }
void onLoaded(ZScene.Container me, ZUtils.WorkQueue q, ZUtils.WorkHandle h) { trace += "loaded;"; }
)"),
              ZUtils::kSuccess)
        << errors.matching("");
    auto second = ZUtils::make<Leaf>("second", &log);
    ASSERT_EQ(container->addNode(second.get()), ZUtils::kSuccess);
    container->activate();
    container->update(context.get(), state, 0);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(container.get()), ZUtils::kSuccess);
    persistent->onLoaded();
    EXPECT_EQ(trace(), "added;activate;pre;loaded;");
}

} // namespace
