#version 130
// The sea over a node's patch: the patch's vertices, which lie on the sphere of the
// planet's reference radius, moved out to the sea level (the base radius fraction of
// the displacement range) and raised by half the wave base size so that the waves lie
// over the bare ground, yet by no more than a twentieth of the relief, so that on a
// planet of little relief the sea lies on its coasts, not high over them. Far from the
// eye a vertex is drawn raised further, by OceanRaisePerDistance times its distance (a
// share of a pixel there), as far as the coarse grids drawn there dip between their
// vertices; what the fragments read stays on the sphere below. Hands on the
// planet-space position, the sphere's normal, the chunk maps' texture coordinate and
// the sea's height above the reference sphere.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetNodeCentroid;
uniform vec4 PlanetDisplacementRange;
uniform float OceanSeaLevel;
uniform float OceanWaveHalfBaseSize;
uniform float OceanRaisePerDistance;
uniform vec4 PlanetEyePosition;
uniform mat4 PlanetFrameMatrix;
out vec3 planetPosition;
out vec3 sphereNormal;
out vec2 mapCoordinate;
out float seaHeight;
out vec2 onFrame;

// The largest raise, as a share of the displacement range.
const float kRaiseShareOfRelief = 0.05;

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
    float further = OceanRaisePerDistance * length(planetPosition - PlanetEyePosition.xyz) - raise;
    gl_Position = StateWorldViewProjectionMatrix * vec4(position + sphereNormal * max(further, 0.0), 1.0);
}
