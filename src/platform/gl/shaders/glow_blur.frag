#version 330 core
// A 9-texel Gaussian along one axis in five lookups: each pair of outer
// texels is read by one bilinear tap placed between them by their weights.
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel along the blur direction
void main() {
    const float w[3] = float[](0.227027, 0.3162162, 0.0702703);
    const float o[3] = float[](0.0, 1.3846154, 3.2307692);
    vec3 c = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 3; ++i) {
        c += texture(uSource, vUv + uStep * o[i]).rgb * w[i];
        c += texture(uSource, vUv - uStep * o[i]).rgb * w[i];
    }
    oColor = vec4(c, 1.0);
}
