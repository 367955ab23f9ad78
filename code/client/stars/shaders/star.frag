// The star's colour with its brightness as opacity (added to what lies behind), spread
// over its point as a glow: full in the pixel that holds the star's place, falling off
// as the cube of the distance toward the point's rim, so that a bright star's large
// point draws as a bright core with a round halo and never as a square.
varying vec4 starColour;
// The star's place in the target's pixels and its point's radius.
varying vec3 starPoint;

void main()
{
    float distance = max(length(gl_FragCoord.xy - starPoint.xy) - 0.7071, 0.0);
    float glow = 1.0 - min(distance / max(starPoint.z - 0.7071, 0.001), 1.0);
    gl_FragColor = vec4(starColour.rgb, starColour.a * glow * glow * glow);
}
