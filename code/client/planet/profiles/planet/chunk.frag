// The colour map lit by the sun (its direction of travel in the planet's space) over
// the planet's ambient light, the light falling on the ground as the chunk's normal map
// tilts it (groundNormal and groundLight, "chunk-ground.frag": dark on the night side);
// opaque as its texture group's colour.
uniform vec4 StateAmbientColor;
uniform vec4 PlanetSunDirection;
uniform vec4 PlanetGroupColour;
uniform sampler2D colormap;
varying vec3 planetPosition;
varying vec3 sphereNormal;
varying vec2 mapCoordinate;

vec3 groundNormal(vec3 sphereNormal, vec3 planetPosition, vec2 mapCoordinate);
vec3 groundLight(vec3 normal, vec3 sphereNormal, vec3 toSun, vec3 ambient);

void main()
{
    vec3 normal = groundNormal(sphereNormal, planetPosition, mapCoordinate);
    vec3 light = groundLight(normal, sphereNormal, -PlanetSunDirection.xyz, StateAmbientColor.rgb);
    vec3 colour = texture2D(colormap, mapCoordinate).rgb;
    gl_FragColor = vec4(colour * light, PlanetGroupColour.a);
}
