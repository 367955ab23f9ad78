// The print codec's lines, and the commands "display" and "dumpobject".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DumpCommands.h"
#include "FakeEditContext.h"
#include "PrintCodec.h"
#include "zeditcommand/StringLogger.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Text.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Ptr.h"

namespace {

using ZStoreToolsTest::FakeEditContext;
using ZStoreToolsTest::execute;

// Codes one value after another into a single logger and compares the whole text at the end, so
// the order of the calls below must match the order of the golden lines.
TEST(PrintCodec, OneLinePerFieldIndentedByGroup)
{
    auto logger = ZUtils::make<ZStore::StringLogger>();
    auto codec = ZUtils::make<ZStore::PrintCodec>(logger.get());
    // The codec only writes, and it refuses both beginRead and beginWrite. The code calls below
    // work without either.
    EXPECT_FALSE(codec->isReading());
    EXPECT_EQ(codec->beginRead(nullptr), ZUtils::kFailure);
    EXPECT_EQ(codec->beginWrite(nullptr), ZUtils::kFailure);

    // An 8-bit value must print as the number -5, not as a character. The unsigned values after it
    // are the largest of their types and would show as -1 if they were printed as signed.
    int8_t i8 = -5;
    uint16_t u16 = 65535;
    int64_t i64 = -1234567890123LL;
    uint64_t u64 = 18446744073709551615ULL;
    size_t size = 7;
    float f = 0.5f;
    ZMath::Vec2<float> v2(1, 2);
    ZMath::Vec3<float> v3(1, 2, 3);
    ZMath::Quat4f quat(0, 0, 0, 1);
    // Prints as (1, 0, 0, 1): the two top bytes hold alpha and red, and each byte is scaled from
    // 0..255 to 0..1.
    ZMath::Color4b red(0xFFFF0000u);
    // Three numbers for the lower corner, then three for the upper one, printed as (0, 1, 2)-(3,
    // 4, 5).
    ZMath::Box3f box(0, 1, 2, 3, 4, 5);
    ZUtils::UUID id = ZUtils::UUID::literal("{1C8CBD0E-D78E-4306-B83E-7353313FE261}");
    uint32_t oid = 42;
    char text[] = "hello";
    uint8_t bytes[2] = {};
    uint32_t weakOid = 5;
    ZUtils::UUID unopened = ZUtils::UUID::literal("{00000000-1111-2222-3333-444444444444}");
    ZUtils::UUID none{};
    ZUtils::Unknown* nothing = nullptr;

    codec->beginGroup("Outer");
    codec->codeInt8("i8", &i8);
    codec->codeUInt16("u16", &u16);
    codec->beginGroup("Inner");
    codec->codeInt64("i64", &i64);
    codec->codeUInt64("u64", &u64);
    codec->endGroup("Inner");
    // Back in "Outer" after the inner group has ended, so this line has one tab again. endGroup
    // prints nothing itself.
    codec->codeSizeT("size", &size);
    codec->endGroup("Outer");
    codec->codeFloat("f", &f);
    codec->codeVec2f("v2", &v2);
    codec->codeVec3f("v3", &v3);
    codec->codeQuat4f("q", &quat);
    codec->codeColor4b("red", &red);
    codec->codeBox3f("box", &box);
    codec->codeUUID("id", &id);
    // The last argument selects the word in brackets: 1 prints "(Child)", and further down 2 gives
    // "(Parent)", 4 "(Asset)" and 8 "(Indirect)". The 3 of the next call matches none of them, so
    // its line ends in the blank after the number.
    codec->codeOid("child", &oid, 1);
    codec->codeOid("both", &oid, 3);
    // The size 6 counts the terminating zero of "hello", which does not show in the output.
    codec->codeString("text", 6, text);
    codec->codeData("data", 2, bytes);
    // Arrays and raw data print only a placeholder with their element type, never their contents,
    // so a count of 0 with a null pointer is fine here.
    codec->codeFloatArray("floats", 0, nullptr);
    codec->codeObject("none", nullptr, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&nothing), 4);
    // A weak reference prints the database's id and the object's id without opening anything. The
    // all-zero id on the next line prints as <null>.
    codec->codeWeakReference("away", &weakOid, &unopened, 8);
    codec->codeWeakReference("nowhere", &weakOid, &none, 2);

