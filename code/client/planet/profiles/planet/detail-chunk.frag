// The colour map with the detail of the chunk's four materials, lit by the sun (dark on
// the night side, groundLight of "chunk-ground.frag"); opaque as its texture group's colour.
//
// The blend map gives each material's weight. The materials' textures tile in the
// camera's tangent frame (its side and forward axes), one tile per PlanetDetailScale.x
// of length; each adds its deviation from its average colour (PlanetMaterialColours,
// column j for material j), scaled by PlanetDetailConstants.y, and its normals bend
// the ground's normal (the chunk's normal map's, groundNormal of "chunk-ground.frag")
// by PlanetDetailConstants.x. The detail fades out between
// PlanetDetailConstants.w and PlanetDetailConstants.z from the eye. A chunk drawn
// without a blend pack has both strengths 0.
uniform vec4 StateAmbientColor;
uniform vec4 PlanetSunDirection;
uniform vec4 PlanetGroupColour;
uniform vec4 PlanetEyePosition;
uniform mat4 PlanetFrameMatrix;
uniform mat4 PlanetMaterialColours;
uniform vec4 PlanetDetailConstants;
uniform vec4 PlanetDetailScale;
uniform sampler2D colormap;
uniform sampler2D PlanetBlendMap;
uniform sampler2D detailColormap0;
uniform sampler2D detailColormap1;
uniform sampler2D detailColormap2;
uniform sampler2D detailColormap3;
uniform sampler2D detailNormalmap0;
uniform sampler2D detailNormalmap1;
uniform sampler2D detailNormalmap2;
uniform sampler2D detailNormalmap3;
varying vec3 planetPosition;
varying vec3 sphereNormal;
varying vec2 mapCoordinate;

vec3 groundNormal(vec3 sphereNormal, vec3 planetPosition, vec2 mapCoordinate);
vec3 groundLight(vec3 normal, vec3 sphereNormal, vec3 toSun, vec3 ambient);

void main()
{
    vec4 weights = texture2D(PlanetBlendMap, mapCoordinate);
    vec3 frame = (PlanetFrameMatrix * vec4(planetPosition, 0.0)).xyz;
    vec2 tile = frame.xy / PlanetDetailScale.x;
    vec3 detail = weights.x * texture2D(detailColormap0, tile).rgb + weights.y * texture2D(detailColormap1, tile).rgb +
                  weights.z * texture2D(detailColormap2, tile).rgb + weights.w * texture2D(detailColormap3, tile).rgb;
    vec3 average = (weights * PlanetMaterialColours).rgb;
    vec3 bend = weights.x * texture2D(detailNormalmap0, tile).rgb + weights.y * texture2D(detailNormalmap1, tile).rgb +
                weights.z * texture2D(detailNormalmap2, tile).rgb + weights.w * texture2D(detailNormalmap3, tile).rgb;
    float near = 1.0 - smoothstep(PlanetDetailConstants.w, PlanetDetailConstants.z,
                                  distance(planetPosition, PlanetEyePosition.xyz));
    // The materials' normals lean along the frame's axes: side, forward and up.
    vec3 lean = bend * 2.0 - vec3(weights.x + weights.y + weights.z + weights.w);
    vec3 normal = groundNormal(sphereNormal, planetPosition, mapCoordinate);
    normal = normalize(normal + near * PlanetDetailConstants.x * (vec4(lean, 0.0) * PlanetFrameMatrix).xyz);
    vec3 light = groundLight(normal, sphereNormal, -PlanetSunDirection.xyz, StateAmbientColor.rgb);
    vec3 colour = texture2D(colormap, mapCoordinate).rgb + near * PlanetDetailConstants.y * (detail - average);
    gl_FragColor = vec4(clamp(colour, 0.0, 1.0) * light, PlanetGroupColour.a);
}
