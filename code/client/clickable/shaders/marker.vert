// The unit ball scaled to the marker's world radius at the marker's world matrix.
uniform mat4 StateWorldViewProjectionMatrix;
uniform mat4 StateWorldMatrix;
uniform float MarkerWorldRadius;
varying vec3 worldNormal;

void main()
{
    worldNormal = (StateWorldMatrix * vec4(gl_Normal, 0.0)).xyz;
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xyz * MarkerWorldRadius, 1.0);
}
