#version 130
// The hide's colour, darker where the surface turns away from the eye.
in vec3 viewNormal;

void main()
{
    float facing = abs(normalize(viewNormal).z);
    gl_FragColor = vec4(vec3(0.34, 0.22, 0.11) * (0.45 + 0.55 * facing), 1.0);
}
