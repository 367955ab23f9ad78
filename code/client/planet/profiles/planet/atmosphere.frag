// The sky's in-scattering: along the view ray, the length L inside the atmosphere's
// shell (up to the ground) gives the optical depth t = Rayleigh x L x (1, 2, 4) per
// colour; the scene behind is dimmed by exp(-t) and the modulation times the table's
// centre value x (1 - exp(-t)) is added.
uniform sampler2D sceneColormap;
uniform sampler2D sunExtinctionmap;
uniform vec4 AtmospherePlanetPosition;
uniform vec4 AtmosphereRadii;
uniform vec4 AtmosphereScattering;
uniform vec4 AtmosphereModulation;
uniform mat4 AtmosphereInverseProjection;
uniform mat4 AtmosphereInverseView;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    // The point on the near plane: the far plane may lie at infinity.
    vec4 eye = AtmosphereInverseProjection * vec4(uv * 2.0 - 1.0, 0.0, 1.0);
    vec3 direction = normalize((AtmosphereInverseView * vec4(eye.xyz / eye.w, 0.0)).xyz);
    vec3 origin = -AtmospherePlanetPosition.xyz;
    float b = dot(origin, direction);
    float outer = b * b - (dot(origin, origin) - AtmosphereRadii.y * AtmosphereRadii.y);
    float crossed = 0.0;
    if (outer > 0.0) {
        float near = max(-b - sqrt(outer), 0.0);
        float far = -b + sqrt(outer);
        float ground = b * b - (dot(origin, origin) - AtmosphereRadii.x * AtmosphereRadii.x);
        if (ground > 0.0 && -b - sqrt(ground) > 0.0)
            far = -b - sqrt(ground);
        crossed = max(far - near, 0.0);
    }
    vec3 depth = AtmosphereScattering.x * crossed * vec3(1.0, 2.0, 4.0);
    vec3 sun = texture2D(sunExtinctionmap, vec2(0.5, 0.5)).rrr;
    vec3 scene = texture2D(sceneColormap, uv).rgb;
    gl_FragColor = vec4(scene * exp(-depth) + AtmosphereModulation.rgb * sun * (1.0 - exp(-depth)), 1.0);
}
