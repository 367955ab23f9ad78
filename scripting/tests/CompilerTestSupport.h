// A compiler over a host with in-memory modules, registries and native classes, with
// helpers that compile source text and collect the messages.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "compiler/Compiler.h"

namespace ScriptTest {

class MemoryHost final : public ZScripting::CompilerHost {
public:
    bool findModuleSource(const std::string& name, const std::string& rootSource, std::string& text,
                          std::string& sourceName) override;
    bool loadRegistry(const std::string& fileName) override;
    ZScripting::NativeClass* findProgram(const std::string& name) override;
    bool installFactory(const std::string& className) override;
    bool addReflection(const std::string&) override { return false; }

    std::map<std::string, std::string> modules; // name to source text
    std::set<std::string> registries;
    std::map<std::string, ZScripting::NativeClass*> programs;
    std::map<std::string, int> moduleReads;
    // Component classes by registered name: installing one runs its action.
    std::map<std::string, std::function<void()>> factories;
    std::vector<std::string> installed;
};

struct Compiled {
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<ZScripting::SyntaxTree> root;
    ZScripting::TypeDesc type;
    std::vector<std::string> messages;
    std::vector<Report> reports;
};

class CompilerFixture {
public:
    CompilerFixture();
    // Parses and compiles a program; the compiler is not reset, so its annotations stay.
    Compiled program(const std::string& text, const std::string& sourceName = "main.zs");
    // Parses and compiles one statement or expression in the scope of the last program
    // compiled (none before the first).
    Compiled evaluate(const std::string& text, bool withProgram = true);
    // A type read from a member type string of a class named "C", member "m".
    ZScripting::TypeDesc typeString(const std::string& text, std::vector<std::string>* messages = nullptr);
    std::string text(const ZScripting::TypeDesc& type) { return compiler.typeString(type); }

    MemoryHost host;
    ZScripting::Compiler compiler{&host};
    ZScripting::ClassContext* lastProgram = nullptr;
};

// The first tree of that kind (and text, when given) in a depth-first walk.
ZScripting::SyntaxTree* findTree(ZScripting::SyntaxTree* root, int32_t kind, const char* text = nullptr);

} // namespace ScriptTest
