// A chunk patch vertex relative to the node's centroid on the sphere (skirt vertices,
// the fourth value 1, stay on it), with the sphere's normal in the planet's own space
// as the second texture coordinate set.
uniform mat4 StateWorldViewProjectionMatrix;
varying vec3 sphereNormal;

void main()
{
    sphereNormal = gl_MultiTexCoord1.xyz;
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xyz, 1.0);
}
