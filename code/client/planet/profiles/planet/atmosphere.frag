#version 120
// The sky's in-scattering: along the view ray, the length L inside the atmosphere's
// shell (up to the ground) gives the optical depth t = Rayleigh x L x (1, 2, 4) per
// colour; the scene behind is dimmed by exp(-t) and the modulation times the table's
// centre value x (1 - exp(-t)) is added, as much of it as the sun lights the air along
// that length: the air over the night side scatters no sunlight. Where the shell's rim
// or the ground's limb crosses a pixel, the light changes at once from one side to the
// other: there the pixel is the mean of eight rays spread over it, so that both edges
// are smooth as the multisampled geometry beside them.
uniform sampler2D sceneColormap;
uniform vec4 AtmospherePlanetPosition;
uniform vec4 AtmosphereSunDirection;
uniform vec4 AtmosphereRadii;
uniform vec4 AtmosphereScattering;
uniform vec4 AtmosphereModulation;
varying vec3 viewRay;
varying vec3 sunLight;

// Where the rays of a pixel an edge crosses pass, in pixels from its centre: the
// sample positions of eight-times multisampling.
const vec2 kSpread[8] = vec2[8](vec2(0.0625, -0.1875), vec2(-0.0625, 0.1875), vec2(0.3125, 0.0625),
                                vec2(-0.1875, -0.3125), vec2(-0.3125, 0.3125), vec2(-0.4375, -0.0625),
                                vec2(0.1875, 0.4375), vec2(0.4375, -0.4375));

// How much the sun lights the air at `point` (from the planet's centre): whole over the
// day side, fading out across the terminator.
float daylight(vec3 point)
{
    vec3 toSun = -AtmosphereSunDirection.xyz;
    if (dot(toSun, toSun) <= 0.0 || dot(point, point) <= 0.0)
        return 1.0;
    return smoothstep(-0.2, 0.2, dot(normalize(point), normalize(toSun)));
}

// The discriminants of the view ray's meeting with the shell's top and with the
// ground: positive where it meets them.
vec2 crossings(vec3 origin, vec3 direction)
{
    float b = dot(origin, direction);
    float centre = dot(origin, origin);
    return vec2(b * b - (centre - AtmosphereRadii.y * AtmosphereRadii.y),
                b * b - (centre - AtmosphereRadii.x * AtmosphereRadii.x));
}

// The light seen along one view ray from `origin` (from the planet's centre), over the
// scene's colour behind it.
vec3 sky(vec3 origin, vec3 direction, vec3 scene)
{
    float b = dot(origin, direction);
    vec2 meets = crossings(origin, direction);
    float crossed = 0.0;
    float lit = 0.0;
    if (meets.x > 0.0) {
        float near = max(-b - sqrt(meets.x), 0.0);
        float far = -b + sqrt(meets.x);
        if (meets.y > 0.0 && -b - sqrt(meets.y) > 0.0)
            far = -b - sqrt(meets.y);
        crossed = max(far - near, 0.0);
        float middle = 0.5 * (near + far);
        lit = (daylight(origin + direction * near) + daylight(origin + direction * middle) +
               daylight(origin + direction * far)) / 3.0;
    }
    // exp(-t) for the three colours from one exponential: e, e^2 and e^4.
    float red = exp(-AtmosphereScattering.x * crossed);
    float green = red * red;
    vec3 through = vec3(red, green, green * green);
    return scene * through + AtmosphereModulation.rgb * sunLight * lit * (1.0 - through);
}

void main()
{
    vec3 origin = -AtmospherePlanetPosition.xyz;
    vec3 scene = texture2D(sceneColormap, gl_TexCoord[0].xy).rgb;
    // The view ray's change to the next pixel across and up (the ray varies linearly
    // over the screen), and how much the crossings change over the pixel.
    vec3 across = dFdx(viewRay);
    vec3 up = dFdy(viewRay);
    vec2 meets = crossings(origin, normalize(viewRay));
    vec2 spread = fwidth(meets);
    // One ray through the pixel's centre, or eight spread over it as eight samples of
    // multisampling are. The count is known only as the pixel is shaded, so that where
    // pixels are shaded side by side, those away from the edges pass through the loop
    // once rather than through eight rays each.
    int rays = any(lessThan(abs(meets), spread)) ? 8 : 1;
    vec3 colour = vec3(0.0);
    for (int i = 0; i < rays; ++i) {
        vec2 offset = rays == 1 ? vec2(0.0) : kSpread[i];
        colour += sky(origin, normalize(viewRay + across * offset.x + up * offset.y), scene);
    }
    gl_FragColor = vec4(colour / float(rays), 1.0);
}