    // Compared as a whole, so blanks at line ends count, such as the one after "both: 42".
    std::string golden = "Outer ---\n"
                         "\ti8: -5\n"
                         "\tu16: 65535\n"
                         "\tInner ---\n"
                         "\t\ti64: -1234567890123\n"
                         "\t\tu64: 18446744073709551615\n"
                         "\tsize: 7\n"
                         "f: 0.500000\n"
                         "v2: (1.000000, 2.000000)\n"
                         "v3: (1.000000, 2.000000, 3.000000)\n"
                         "q: (0.000000, 0.000000, 0.000000, 1.000000)\n"
                         "red: (1.000000, 0.000000, 0.000000, 1.000000)\n"
                         "box: (0.000000, 1.000000, 2.000000)-(3.000000, 4.000000, 5.000000)\n"
                         "id: " +
                         std::string(id.toString().utf8()) +
                         "\n"
                         "child: 42 (Child)\n"
                         "both: 42 \n"
                         "text: hello\n"
                         "data: uint8_t[...]\n"
                         "floats: float[...]\n"
                         "none: object <null> (Asset)\n"
                         "away: object ref <" +
                         std::string(unopened.toString().utf8()) +
                         ":ID: 5> (Indirect)\n"
                         "nowhere: object ref <<null>:ID: 5> (Parent)\n";
    EXPECT_EQ(std::string(logger->text().utf8()), golden);
}

TEST(PrintCodec, IndentationIsBounded)
{
    auto logger = ZUtils::make<ZStore::StringLogger>();
    auto codec = ZUtils::make<ZStore::PrintCodec>(logger.get());
    // The groups are never closed, so the depth of 1100 goes past the limit of 1023 tabs.
    for (int i = 0; i < 1100; ++i)
        codec->beginGroup("g");
    int32_t value = 1;
    codec->codeInt32("deep", &value);
    std::string text = logger->text().utf8();
    size_t last = text.rfind("deep: 1\n");
    ASSERT_NE(last, std::string::npos);
    // The 1023 characters before the field are all tabs and the one before them is not, so the
    // indentation stops at exactly 1023.
    EXPECT_EQ(text.substr(last - 1023, 1023), std::string(1023, '\t'));
    EXPECT_NE(text[last - 1024], '\t');
}

TEST(DumpCommands, DisplayAndDumpObject)
{
    // No context below is given this database; the commands find "greeting" in it all the same, so
    // it has to stay open for the whole test.
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Text> text;
    ASSERT_EQ(database->createObject(0, "greeting", ZStore::CText::kCLSID, ZStore::Text::kIID, text.putVoid()),
              ZUtils::kSuccess);
    text->setText("Hello, world");

    auto display = ZUtils::make<ZStore::ShowObjectCommand>();
    auto shown = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(display.get(), shown.get(), {"show", "greeting"}), ZUtils::kSuccess);
    // The size is the length of the text without a terminator: "Hello, world" has 12 characters.
    std::string golden = "\n: Name: \"greeting\", Type: ZStore::CText\n"
                         "size: 12\n"
                         "value: Hello, world\n";
    EXPECT_EQ(shown->output(), golden);

    auto missing = ZUtils::make<FakeEditContext>();
    // An unknown name gives a result code of its own here, while dumpobj below answers
    // kInvalidData with a different message.
    EXPECT_EQ(execute(display.get(), missing.get(), {"display", "nothing"}), ZUtils::resultCode(0x80040f02));
    EXPECT_EQ(missing->error(), "Object not found: nothing\n");

    ZTest::TempFolder folder;
    std::string dump = folder / "greeting.zbod";
    auto dumpObject = ZUtils::make<ZStore::DumpObjectCommand>();
    auto dumping = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(dumpObject.get(), dumping.get(), {"dumpobj", "greeting", dump.c_str()}), ZUtils::kSuccess)
        << dumping->error();
    // Uses the context of the dump before it. The exact comparison of the error text therefore
    // also shows that the successful dump reported no error.
    EXPECT_EQ(execute(dumpObject.get(), dumping.get(), {"dumpobj", "nothing", dump.c_str()}), ZUtils::kInvalidData);
    EXPECT_EQ(dumping->error(), "Could not find an object called 'nothing'.\n");

    auto reread = ZUtils::make<FakeEditContext>();
    // The argument may be a dump file as well as an object's name. The heading then gives the path
    // and the type, but no object name; the fields are the same as before.
    ASSERT_EQ(execute(display.get(), reread.get(), {"show", dump.c_str()}), ZUtils::kSuccess);
    EXPECT_EQ(reread->output(),
              "\nObject dumped in '" + dump + "': Type: ZStore::CText\nsize: 12\nvalue: Hello, world\n");
}

} // namespace
