#pragma once
// The application's main shader profile (named as the render helper looks it up, with
// the suffix of the Screen's device) in an open memory database, drawing both UI
// shader classes with the fixed-function class:
//
//     UITest::UIProfile profile("halvoran-profile-glsl");
//     context->setShaderProfile(profile.get());
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace UITest {

class UIProfile {
public:
    explicit UIProfile(const char* name);
    ZRender::ShaderProfile* get() const { return mProfile.get(); }

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
};

// The profile of that name for the whole test run, made on first use. The render helper
// keeps the main profile it first finds for the rest of the run, as the application has
// one: tests that draw the UI manager, the process's, share this one.
UIProfile& mainProfile(const char* name);

} // namespace UITest
