#version 130
// The displacement of one wave map layer by the ten waves of one wave texture: a
// texel's point on the layer (OceanWaveMapScale metres across, shifted by the camera's
// travel) is moved by each wave along its direction and raised by its height.
uniform sampler2D wavemap;
uniform float OceanWaveTime;
uniform float OceanWaveMapScale;
uniform vec4 OceanWaveOffset;

void main()
{
    vec2 point = gl_TexCoord[0].xy * OceanWaveMapScale + OceanWaveOffset.xy;
    vec3 moved = vec3(0.0);
    for (int i = 0; i < 10; ++i) {
        vec4 wave = texelFetch(wavemap, ivec2(i, 0), 0);
        vec2 direction = vec2(cos(wave.a), sin(wave.a));
        float number = wave.g;
        float theta = number * dot(direction, point) + wave.b + sqrt(9.81 * number) * OceanWaveTime;
        moved.xy -= direction * (wave.r * cos(theta));
        moved.z += wave.r * sin(theta);
    }
    gl_FragColor = vec4(moved, 0.0);
}
