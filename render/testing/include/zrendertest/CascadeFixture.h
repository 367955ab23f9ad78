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
#include "zstoretest/CreateStored.h"

namespace ZRenderTest {

class CascadeFixture : public NullContextTest {
protected:
    // The viewport window every setView sets.
    explicit CascadeFixture(const float (&viewport)[4]);
    void SetUp() override;
    void TearDown() override;

    // A new object of the class in the fixture's database; a failure fails the test.
    template <class I>
    ZUtils::Ptr<I> make(const ZUtils::UUID& clsid, const char* name = nullptr)
    {
        return ZStoreTest::createStored<I>(database.get(), name, clsid);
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
