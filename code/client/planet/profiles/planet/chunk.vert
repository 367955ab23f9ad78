// A node's patch raised along the sphere's normal by the chunk's height map, whose
// texels span the chunk slot's height range; skirt vertices hang below the patch's
// edge by that range. Hands on the planet-space position, the sphere's normal and the
// chunk maps' texture coordinate.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetHeightRange;
uniform vec4 PlanetNodeCentroid;
uniform sampler2D heightmap;
varying vec3 planetPosition;
varying vec3 sphereNormal;
varying vec2 mapCoordinate;

void main()
{
    mapCoordinate = gl_MultiTexCoord0.xy;
    sphereNormal = gl_MultiTexCoord1.xyz;
    float range = PlanetHeightRange.y - PlanetHeightRange.x;
    float height = PlanetHeightRange.x + range * texture2DLod(heightmap, mapCoordinate, 0.0).r;
    height -= gl_Vertex.w * range;
    vec3 position = gl_Vertex.xyz + sphereNormal * height;
    planetPosition = position + PlanetNodeCentroid.xyz;
    gl_Position = StateWorldViewProjectionMatrix * vec4(position, 1.0);
}
