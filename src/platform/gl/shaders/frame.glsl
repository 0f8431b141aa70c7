// Per camera, shared by every surface program: one buffer upload per camera.
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uShadowMatrix;      // world to map: xy texture coordinates, z depth 0..1
    vec4 uCameraPos;         // xyz
    vec4 uAmbient;           // rgb
    vec4 uShadowParams;      // 1 / map size, normal offset (world), depth bias (map depth), strength
    ivec4 uCounts;           // directional lights, all lights, index of the shadow light (-1 none)
    vec4 uLightPos[8];       // xyz position, w 1 / range² (point and spot)
    vec4 uLightColor[8];     // rgb colour × intensity
    vec4 uLightDir[8];       // xyz direction it shines in, w cosine of the half cone (-2 for a point light)
};
