#version 130
// The normals of one wave map layer from the heights of the displacement layer of the
// same index (the user integer), as colours (n + 1) / 2.
uniform sampler2DArray displacementmap;
uniform int StateUserInteger;
uniform float OceanWaveMapScale;

float heightAt(vec2 at)
{
    return texture(displacementmap, vec3(at, float(StateUserInteger))).z;
}

void main()
{
    vec2 at = gl_TexCoord[0].xy;
    vec2 step = 1.0 / vec2(textureSize(displacementmap, 0).xy);
    float dx = heightAt(at + vec2(step.x, 0.0)) - heightAt(at - vec2(step.x, 0.0));
    float dy = heightAt(at + vec2(0.0, step.y)) - heightAt(at - vec2(0.0, step.y));
    vec3 normal = normalize(vec3(-dx, -dy, 2.0 * step.x * OceanWaveMapScale));
    gl_FragColor = vec4(normal * 0.5 + 0.5, 1.0);
}
