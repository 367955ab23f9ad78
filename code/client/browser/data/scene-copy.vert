// A corner of the copied quad: placed by the quad's matrices, its unit position also
// the texture coordinate of the picture.
uniform mat4 StateWorldViewProjectionMatrix;

void main()
{
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xy, 0.0, 1.0);
    gl_TexCoord[0] = vec4(gl_Vertex.xy, 0.0, 1.0);
}
