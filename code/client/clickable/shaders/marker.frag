// Ambient plus diffuse light from the direction of the light source (none: ambient
// only), with the marker's fade as opacity: the ball's front where the line of sight
// through the pixel meets it, at that point's depth; the quad's pixels beside the ball
// are left alone.
uniform mat4 StateProjectionMatrix;
varying vec3 viewPoint;
varying vec3 viewCentre;
varying float viewRadius;
varying float fade;
varying vec3 diffuse;
varying vec3 ambient;
varying vec3 toLight;

void main()
{
    vec3 ray = normalize(viewPoint);
    float along = dot(ray, viewCentre);
    float missSquared = dot(viewCentre, viewCentre) - along * along;
    float radiusSquared = viewRadius * viewRadius;
    if (missSquared >= radiusSquared)
        discard;
    vec3 hit = ray * (along - sqrt(radiusSquared - missSquared));
    vec3 normal = (hit - viewCentre) / viewRadius;
    float lit = max(dot(normalize(normal), toLight), 0.0);
    vec4 clip = StateProjectionMatrix * vec4(hit, 1.0);
    gl_FragDepth = 0.5 * (gl_DepthRange.diff * clip.z / clip.w + gl_DepthRange.near + gl_DepthRange.far);
    gl_FragColor = vec4(ambient + diffuse * lit, fade);
}
