// A vertex of the user interface: placed by the layer's matrices, its colour and its
// texture coordinate passed on.
uniform mat4 StateWorldViewProjectionMatrix;

void main()
{
    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
