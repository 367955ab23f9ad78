// The binding as the host of its compiler: module sources found by the binding's
// module search, component registries and classes through the factory manager, and
// the registered programs described by their members' type texts.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compiler/Compiler.h"

namespace ZScripting {

class BindingImpl;

class BindingCompilerHost final : public CompilerHost {
public:
    explicit BindingCompilerHost(BindingImpl* binding) : mBinding(binding) {}
    void setCompiler(Compiler* compiler) { mCompiler = compiler; }

    bool findModuleSource(const std::string& name, const std::string& rootSource, std::string& text,
                          std::string& sourceName) override;
    bool loadRegistry(const std::string& fileName) override;
    NativeClass* findProgram(const std::string& name) override;
    bool installFactory(const std::string& className) override;
    bool addReflection(const std::string& name) override;

    // Tells the compiler of predef members it does not know yet.
    void syncPredef();
    // Describes every program described so far again, after registries, reflection or
    // component programs were added.
    void describeAgain();

private:
    // Describes `program` under `name`, with the nested programs among its members. A
    // program described before keeps its description object, filled afresh: the
    // compiler holds on to it.
    NativeClass* describeProgram(Class* program, const std::string& name);

    BindingImpl* mBinding; // the owner
    Compiler* mCompiler = nullptr;
    std::map<std::string, std::unique_ptr<NativeClass>> mPrograms;
    std::set<std::string> mPredefNames;
};

// Reads a whole media object as text; false when it cannot be read.
bool readMediaText(ZIO::MediaObject* media, std::string& text);

} // namespace ZScripting
