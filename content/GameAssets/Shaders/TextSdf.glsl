// Distance-field text. The atlas alpha is 0.5 on a glyph's edge, rising inside and falling outside,
// reaching 0 a full spread away; the outline band starts at the edge and reaches outwards.
#shader fragment
#version 300 es
precision mediump float;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D u_MainTex;
uniform float _OutlineWidth;  // 0..1 of the field's reach
uniform vec4 _OutlineColor;
out vec4 fragColor;

// Coverage of the shape whose edge is at `edge`, smoothed over about one screen pixel whatever the
// text's size, since fwidth measures how fast the field changes per pixel.
float Coverage(float field, float edge) {
    float halfPixel = max(fwidth(field) * 0.5, 1e-4);
    return smoothstep(edge - halfPixel, edge + halfPixel, field);
}

void main() {
    float field = texture(u_MainTex, v_TexCoord).a;
    float face = Coverage(field, 0.5);
    vec4 faceColor = vec4(v_Color.rgb * v_Color.a, v_Color.a);
    if (_OutlineWidth <= 0.0) {
        fragColor = faceColor * face;
        return;
    }
    float outer = Coverage(field, 0.5 - 0.5 * _OutlineWidth);
    float outlineAlpha = _OutlineColor.a * v_Color.a;
    vec4 outlineColor = vec4(_OutlineColor.rgb * outlineAlpha, outlineAlpha);
    fragColor = mix(outlineColor, faceColor, face) * outer;
}
