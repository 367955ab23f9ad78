#version 130
// The sea over a node's patch: the patch's vertices, which lie on the sphere of the
// planet's reference radius, moved out to the sea level (the base radius fraction of
// the displacement range) and raised by half the wave base size so that the waves lie
// over the bare ground, yet by no more than a twentieth of the relief, so that on a
// planet of little relief the sea lies on its coasts, not high over them. Hands on
// the planet-space position, the sphere's normal, the chunk maps' texture coordinate
// and the sea's height above the reference sphere.
//
// The patch comes through a grid whose flat triangles dip below that sphere by up to
// the raise or a share of the eye's height over the sea, whichever is more (as the
// ocean renderer chooses the grid): each vertex is drawn that far, over the cosine of
// the angle between the eye's ray and the sphere's normal, nearer the eye along its
// ray. That leaves the sea where it shows on the screen, and its depth everywhere in
// front of its sphere, so that no ground below the sphere shows through the dips.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetNodeCentroid;
uniform vec4 PlanetDisplacementRange;
uniform vec4 PlanetEyePosition;
uniform float OceanSeaLevel;
uniform float OceanWaveHalfBaseSize;
uniform mat4 PlanetFrameMatrix;
out vec3 planetPosition;
out vec3 sphereNormal;
out vec2 mapCoordinate;
out float seaHeight;
out vec2 onFrame;

// The largest raise, as a share of the displacement range.
const float kRaiseShareOfRelief = 0.05;
// The dip the grid may have, as a share of the eye's height over the sea: under half
// a pixel wherever the sea is seen.
const float kDipShareOfEyeHeight = 0.0005;
// The least cosine the depth is brought nearer by (at grazing angles).
const float kLeastFacing = 0.1;

void main()
{
    sphereNormal = gl_MultiTexCoord1.xyz;
    mapCoordinate = gl_MultiTexCoord0.xy;
    float reference = length(gl_Vertex.xyz + PlanetNodeCentroid.xyz);
    float sea = PlanetDisplacementRange.x + (PlanetDisplacementRange.y - PlanetDisplacementRange.x) * OceanSeaLevel;
    seaHeight = sea - reference;
    float relief = PlanetDisplacementRange.y - PlanetDisplacementRange.x;
    float raise = min(OceanWaveHalfBaseSize, relief * kRaiseShareOfRelief);
    vec3 position = gl_Vertex.xyz + sphereNormal * (seaHeight + raise);
    planetPosition = position + PlanetNodeCentroid.xyz;
    onFrame = vec2(dot(planetPosition, PlanetFrameMatrix[0].xyz), dot(planetPosition, PlanetFrameMatrix[1].xyz));

    float dip = max(raise, kDipShareOfEyeHeight * (length(PlanetEyePosition.xyz) - (sea + raise)));
    vec3 toEye = PlanetEyePosition.xyz - planetPosition;
    float distance = length(toEye);
    toEye /= max(distance, 1e-6);
    float nearer = min(dip / max(dot(toEye, sphereNormal), kLeastFacing), 0.5 * distance);
    gl_Position = StateWorldViewProjectionMatrix * vec4(position + toEye * nearer, 1.0);
}
