#version 130
// The displacement of one wave map layer by the ten waves of one wave texture: a
// texel's point on the layer (OceanWaveMapScale metres across, shifted by the camera's
// travel) is moved by each wave along its direction and raised by its height. The
// waves' texel-independent parts come from the vertex shader.
uniform float OceanWaveMapScale;
uniform vec4 OceanWaveOffset;
flat in vec4 waveTravel[10];
flat in vec4 waveSway[5];

void main()
{
    vec2 point = gl_TexCoord[0].xy * OceanWaveMapScale + OceanWaveOffset.xy;
    vec3 moved = vec3(0.0);
    for (int i = 0; i < 5; ++i) {
        vec4 first = waveTravel[2 * i];
        vec4 second = waveTravel[2 * i + 1];
        float theta = dot(first.xy, point) + first.z;
        float phi = dot(second.xy, point) + second.z;
        moved.xy -= waveSway[i].xy * cos(theta) + waveSway[i].zw * cos(phi);
        moved.z += first.w * sin(theta) + second.w * sin(phi);
    }
    gl_FragColor = vec4(moved, 0.0);
}
