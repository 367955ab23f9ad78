#version 130
// The sea where the ground lies below it: the chunk's height map gives the ground's
// height, and where that is above the sea's the fragment is dropped. The water's
// colour runs from the shallow green to the deep blue as the depth grows to
// OceanWaveDepthStart, lit by the sun. The first wave normal layer, read where the
// point lies in the camera's tangent frame (the layer repeated sixteen times across its
// extent), tilts the surface; the sky of the environment cube is reflected along the
// tilted normal, more of it at grazing angles, and the sun adds its glint; on the
// night side the water and the sky it reflects are dark. The wave normals and the cube
// have one level each: they are read there, without the level of detail worked out for
// every fragment.
uniform vec4 PlanetSunDirection;
uniform vec4 PlanetEyePosition;
uniform vec4 PlanetHeightRange;
uniform mat4 PlanetFrameMatrix;
uniform mat4 StateWorldMatrix;
uniform float OceanWaveMapScale;
uniform float OceanWaveDepthStart;
uniform float OceanSpecularModulation;
uniform float OceanSpecularShininess;
uniform vec4 OceanBlueColour;
uniform vec4 OceanGreenColour;
uniform sampler2DArray OceanNormalMaps;
uniform samplerCube OceanEnvironmentMap;
uniform sampler2D heightmap;
in vec3 planetPosition;
in vec3 sphereNormal;
in vec2 mapCoordinate;
in float seaHeight;
in vec2 onFrame;

// The share of the sky reflected when looking straight down.
const float kDirectReflection = 0.3;
// Below this the ground counts as level with the sea (metres).
const float kLevelTolerance = 0.01;
// The share of the water's own light and of the sky's reflection left on the night
// side, past the terminator (where the sun sets for the point's up).
const float kNightLight = 0.06;

// The environment cube holds the sky around the eye: a direction about the point's up
// turned as the point's up is turned onto the eye's, so that every point of the sea
// reflects the sky as it would lie over it (the cube's horizon at each point's own).
vec3 aboveTheEye(vec3 direction, vec3 up)
{
    vec3 eyeUp = normalize(PlanetEyePosition.xyz);
    vec3 axis = cross(up, eyeUp);
    float turn = dot(up, eyeUp);
    if (turn <= -0.999)
        return direction;
    return direction * turn + cross(axis, direction) + axis * (dot(axis, direction) / (1.0 + turn));
}

void main()
{
    float range = PlanetHeightRange.y - PlanetHeightRange.x;
    float ground = PlanetHeightRange.x + range * texture(heightmap, mapCoordinate).r;
    float depth = seaHeight - ground;
    if (depth < -kLevelTolerance)
        discard;

    vec3 up = normalize(sphereNormal);
    vec3 wave = textureLod(OceanNormalMaps, vec3(onFrame * 16.0 / OceanWaveMapScale, 0.0), 0.0).xyz * 2.0 - 1.0;
    vec3 normal = normalize(up * max(wave.z, 0.1) + (vec4(wave.xy, 0.0, 0.0) * PlanetFrameMatrix).xyz);

    vec3 view = normalize(planetPosition - PlanetEyePosition.xyz);
    vec3 reflected = reflect(view, normal);
    vec3 sky = textureLod(OceanEnvironmentMap, mat3(StateWorldMatrix) * aboveTheEye(reflected, up), 0.0).rgb;
    float facing = clamp(-dot(view, normal), 0.0, 1.0);
    float away = 1.0 - facing;
    float away2 = away * away;
    float reflection = kDirectReflection + (1.0 - kDirectReflection) * away2 * away2 * away;

    vec3 toSun = -PlanetSunDirection.xyz;
    float lit = max(dot(up, toSun), 0.0);
    float day = dot(toSun, toSun) > 0.0 ? smoothstep(-0.15, 0.15, dot(up, toSun)) : 1.0;
    vec3 water = mix(OceanGreenColour.rgb, OceanBlueColour.rgb, clamp(depth / max(OceanWaveDepthStart, 0.001), 0.0, 1.0));
    water *= mix(kNightLight, 0.6, day) + 0.4 * lit * wave.z;
    // The sun's glint: the sun mirrored by the tilted waves, on the half vector between
    // the eye and the sun (Blinn's exponent four times the mirror's shininess gives the
    // same lobe), as much of it as the water reflects at that angle, and weighed by the
    // sun's height over the point's horizon, so that a low sun draws no band along the
    // sea at grazing angles.
    vec3 halfway = normalize(toSun - view);
    float glint = pow(max(dot(normal, halfway), 0.0), 4.0 * OceanSpecularShininess);
    float highlight = day * lit * reflection * OceanSpecularModulation * glint;
    gl_FragColor = vec4(mix(water, sky * mix(kNightLight, 1.0, day), reflection) + vec3(highlight), 1.0);
}
