// The stored forms of compiled scripts and programs written through the XML codec:
// what is written, what round-trips, and what is refused.
#include <gtest/gtest.h>

#include <functional>

#include "GeneratorTestSupport.h"
#include "class/ClassImpl.h"
#include "script/CompiledCode.h"
#include "zio/XMLCodec.h"
#include "ziotest/MemoryPipe.h"

using ZUtils::Ptr;

namespace {

// Runs body between the opening and closing of a "stored" group and returns the text that reached
// the pipe. The group is closed and syncLevel called before the text is read.
std::string write(const std::function<void(ZIO::Codec*)>& body)
{
    ZIOTest::MemoryPipe pipe;
    ZIO::CXMLCodec codec;
    EXPECT_EQ(codec->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    codec->beginGroup("stored");
    body(codec.get());
    codec->endGroup("stored");
    codec->syncLevel();
    return pipe.written();
}

// Returns a codec already inside the "stored" group, so the caller can go straight to persist. The
// checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
Ptr<ZIO::Codec> reader(const std::string& text)
{
    ZIOTest::MemoryPipe pipe;
    pipe.fill(text);
    ZIO::CXMLCodec codec;
    EXPECT_EQ(codec->beginRead(pipe.in.get()), ZUtils::kSuccess);
    EXPECT_EQ(codec->beginGroup("stored"), ZUtils::kSuccess);
    return codec;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(ScriptStorage, NamesAndCodeRoundTripInOrder)
{
    // The names are deliberately out of alphabetical order, so a store that sorted them would fail
    // the comparison below.
    auto script = ZUtils::make<ZScripting::CompiledCode>(std::vector<uint8_t>{25, 0x40, 0x41, 23},
                                                         std::vector<std::string>{"zeta", "alpha"});
    script->setFlags(0x12);
    ZIO::Persistent* object = script.get();
    // The same persist call serves both directions: here the codec was opened for writing, and
    // below the copy gets one opened for reading.
    const std::string document =
        write([&](ZIO::Codec* codec) { EXPECT_EQ(object->persist(codec, 1), ZUtils::kSuccess); });
    auto copy = ZUtils::make<ZScripting::CompiledCode>();
    ASSERT_EQ(copy->persist(reader(document).get(), 1), ZUtils::kSuccess) << document;
    EXPECT_EQ(copy->names(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(copy->flags(), 0x12u);
    ASSERT_EQ(copy->size(), 4u);
    EXPECT_EQ(copy->verify(), ZUtils::kSuccess);

    auto empty = ZUtils::make<ZScripting::CompiledCode>();
    const std::string nothing =
        write([&](ZIO::Codec* codec) { EXPECT_EQ(empty->persist(codec, 1), ZUtils::kSuccess); });
    // Empty code is stored as a size of 0 with no "code" element at all, rather than an empty one.
    EXPECT_TRUE(contains(nothing, "<size_t name=\"size\">0</size_t>")) << nothing;
    EXPECT_FALSE(contains(nothing, "name=\"code\"")) << nothing;
}

TEST(ScriptStorage, OtherVersionsAreRefusedBeforeAnythingIsCoded)
{
    auto script = ZUtils::make<ZScripting::CompiledCode>();
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    // Lives until the end of the test, so both refused persist calls fall within its scope.
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    const std::string document = write([&](ZIO::Codec* codec) {
        EXPECT_EQ(script->persist(codec, 2), ZUtils::kFailure);
        EXPECT_EQ(program->persist(codec, 2), ZUtils::kFailure);
    });
    // Stored values carry a name attribute, as in the size element checked above, so a single
    // field written before the refusal would show up here.
    EXPECT_FALSE(contains(document, "name=")) << document;
}

TEST(ScriptStorage, ProgramsKeepOnlyTheirScriptMembersAndFindNativeParentsByName)
{
    GeneratorTest::ScriptBinding script;
    // The table ends with an empty entry. Its one member, greet, gives back 7, a number the final
    // check relies on.
    static const ZScripting::MemberDefinition natives[] = {{"greet", nullptr, "(:int)",
                                                            [](ZScripting::Frame* frame) {
                                                                Ptr<ZScripting::Value> result;
                                                                frame->result(result.put());
                                                                result->setInt(7);
                                                            }},
                                                           {}};
    ZScripting::ModuleBuilder base(script.binding.get(), "Base", nullptr, 0, nullptr, nullptr, natives, nullptr);
    // The callback below captures nothing, so it reaches the program through this static, which
    // must be set before the callback runs.
    static ZScripting::Class* sBase = nullptr;
    sBase = base.program();
    // Makes "Base" a name in the predef module whose result is the native program. This comes
    // before the compile because the source inherits from that name.
    ZScripting::defineMember(script.predef->program(), "Base", nullptr, "program(Base)", [](ZScripting::Frame* frame) {
        Ptr<ZScripting::Value> result;
        frame->result(result.put());
        ZScripting::Value::setTyped(result.get(), 'p', reinterpret_cast<ZScripting::DataWord>(sBase));
    });
    auto program = script.compile("inherit Base; int count = 1; int f() { return greet() * 10 + count; }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    auto* compiled = dynamic_cast<ZScripting::ClassImpl*>(program.get());
    // Two native members join the compiled program after the compile, so it holds both kinds when
    // it is written. Had they been stored, the member size below would be 5 instead of 3.
    ZScripting::defineMember(program.get(), "native1", nullptr, "(:int)", natives[0].function);
    ZScripting::defineMember(program.get(), "native2", nullptr, "(:int)", natives[0].function);
    ZIO::Persistent* object = compiled;
    const std::string document =
        write([&](ZIO::Codec* codec) { EXPECT_EQ(object->persist(codec, 1), ZUtils::kSuccess); });
    EXPECT_TRUE(contains(document, "<members><size_t name=\"size\">3</size_t>")) << "f, count and __INIT: " << document;
    EXPECT_FALSE(contains(document, "native1")) << document;
    // The parent is stored as its name alone: one element, whose text "Base" has size 4.
    EXPECT_TRUE(contains(document,
                         "<parents><size_t name=\"size\">1</size_t><element><name><size_t name=\"size\">4</size_t>"
                         "<string name=\"value\">Base</string>"))
        << document;
    EXPECT_TRUE(contains(document, "<description><size_t name=\"size\">0</size_t></description>")) << document;

    // The copy starts as an empty program and gets its members and parent only from the document.
    auto copy = ZUtils::make<ZScripting::ClassImpl>();
    ASSERT_EQ(copy->persist(reader(document).get(), 1), ZUtils::kSuccess);
    // greet gives 7 and count starts at 1, so f returns 7 * 10 + 1 = 71. The result depends on the
    // parent's native function, the stored code of f and the initial value of count together.
    EXPECT_EQ(script.call(copy.get(), "f")->toInt(), 71) << "the native parent was found again by name";
}

} // namespace
