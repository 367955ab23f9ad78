// The blend programs' fragment stage: the material's diffuse colour, lit from the
// viewer's side through the blended normal (a surface without normals shows its
// diffuse colour as it is).
uniform vec4 StateDiffuseColor;
varying vec3 eyeNormal;

void main()
{
    float facing = length(eyeNormal) > 0.0 ? abs(normalize(eyeNormal).z) : 1.0;
    gl_FragColor = vec4(facing * StateDiffuseColor.rgb, StateDiffuseColor.a);
}
