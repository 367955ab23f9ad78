// A vertex of the ring: the annulus in its parent's frame.
uniform mat4 StateWorldViewProjectionMatrix;

void main()
{
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xyz, 1.0);
}
