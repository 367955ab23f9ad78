// Compiled programs stored in ".z2" and XML databases with their compiled scripts and
// read back without their source: they run again with the same results, their code is
// verified again, and code from a database that came over the network is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GeneratorTestSupport.h"
#include "class/ClassImpl.h"
#include "script/CompiledCode.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"

using GeneratorTest::ScriptBinding;
using ZScripting::Class;

namespace {

// `two` follows `one` and is 2. With `counter` starting at 5, f(1) raises it to 6 and returns 40 +
// 2 + 6 = 48, the number the tests look for.
const char* kSource = "constant base = 40;\n"
                      "enum { one = 1, two }\n"
                      "int counter = 5;\n"
                      "int f(int a) { counter += a; return base + two + counter; }\n";

// Stores a program compiled from kSource under "program" in the database at `uri`.
void storeProgram(ScriptBinding& script, const std::string& uri)
{
    // The database is opened in this function alone, so the handle is gone before a test reads the
    // file again.
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<Class> program;
    // The program is created inside the database while still empty and compiled afterwards, so the
    // flush has to come last to store the compiled script.
    ASSERT_EQ(database->createObject(0, "program", ZScripting::kProgramClassId, Class::kIID, program.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(program->compileText(kSource, ZScripting::kParseNoTokens, script.listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(script.call(program.get(), "f", {1})->toInt(), 48);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
}

// Opens the database again, read-only, and looks the program up by name. The pointer returned is
// null on failure, and `result`, if given, receives the status.
ZUtils::Ptr<Class> loadProgram(const std::string& uri, ZUtils::Result* result = nullptr)
{
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<Class> program;
    // Set before the first return, so that a database that does not open also counts as a failure.
    if (result)
        *result = ZUtils::kFailure;
    // A database that reads every object when it opens fails to open instead.
    if (!database)
        return program;
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    ZUtils::Result loaded = names->getObject("program", Class::kIID, program.putVoid());
    if (result)
        *result = loaded;
    return program;
}

TEST(ProgramStorage, ProgramsComeBackFromFileAndXmlDatabasesAndRunAgain)
{
    ScriptBinding script;
    ZTest::TempFolder folder;
    // Only the file name differs between the rounds, so its ending is what selects the storage
    // form.
    for (const char* name : {"programs.z2", "programs.zml2"}) {
        const std::string uri = "file://" + folder.file(name);
        storeProgram(script, uri);
        ZUtils::Ptr<Class> program = loadProgram(uri);
        ASSERT_TRUE(program) << name;
        // The script and its verified flag are reached through the implementation class, hence the
        // cast; a null from either step stops the test before the flag is read.
        auto* loaded = dynamic_cast<ZScripting::ClassImpl*>(program.get());
        ASSERT_TRUE(loaded && loaded->script()) << name;
        EXPECT_TRUE(loaded->script()->verified()) << name;
        EXPECT_EQ(script.call(program.get(), "f", {1})->toInt(), 48) << name;
        // Each call starts from a `counter` of 5: 5 + 3 = 8 and 40 + 2 + 8 = 50. Had the 6 left by
        // the call above been kept, the answer would be 51.
        EXPECT_EQ(script.call(program.get(), "f", {3})->toInt(), 50) << name;
    }
}

TEST(ProgramStorage, CodeFromARemoteDatabaseIsRefusedUnlessAllowed)
{
    ScriptBinding script;
    ZTest::TempFolder folder;
    storeProgram(script, "file://" + folder.file("remote.z2"));
    ZIO::CURIManager uris;
    // The alias gives the local folder a second address under "netshare:", so the same file counts
    // as remote without any network.
    ASSERT_EQ(uris->addAlias("netshare", ("file://" + folder.path()).c_str()), ZUtils::kSuccess);
    ZUtils::Result result = ZUtils::kSuccess;
    {
        // The expected error is silenced only inside this block, so the allowed load below runs
        // without it.
        ZUtils::ErrorSuppression quiet(ZScripting::kRemoteCodeRefused);
        ZUtils::Ptr<Class> refused = loadProgram("netshare:/remote.z2", &result);
        EXPECT_FALSE(refused);
    }
    EXPECT_NE(result, ZUtils::kSuccess);
    ZScripting::ClassImpl::setRemoteCodeAllowed(true);
    ZUtils::Ptr<Class> allowed = loadProgram("netshare:/remote.z2");
    // The permission is static and outlives the test, so it is withdrawn before the ASSERT, which
    // could otherwise leave early with it still on.
    ZScripting::ClassImpl::setRemoteCodeAllowed(false);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(script.call(allowed.get(), "f", {1})->toInt(), 48);
    uris->removeAlias("netshare", ("file://" + folder.path()).c_str());
}

// The base64 text of `count` bytes 0x40, an opcode no instruction has.
std::string invalidCode(size_t count)
{
    std::string text;
    // Three bytes 0x40 make the four characters "QEBA". The one or two bytes left over get a
    // padded ending, so 7 bytes give "QEBAQEBAQA==".
    for (size_t i = 0; i + 3 <= count; i += 3)
        text += "QEBA";
    if (count % 3 == 1)
        text += "QA==";
    else if (count % 3 == 2)
        text += "QEA=";
    return text;
}

// Replaces the stored code with the same number of invalid bytes. As the recorded size still fits,
// the load must fail over the instructions themselves and not over a wrong length.
TEST(ProgramStorage, TamperedCodeFailsVerificationWhenLoaded)
{
    ScriptBinding script;
    ZTest::TempFolder folder;
    const std::string path = folder.file("tampered.zml2");
    storeProgram(script, "file://" + path);
    std::stringstream document;
    document << std::ifstream(path).rdbuf();
    const std::string text = document.str();
    const std::string sizeOpen = "<size_t name=\"size\">";
    // The code element must follow the size element directly, so the text between the two markers
    // is just the digits of the size.
    const std::string codeOpen = "</size_t><data name=\"code\">";
    const size_t sizeAt = text.find(sizeOpen);
    ASSERT_NE(sizeAt, std::string::npos);
    const size_t digitsAt = sizeAt + sizeOpen.size();
    const size_t codeAt = text.find(codeOpen, digitsAt);
    ASSERT_NE(codeAt, std::string::npos);
    const size_t codeEnd = text.find("</data>", codeAt);
    ASSERT_NE(codeEnd, std::string::npos);
    const std::string digits = text.substr(digitsAt, codeAt - digitsAt);
    const size_t size = std::stoul(digits);
    // Everything up to the opening tag and from the closing tag on is kept, so the document stays
    // well formed.
    const std::string tampered = text.substr(0, codeAt + codeOpen.size()) + invalidCode(size) + text.substr(codeEnd);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::trunc) << tampered;
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<Class> program;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        program = loadProgram("file://" + path, &result);
    }
    EXPECT_FALSE(program);
    EXPECT_NE(result, ZUtils::kSuccess);
}

} // namespace
