#version 130
// The displacement of one wave map layer by the ten waves of one wave texture: a
// texel's point on the layer (OceanWaveMapScale metres across, shifted by the camera's
// travel) is moved by each wave along its direction and raised by its height. The
// waves' texel-independent parts come from the vertex shader, their travel counted in
// turns.
uniform float OceanWaveMapScale;
uniform vec4 OceanWaveOffset;
flat in vec4 waveTravel[10];
flat in vec4 waveSway[5];

// sin(2 pi x) for x within a quarter turn either side of zero, within 7e-5.
vec2 quarterTurnSine(vec2 x)
{
    vec2 x2 = x * x;
    return x * (6.2812809 + x2 * (-41.095288 + x2 * 73.586053));
}

// The sine and cosine of two angles given in turns. Each is brought within half a
// turn of zero; the cosine is then the sine of a quarter turn less its size, the sine
// that of the angle folded into the quarter turn either side of zero. Cheaper than the
// built-in sin and cos (one reduction for both), and as close as the half floats the
// layers are kept in.
void sinCosOfTurns(vec2 turns, out vec2 s, out vec2 c)
{
    vec2 t = turns - floor(turns + 0.5);
    vec2 a = abs(t);
    s = quarterTurnSine(sign(t) * min(a, 0.5 - a));
    c = quarterTurnSine(0.25 - a);
}

void main()
{
    vec2 point = gl_TexCoord[0].xy * OceanWaveMapScale + OceanWaveOffset.xy;
    vec3 moved = vec3(0.0);
    for (int i = 0; i < 5; ++i) {
        vec4 first = waveTravel[2 * i];
        vec4 second = waveTravel[2 * i + 1];
        vec2 s, c;
        sinCosOfTurns(vec2(dot(first.xy, point) + first.z, dot(second.xy, point) + second.z), s, c);
        moved.xy -= waveSway[i].xy * c.x + waveSway[i].zw * c.y;
        moved.z += first.w * s.x + second.w * s.y;
    }
    gl_FragColor = vec4(moved, 0.0);
}
