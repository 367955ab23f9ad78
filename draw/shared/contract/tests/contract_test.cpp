// The draw contract: interface ids and bases that drivers and callers agree on, and the
// vertex field sizes that strides are built from.
#include <gtest/gtest.h>

#include <type_traits>

#include "zdraw/Renderer.h"
#include "zdrawwindow/DrawWindow.h"

namespace {

// Checked while compiling, so a broken chain stops the build before a test can run.
// std::is_base_of_v also holds for indirect bases: these lines fix which interface can stand in
// for which, not that the derivation is a single step.
static_assert(std::is_base_of_v<ZDraw::Resource, ZDraw::Buffer>);
static_assert(std::is_base_of_v<ZDraw::Texture, ZDraw::RenderTexture>);
static_assert(std::is_base_of_v<ZDraw::CubeTexture, ZDraw::CubeRenderTexture>);
static_assert(std::is_base_of_v<ZDraw::TextureArray, ZDraw::RenderTextureArray>);
static_assert(std::is_base_of_v<ZDraw::StateBlock, ZDraw::Shader>);
static_assert(std::is_base_of_v<ZDraw::Shader, ZDraw::StandardShader>);
static_assert(std::is_base_of_v<ZDraw::Shader, ZDraw::ProgrammableShader>);

// One row of the id table: the id the header declares, the same id written out by hand, and a name
// that appears in failure messages.
struct InterfaceId {
    const char* name;
    ZUtils::UUID id;
    ZUtils::UUID published;
};

// An id edited in a header no longer matches its literal here. That matters because a driver and a
// caller built with different ids for one interface would no longer find each other through
// queryInterface.
TEST(DrawContract, InterfaceIdsAreDistinctAndSpelledAsPublished)
{
    // An interface without a row gets neither its spelling nor its uniqueness checked, so a new
    // one needs a row here.
    const InterfaceId ids[] = {
        {"Renderer", ZDraw::Renderer::kIID, ZUtils::UUID::literal("{B205CFA0-FC20-11D8-B851-0050DADF7A2A}")},
        {"Resource", ZDraw::Resource::kIID, ZUtils::UUID::literal("{B205CF90-FC20-11D8-B851-0050DADF7A2A}")},
        {"Buffer", ZDraw::Buffer::kIID, ZUtils::UUID::literal("{B205CF9C-FC20-11D8-B851-0050DADF7A2A}")},
        {"RenderTarget", ZDraw::RenderTarget::kIID, ZUtils::UUID::literal("{0CFB0E00-A44B-11DA-839E-00A0C9302C7B}")},
        {"TextureBase", ZDraw::TextureBase::kIID, ZUtils::UUID::literal("{B205CFA1-FC20-11D8-B851-0050DADF7A2A}")},
        {"Texture", ZDraw::Texture::kIID, ZUtils::UUID::literal("{B205CF95-FC20-11D8-B851-0050DADF7A2A}")},
        {"RenderTexture", ZDraw::RenderTexture::kIID, ZUtils::UUID::literal("{B205CF9E-FC20-11D8-B851-0050DADF7A2A}")},
        {"VolumeTexture", ZDraw::VolumeTexture::kIID, ZUtils::UUID::literal("{B205CF96-FC20-11D8-B851-0050DADF7A2A}")},
        {"CubeTexture", ZDraw::CubeTexture::kIID, ZUtils::UUID::literal("{B205CF97-FC20-11D8-B851-0050DADF7A2A}")},
        {"CubeRenderTexture", ZDraw::CubeRenderTexture::kIID,
         ZUtils::UUID::literal("{B205CF9F-FC20-11D8-B851-0050DADF7A2A}")},
        {"TextureArray", ZDraw::TextureArray::kIID, ZUtils::UUID::literal("{B205CFA3-FC20-11D8-B851-0050DADF7A2A}")},
        {"RenderTextureArray", ZDraw::RenderTextureArray::kIID,
         ZUtils::UUID::literal("{588FFAE6-605C-11DB-8F56-0003C923BD89}")},
        {"VertexArray", ZDraw::VertexArray::kIID, ZUtils::UUID::literal("{B205CF91-FC20-11D8-B851-0050DADF7A2A}")},
        {"MultiVertexArray", ZDraw::MultiVertexArray::kIID,
         ZUtils::UUID::literal("{32D2CF00-FF46-11D9-839E-00A0C9302C7B}")},
        {"Model", ZDraw::Model::kIID, ZUtils::UUID::literal("{B205CF92-FC20-11D8-B851-0050DADF7A2A}")},
        {"StateBlock", ZDraw::StateBlock::kIID, ZUtils::UUID::literal("{F45DBCF0-2BFB-11D9-B851-0050DADF7A2A}")},
        {"Shader", ZDraw::Shader::kIID, ZUtils::UUID::literal("{B205CF98-FC20-11D8-B851-0050DADF7A2A}")},
        {"StandardShader", ZDraw::StandardShader::kIID,
         ZUtils::UUID::literal("{B205CF99-FC20-11D8-B851-0050DADF7A2A}")},
        {"ProgrammableShader", ZDraw::ProgrammableShader::kIID,
         ZUtils::UUID::literal("{CCBC3A01-F37C-11D9-839E-00A0C9302C7B}")},
        {"Program", ZDraw::Program::kIID, ZUtils::UUID::literal("{CCBC3A00-F37C-11D9-839E-00A0C9302C7B}")},
        {"Sampler", ZDraw::Sampler::kIID, ZUtils::UUID::literal("{B205CF94-FC20-11D8-B851-0050DADF7A2A}")},
        {"Light", ZDraw::Light::kIID, ZUtils::UUID::literal("{B205CF93-FC20-11D8-B851-0050DADF7A2A}")},
        {"LightList", ZDraw::LightList::kIID, ZUtils::UUID::literal("{B205CF9B-FC20-11D8-B851-0050DADF7A2A}")},
        {"OcclusionQuery", ZDraw::OcclusionQuery::kIID,
         ZUtils::UUID::literal("{0E7D7900-DA72-11D9-839E-00A0C9302C7B}")},
        {"ComputeModel", ZDraw::ComputeModel::kIID, ZUtils::UUID::literal("{C3AE4883-EE68-11DF-A76F-90FBA6984601}")},
    };
    // Each row is compared with all the others, so two rows that share an id are reported twice,
    // once from either side.
    for (const InterfaceId& entry : ids) {
        // EXPECT rather than ASSERT: one wrong id does not hide the rows after it.
        EXPECT_TRUE(entry.id == entry.published) << entry.name;
        for (const InterfaceId& other : ids) {
            // The row itself is skipped by address. Skipping by equal id would pass over exactly
            // the duplicates this loop looks for.
            if (&other != &entry) {
                EXPECT_FALSE(entry.id == other.id) << entry.name << " and " << other.name;
            }
        }
    }
}

// The draw window posts its messages on the channel the devices subscribe to by their
// own interface id.
TEST(DrawContract, DeviceIdIsTheDrawWindowChannel)
{
    // If the two ids differed, a device subscribed under its interface id would miss what the
    // window posts on kDrawDeviceChannel.
    EXPECT_TRUE(ZDraw::Renderer::kIID == ZDraw::kDrawDeviceChannel);
}

TEST(DrawContract, FieldTypesGiveTheirComponentsAndBytes)
{
    // The byte count is for the whole field, not for one component: kFieldVec3f has 3 components
    // of 4 bytes, so 12, while kFieldVec4b has 4 components of 1 byte, so 4.
    struct Case {
        uint32_t type;
        uint32_t components;
        uint32_t bytes;
    };
    // The last two rows are not field types: the count that ends the list and the largest
    // uint32_t. Both functions must answer 0 for them, so an out-of-range type adds nothing to a
    // stride.
    const Case cases[] = {
        {ZDraw::kFieldFloat, 1, 4},   {ZDraw::kFieldVec2f, 2, 8},     {ZDraw::kFieldVec3f, 3, 12},
        {ZDraw::kFieldVec4f, 4, 16},  {ZDraw::kFieldVec4b, 4, 4},     {ZDraw::kFieldVec4bNormalized, 4, 4},
        {ZDraw::kFieldColor4b, 4, 4}, {ZDraw::kFieldTypeCount, 0, 0}, {0xFFFFFFFFu, 0, 0},
    };
    // The rows have no names, so the type's number is streamed to tell which one failed.
    for (const Case& c : cases) {
        EXPECT_EQ(ZDraw::fieldComponentCount(c.type), c.components) << c.type;
        EXPECT_EQ(ZDraw::fieldSize(c.type), c.bytes) << c.type;
    }
}

} // namespace
