// The sky's in-scattering: along the view ray, the length L inside the atmosphere's
// shell (up to the ground) gives the optical depth t = Rayleigh x L x (1, 2, 4) per
// colour; the scene behind is dimmed by exp(-t) and the modulation times the table's
// centre value x (1 - exp(-t)) is added, as much of it as the sun lights the air along
// that length: the air over the night side scatters no sunlight.
uniform sampler2D sceneColormap;
uniform vec4 AtmospherePlanetPosition;
uniform vec4 AtmosphereSunDirection;
uniform vec4 AtmosphereRadii;
uniform vec4 AtmosphereScattering;
uniform vec4 AtmosphereModulation;
varying vec3 viewRay;
varying vec3 sunLight;

// How much the sun lights the air at `point` (from the planet's centre): whole over the
// day side, fading out across the terminator.
float daylight(vec3 point)
{
    vec3 toSun = -AtmosphereSunDirection.xyz;
    if (dot(toSun, toSun) <= 0.0 || dot(point, point) <= 0.0)
        return 1.0;
    return smoothstep(-0.2, 0.2, dot(normalize(point), normalize(toSun)));
}

void main()
{
    vec3 direction = normalize(viewRay);
    vec3 origin = -AtmospherePlanetPosition.xyz;
    float b = dot(origin, direction);
    float centre = dot(origin, origin);
    float outer = b * b - (centre - AtmosphereRadii.y * AtmosphereRadii.y);
    float crossed = 0.0;
    float lit = 0.0;
    if (outer > 0.0) {
        float near = max(-b - sqrt(outer), 0.0);
        float far = -b + sqrt(outer);
        float ground = b * b - (centre - AtmosphereRadii.x * AtmosphereRadii.x);
        if (ground > 0.0 && -b - sqrt(ground) > 0.0)
            far = -b - sqrt(ground);
        crossed = max(far - near, 0.0);
        float middle = 0.5 * (near + far);
        lit = (daylight(origin + direction * near) + daylight(origin + direction * middle) +
               daylight(origin + direction * far)) / 3.0;
    }
    vec3 through = exp(-AtmosphereScattering.x * crossed * vec3(1.0, 2.0, 4.0));
    vec3 scene = texture2D(sceneColormap, gl_TexCoord[0].xy).rgb;
    gl_FragColor = vec4(scene * through + AtmosphereModulation.rgb * sunLight * lit * (1.0 - through), 1.0);
}
