#version 330 core
// A contact disc: multiplies what is under it (blend DST_COLOR, ZERO) by a
// darkening that falls off smoothly from the centre to nothing at the rim.
in vec2 vUv;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oGlow;
uniform float uOpacity;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 >= 1.0) discard;
    float f = 1.0 - r2;
    float shade = 1.0 - uOpacity * f * f * f;
    oColor = vec4(vec3(shade), 1.0);
    oGlow = vec4(vec3(shade), 1.0);
}
