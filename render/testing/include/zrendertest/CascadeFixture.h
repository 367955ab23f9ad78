#pragma once
// The cascade renders' test fixture: a memory database holding the cast pass (a profile
// renderable drawing into a 16 x 16 depth texture), and a render context on a null
// device of 64 x 48 with the view set by setView. Each suite names the pass and its
// providers.
#include <gtest/gtest.h>

#include "zrender/ProfileRenderable.h"
#include "zrender/Texture.h"
#include "zrendertest/NullContextTest.h"
#include "zstore/Database.h"

namespace ZRenderTest {

class CascadeFixture : public NullContextTest {
protected:
    // The viewport window every setView sets.
    explicit CascadeFixture(const float (&viewport)[4]);
    void SetUp() override;
    void TearDown() override;

    template <class I>
    ZUtils::Ptr<I> make(const ZUtils::UUID& clsid, const char* name = nullptr)
    {
        ZUtils::Ptr<I> made;
        EXPECT_EQ(database->createObject(0, name, clsid, I::kIID, made.putVoid()), ZUtils::kSuccess);
        return made;
    }
    void setView(float nearClip, float farClip);
    void frame(ZRender::Renderable* render);

    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZRender::RenderTexture> depth;
    ZUtils::Ptr<ZRender::ProfileRenderable> cast;

private:
    float mViewport[4];
};

} // namespace ZRenderTest
