// The script files of tests/scripts run through the binding, the compiler and the
// interpreter with the library's own predef module: what each prints with "write" and
// every script error it raises, in order, must equal its ".out" file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RuntimeTestSupport.h"
#include "ScriptTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"

namespace {

// Collects the printed texts and the script errors of the threads, in order.
class OutputListener final : public ZUtils::Implement<ZScripting::Listener> {
public:
    void scriptMessage(const char* message, const char*, int32_t) override
    {
        output += "error: ";
        output += message;
        output += "\n";
    }
    void scriptStatus(ZScripting::Thread* thread, int32_t event) override
    {
        if (event == ZScripting::Listener::StatusSet)
            output += thread->status();
    }
    std::string output;
};

std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Compiles the script into a program of a fresh binding and calls its "main".
std::string runScript(const std::string& source)
{
    ZUtils::Ptr<ZScripting::Binding> binding;
    binding.create(ZScripting::kBindingClassId);
    binding->enter();
    // Module files are found from the tests' folder ("scripts.modules.castable").
    binding->setModulePath(std::filesystem::current_path().string().c_str());
    auto listener = ZUtils::make<OutputListener>();
    RuntimeTest::interpreter()->addListener(listener.get());
    auto compileReports = ZUtils::make<ScriptTest::RecordingListener>();
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    if (ZUtils::failed(program->compileText(source.c_str(), ZScripting::kParseNoTokens, compileReports.get()))) {
        listener->output += "compile failed\n";
        for (const ScriptTest::Report& report : compileReports->reports)
            listener->output += "compile: " + report.message + "\n";
    } else {
        ZUtils::Ptr<ZScripting::Value> object = ZScripting::newValue();
        program->initObject(nullptr, 0, nullptr, object.get());
        ZUtils::Ptr<ZScripting::Value> result = ZScripting::newValue();
        program->invoke(object.get(), "main", 0, 0, nullptr, result.get());
    }
    RuntimeTest::interpreter()->removeListener(listener.get());
    binding->leave();
    return listener->output;
}

TEST(ScriptFiles, PrintTheirExpectedOutput)
{
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator("scripts"))
        if (entry.path().extension() == ".zs")
            scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty()) << "no script files found";
    for (const auto& script : scripts) {
        std::filesystem::path expected = script;
        expected.replace_extension(".out");
        ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
        EXPECT_EQ(runScript(contents(script)), contents(expected)) << script;
    }
}

} // namespace
