// The surface ramp read along the latitude (the planet's y axis): the south pole at
// its start, the north pole at its end.
//   SWAY 1  the bands sway around the planet with the time: a wave of the frequency's
//           count around the axis, moving at the speed, the amplitude in hundredths
//           of the ramp
uniform sampler2D JovianSurfaceSampler;
#if SWAY
uniform float JovianCurrentTime;
uniform float JovianNoiseFrequency;
uniform float JovianNoiseAmplitude;
uniform float JovianNoiseSpeed;
#endif
varying vec3 sphereNormal;

void main()
{
    vec3 normal = normalize(sphereNormal);
    float along = 0.5 + 0.5 * normal.y;
#if SWAY
    float around = atan(normal.z, normal.x);
    along += 0.01 * JovianNoiseAmplitude * sin(JovianNoiseFrequency * around + JovianCurrentTime * JovianNoiseSpeed);
#endif
    gl_FragColor = vec4(texture2D(JovianSurfaceSampler, vec2(along, 0.5)).rgb, 1.0);
}
