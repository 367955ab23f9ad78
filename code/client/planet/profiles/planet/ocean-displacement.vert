#version 130
// A sprite over the whole wave map layer that also reads its ten waves once: what of
// each wave is the same at every texel (its direction scaled by its wave number and
// by its size, and its phase at the wave time) is handed on unchanged to every
// fragment.
uniform sampler2D wavemap;
uniform float OceanWaveTime;
// Per wave, in turns of its angle: (wave number x direction, phase at the wave time);
// then its size.
flat out vec4 waveTravel[10];
// Per pair of waves: size x direction of the first, then of the second.
flat out vec4 waveSway[5];

void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_Vertex;
    for (int i = 0; i < 10; ++i) {
        vec4 wave = texelFetch(wavemap, ivec2(i, 0), 0);
        vec2 direction = vec2(cos(wave.a), sin(wave.a));
        float number = wave.g;
        const float turn = 6.2831853;
        waveTravel[i] = vec4(direction * number / turn, (wave.b + sqrt(9.81 * number) * OceanWaveTime) / turn, wave.r);
        vec2 sway = direction * wave.r;
        if (i % 2 == 0)
            waveSway[i / 2].xy = sway;
        else
            waveSway[i / 2].zw = sway;
    }
}
