/*
 * Builds a shader profile in a memory database of its own and keeps one such profile per name for
 * the whole process. The constructor opens the database, creates the profile in it, then registers
 * the two UI shader classes with one shared fixed-function class.
 */
#include "uitest/UIProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "planet/FixedSymbols.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace UITest {

UIProfile::UIProfile(const char* name)
{
    mDatabase = ZStoreTest::openMemoryDatabase();
    mProfile = ZStoreTest::createStored<ZRender::ShaderProfile>(mDatabase.get(), name, ZRender::CShaderProfile::kCLSID);
    // When creation fails the object still exists, and get() returns null.
    if (!mProfile)
        return;
    ZRender::CShaderFilter always;
    auto fixed = ZTest::create<ZRender::ShaderClass>(ZRender::CFixedFunctionClass::kCLSID);
    ZUtils::CSymbolManager symbols;
    mProfile->addShaderClass(symbols->intern("uiColored"), HV::kUIColoredShaderClass, 1, always.get(), fixed.get());
    mProfile->addShaderClass(symbols->intern("uiTextured"), HV::kUITexturedShaderClass, 1, always.get(), fixed.get());
}

UIProfile& mainProfile(const char* name)
{
    // Never freed: the render helper holds the profile to the end of the process.
    static std::map<std::string, UIProfile*>* const profiles = new std::map<std::string, UIProfile*>;
    // Looking up a new name inserts a null pointer, and the reference lets the line below fill
    // that map slot.
    UIProfile*& profile = (*profiles)[name];
    if (!profile)
        profile = new UIProfile(name);
    return *profile;
}

} // namespace UITest
