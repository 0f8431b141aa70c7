#version 330 core
// Textures hold premultiplied colour; vertex colours come straight and are
// premultiplied here. A round dot is a crisp disc with a hotter middle and,
// when lit, a faint additive halo.
//
// A dot-matrix display is one quad over its glass: coordinates count dots
// from the top-left, and the texture holds one texel a dot (alpha 0: unlit,
// else 1 + 254 × the lit dot's alpha). Each pixel looks at its own dot and the
// eight around it, whose halos reach into it, and lays them over each other
// as if each had been a quad of its own: unlit dots first, then the lit ones.
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
const float kHot = 0.45;  // how much brighter a lit dot's middle is
vec4 litDot(vec4 texel, vec2 offset, float aa, float radius, float glowAmount) {
    float a = (texel.a * 255.0 - 1.0) / 254.0;
    float d = length(offset);
    float core = 1.0 - smoothstep(radius - aa, radius + aa, d);
    float hot = 1.0 + kHot * (1.0 - clamp(d / radius, 0.0, 1.0));
    float glow = glowAmount * exp(-d * d * 4.0) * (1.0 - core);
    return vec4(texel.rgb * a * (core * hot + glow), a * core);
}
void main() {
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vParams.x < 0.5) {
        fragColor = texture(uTexture, vUv) * c;
        return;
    }
    ivec2 size = textureSize(uTexture, 0);
    vec2 g = vUv;
    float aa = max(fwidth(g.x), 1e-4);
    ivec2 cell = ivec2(floor(g));
    vec4 p = vec4(0.0);
    bool inside = all(greaterThanEqual(cell, ivec2(0))) && all(lessThan(cell, size));
    if (inside && texelFetch(uTexture, cell, 0).a == 0.0) {
        // An unlit dot fills its own cell only; its quad was half as wide.
        float d = 2.0 * length(g - (vec2(cell) + 0.5));
        p = c * (1.0 - smoothstep(vParams.y - 2.0 * aa, vParams.y + 2.0 * aa, d));
    }
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            ivec2 n = cell + ivec2(dx, dy);
            if (any(lessThan(n, ivec2(0))) || any(greaterThanEqual(n, size))) continue;
            vec4 texel = texelFetch(uTexture, n, 0);
            vec2 offset = g - (vec2(n) + 0.5);
            if (texel.a == 0.0 || any(greaterThan(abs(offset), vec2(1.0)))) continue;
            vec4 src = litDot(texel, offset, aa, vParams.z, vParams.w);
            p = src + (1.0 - src.a) * p;
        }
    }
    fragColor = p;
}
