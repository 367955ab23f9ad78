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

} // namespace UITest
