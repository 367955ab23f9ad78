#version 130
// The cloud shell over a texture group: the grid's vertices, points of the unit sphere,
// moved out to the cloud height above the top of the planet's relief (CloudHeight over
// PlanetDisplacementRange.y, in the planet's units), then turned east about the
// planet's pole (its y axis) by the layer's time times its speed (radians a second), so
// that the clouds drift over the ground as the clock runs. Hands on the turned sphere
// normal, the group's map coordinate and the distance from the camera.
uniform mat4 StateWorldViewProjectionMatrix;
uniform vec4 PlanetDisplacementRange;
uniform float CloudHeight;
uniform float CloudCurrentTime;
uniform float CloudNoiseSpeed;
out vec3 sphereNormal;
out vec2 mapCoordinate;
out float cameraDistance;

vec3 turned(vec3 v, float angle)
{
    float c = cos(angle), s = sin(angle);
    return vec3(v.x * c - v.z * s, v.y, v.z * c + v.x * s);
}

void main()
{
    mapCoordinate = gl_MultiTexCoord0.xy;
    // The turn, kept within a whole turn so that the angle stays precise for years.
    float angle = mod(CloudCurrentTime * CloudNoiseSpeed, 6.28318531);
    sphereNormal = turned(gl_MultiTexCoord1.xyz, angle);
    vec3 shell = sphereNormal * (PlanetDisplacementRange.y + CloudHeight);
    gl_Position = StateWorldViewProjectionMatrix * vec4(shell, 1.0);
    cameraDistance = gl_Position.w;
}
