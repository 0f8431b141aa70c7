#version 330 core
// Keeps the emission above a threshold, at a quarter of the size: four
// bilinear taps average the 4×4 block of scene pixels under each texel, so
// small lamps do not flicker in and out as they move.
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;  // one scene pixel
uniform float uThreshold;
void main() {
    vec3 c = 0.25 * (texture(uSource, vUv + vec2(-1.0, -1.0) * uSourceTexel).rgb +
                     texture(uSource, vUv + vec2(1.0, -1.0) * uSourceTexel).rgb +
                     texture(uSource, vUv + vec2(-1.0, 1.0) * uSourceTexel).rgb +
                     texture(uSource, vUv + vec2(1.0, 1.0) * uSourceTexel).rgb);
    float peak = max(c.r, max(c.g, c.b));
    float keep = max(peak - uThreshold, 0.0) / max(peak, 1e-4);
    oColor = vec4(c * keep, 1.0);
}
