// A chunk patch vertex: its position relative to the patch centre (the fourth value
// marks skirt vertices), placed by the node's world matrix.
uniform mat4 StateWorldViewProjectionMatrix;
varying vec3 planetNormal;

void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    planetNormal = gl_MultiTexCoord1.xyz;
    gl_Position = StateWorldViewProjectionMatrix * vec4(gl_Vertex.xyz, 1.0);
}
