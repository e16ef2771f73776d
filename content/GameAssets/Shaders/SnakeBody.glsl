// The snake body: a glossy, rounded toy skin. The body texture carries data, not colour: red is the
// roundness of the cross-section (1 on the centre line, 0 at the edges), green the gloss highlight,
// blue the pattern and alpha the silhouette. One texture read, no loops.
#shader fragment
#version 300 es
precision mediump float;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Color;           // the snake's colour
uniform vec4 _StripeColor;      // a little lighter: the back's sheen
uniform vec4 _DotColor;         // much lighter: the pattern
uniform vec4 _OutlineColor;     // darker: the rim
uniform vec4 _HighlightColor;   // the gloss, its alpha its strength
out vec4 fragColor;

void main() {
    vec4 texel = texture(u_MainTex, v_TexCoord);
    float alpha = texel.a * v_Color.a;
    vec3 data = texel.rgb / max(texel.a, 0.004);  // the texels arrive premultiplied
    float roundness = data.r;

    // Pattern marks are a little softer towards the flanks, where the body turns away.
    vec3 skin = mix(u_Color.rgb, _DotColor.rgb, data.b * (0.55 + 0.45 * roundness));
    // A broad sheen along the back, then shading that darkens towards the flanks.
    skin = mix(skin, _StripeColor.rgb, 0.35 * smoothstep(0.75, 1.0, roundness));
    skin *= 0.62 + 0.38 * roundness;
    // The darker rim gives the toy its outline.
    skin = mix(skin, _OutlineColor.rgb, smoothstep(0.66, 0.4, roundness));
    // The glossy dash, brightest where the mask is full.
    skin = mix(skin, _HighlightColor.rgb, data.g * _HighlightColor.a * 0.8);

    fragColor = vec4(skin * alpha, alpha);
}
