#version 130
// The sea over a node's patch: the patch on the sphere of the planet's reference
// radius, raised by half the wave base size so that it lies over the bare ground.
// Hands on the planet-space position and the sphere's normal.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetNodeCentroid;
uniform float OceanWaveHalfBaseSize;
out vec3 planetPosition;
out vec3 sphereNormal;

void main()
{
    sphereNormal = gl_MultiTexCoord1.xyz;
    vec3 position = gl_Vertex.xyz + sphereNormal * OceanWaveHalfBaseSize;
    planetPosition = position + PlanetNodeCentroid.xyz;
    gl_Position = StateWorldViewProjectionMatrix * vec4(position, 1.0);
}
