// A sprite whose texture coordinates are mapped by the user matrix.
uniform mat4 StateUserMatrix;

void main()
{
    gl_TexCoord[0] = StateUserMatrix * vec4(gl_MultiTexCoord0.xy, 0.0, 1.0);
    gl_Position = gl_Vertex;
}
