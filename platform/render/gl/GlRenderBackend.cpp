/*
 * Draws cameras and the UI overlay with OpenGL ES 3 into GPU copies of render textures, and blits
 * the screen's copy to the window. A camera pass gathers the scene's objects, plans mesh instances
 * into one buffer, draws the sun's shadow map, then draws opaque meshes, sky, transparent meshes
 * and painted extras, and ends with post-processing. Meshes, textures and targets are cached by
 * address or id and uploaded again when their version changes. A drawn target is handed a callback
 * that reads its pixels back when the CPU wants them. The GL calls share one context's state, so
 * passes set what they depend on and restore the depth mask.
 */
#include "GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

#include "CanvasPainter.h"
#include "GlyphAtlas.h"
#include "PaintList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/Graphics.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Volume.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace {

// Column-major 4x4 matrix, as GL reads it.
struct Mat4 {
    // Starts as the identity, and the builders below count on it: they write just the elements
    // that differ and leave the rest, such as the bottom row of a rigid transform.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Element (row, col) lies at col * 4 + row, so a translation (row 0 to 2, column 3) sits in
    // m[12] to m[14]. That is the order glUniformMatrix4fv takes without transposing, and the one
    // in which Instance::model feeds the shader's four column attributes.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    // With column vectors the right-hand matrix acts first: projection * view takes a world point
    // to camera space and then to clip space. Swapping the operands gives a different transform.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

// Position, rotation and scale as one matrix (scale first, then rotation, then translation).
Mat4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // The columns of a rotation matrix are the rotated axes, so rotating the three unit vectors
    // gives them directly. Scaling each column by its own factor applies the scale before the
    // rotation.
    Vector3 x = q * Vector3{1, 0, 0}, y = q * Vector3{0, 1, 0}, z = q * Vector3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x * s.x, r.at(1, 0) = x.y * s.x, r.at(2, 0) = x.z * s.x;
    r.at(0, 1) = y.x * s.y, r.at(1, 1) = y.y * s.y, r.at(2, 1) = y.z * s.y;
    r.at(0, 2) = z.x * s.z, r.at(1, 2) = z.y * s.z, r.at(2, 2) = z.z * s.z;
    r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z;
    return r;
}

// World to camera: x right, y up, z forward (the direction the camera looks).
Mat4 ViewOf(const Transform& t) {
    // The inverse of a rotation turns world directions into camera ones; the rotated world axes
    // become the columns. The transform's scale is not read, so a scaled camera object does not
    // stretch the picture.
    Quaternion inv = t.rotation().Inverse();
    Vector3 x = inv * Vector3{1, 0, 0}, y = inv * Vector3{0, 1, 0}, z = inv * Vector3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
    r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
    r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
    // The translation is the camera's position, turned into camera space and negated, so the
    // camera itself lands on the origin. An unrotated camera at (0, 0, -10) puts the world's
    // origin at z = +10, in front of it.
    Vector3 p = inv * t.position();
    r.at(0, 3) = -p.x, r.at(1, 3) = -p.y, r.at(2, 3) = -p.z;
    return r;
}

// Camera space (looking along +z) to clip space.
Mat4 ProjectionOf(const Camera& cam, float aspect) {
    Mat4 r;
    // Both projections map the near plane to depth -1 and the far plane to +1, GL's clip range,
    // and both divide by f - n, so the two planes must differ.
    float n = cam.nearClipPlane(), f = cam.farClipPlane();
    if (cam.orthographic()) {
        // The orthographic size is half the height of the view, kept above zero because it is a
        // divisor. With size 5 and aspect 2 the view spans 10 units in height and 20 in width.
        float h = std::max(1e-4f, cam.orthographicSize());
        r.at(0, 0) = 1 / (h * aspect);
        r.at(1, 1) = 1 / h;
        r.at(2, 2) = 2 / (f - n);
        r.at(2, 3) = -(f + n) / (f - n);
        return r;
    }
    // The field of view is the vertical angle in degrees; pi / 360 halves it and turns it into
    // radians in one step. At 90 degrees the half angle is 45 and t is 1.
    float t = 1 / std::tan(cam.fieldOfView() * std::numbers::pi_v<float> / 360);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // Clip w becomes the camera-space z, positive in front of the camera, which gives the
    // perspective divide. The identity's 1 in the last corner has to be cleared as well, or w
    // would be z + 1. At z = n the depth row gives -n, which divided by w = n is -1.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

// Maps x from 0 to w and y from 0 to h onto the whole viewport, with the origin at the lower left.
// For w = 800, x = 400 lands on 0, the middle. RenderOverlay uses it with the depth test off.
Mat4 Ortho(float w, float h) {
    Mat4 r;
    r.at(0, 0) = 2 / w, r.at(0, 3) = -1;
    r.at(1, 1) = 2 / h, r.at(1, 3) = -1;
    r.at(2, 2) = -1;
    return r;
}

// The six planes of a view-projection matrix; a sphere is outside when it is behind any of them.
struct Frustum {
    // Two planes for each clip axis, the lower bound first: left, right, bottom, top, near, far.
    // Each holds a normal pointing inwards and an offset.
    float p[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* pl = p[i * 2 + s];
                float sign = s ? -1.0f : 1.0f;
                // A point is inside when -w <= x <= w in clip space, and likewise for y and z.
                // Written as w + x >= 0 and w - x >= 0, these are sums and differences of the
                // matrix's rows, so the planes come out in world space.
                for (int c = 0; c < 4; ++c) pl[c] = vp.at(3, c) + sign * vp.at(i, c);
                // With a normal of unit length the plane equation yields a true distance, which
                // Outside can compare with a radius in world units.
                float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
                if (len > 0)
                    for (float& v : std::span<float>(pl, 4)) v /= len;
            }
    }
    // A sphere that touches a plane counts as inside. The test errs towards drawing: near a corner
    // a sphere can miss the view without being wholly behind a single plane, and it is then kept.
    bool Outside(const Vector3& c, float radius) const {
        for (const auto& pl : p)
            if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -radius) return true;
        return false;
    }
};

// The sun and the ambient light are worked out per vertex: the shapes are flat-faced, so it looks the same
// as per pixel, and the software driver spends its time on pixels. The shadow lookup and the few local
// lights (headlights, lamps) are per pixel: a road is one large face, and a beam's pool lies inside it.
constexpr int kMaxLocalLights = 4;

// The mesh shaders come in kinds, without SHADOWS (0), with hard (1) or soft ones (2), and for each number
// of LOCAL_LIGHTS (0 to 4): the
// software driver's cost grows with every value handed from vertex to pixel, so a picture without them does
// not pay for them, and it runs a loop of a fixed count far faster than one that stops early.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uLit;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vDirect;
out highp vec3 vShadow;
#endif
#if LOCAL_LIGHTS > 0
out highp vec3 vWorld;
out vec3 vNormal;
out vec3 vBase;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    // Two-sided: a face seen from behind is lit as its front.
    if (dot(n, uCameraPos - w.xyz) < 0.0) n = -n;
    float d = max(dot(n, -uLightDir), 0.0);
#if SHADOWS
    // The sun's part apart, so that the shadow can take it away.
    vColor = vec4(mix(iColor.rgb, iColor.rgb * uAmbient, uLit), iColor.a);
    vDirect = iColor.rgb * uLightColor * (d * uLit);
    vShadow = (uShadowMatrix * w).xyz;
#else
    vec3 lit = iColor.rgb * (uAmbient + uLightColor * d);
    vColor = vec4(mix(iColor.rgb, lit, uLit), iColor.a);
#endif
#if LOCAL_LIGHTS > 0
    vWorld = w.xyz;
    vNormal = n * uLit;
    vBase = iColor.rgb * uLit;
#endif
    vEmission = iEmission.rgb;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// The surface colour arrives lit from the vertex shader. With shadows the sun's part comes
// separately and is scaled by sunShare, then the local lights are added, the texture multiplies
// the sum, and emission is added last, so neither light nor texture dims it. A local light falls
// off as (1 - distance / range) squared, a quarter at half its range. A spot's cone rises from its
// edge to full strength three tenths of the way to cosine 1: for a half angle of 30 degrees, from
// 0.866 to about 0.906.
const char* kMeshFs = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTex;
uniform bool uTextured;
out vec4 oColor;
#if SHADOWS
precision mediump sampler2DShadow;
in vec3 vDirect;
in highp vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowBias;
uniform float uShadowTexel;  // half a texel of the map
// Without branches, which the software driver runs both ways: outside the map is in the sun.
float sunShare() {
    // Shadows fade out over the map's outer twentieth, so that where they stop draws no line.
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float inside = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0) * float(vShadow.z >= 0.0 && vShadow.z <= 1.0);
    vec3 at = vec3(vShadow.xy, vShadow.z - uShadowBias);
#if SHADOWS == 2
    // Four filtered lookups half a texel apart soften the edge over two texels.
    float lit = texture(uShadowMap, at + vec3(-uShadowTexel, -uShadowTexel, 0.0)) +
                texture(uShadowMap, at + vec3(uShadowTexel, -uShadowTexel, 0.0)) +
                texture(uShadowMap, at + vec3(-uShadowTexel, uShadowTexel, 0.0)) +
                texture(uShadowMap, at + vec3(uShadowTexel, uShadowTexel, 0.0));
    return mix(1.0, lit * 0.25, inside);
#else
    return mix(1.0, texture(uShadowMap, at), inside);
#endif
}
#endif
#if LOCAL_LIGHTS > 0
in highp vec3 vWorld;
in vec3 vNormal;
in vec3 vBase;
uniform highp vec4 uLocalPos[LOCAL_LIGHTS];  // position, range
uniform vec4 uLocalDir[LOCAL_LIGHTS];  // direction, cosine of the cone's half angle (below -1 for point lights)
uniform vec3 uLocalColor[LOCAL_LIGHTS];  // colour times intensity
vec3 localLight() {
    vec3 sum = vec3(0.0);
    // Flat faces: the normal is the same at every pixel of a face, unit length as the vertices gave it.
    vec3 n = vNormal;
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        highp vec3 toLight = uLocalPos[i].xyz - vWorld;
        highp float dist = length(toLight);
        vec3 l = toLight / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uLocalPos[i].w, 0.0, 1.0);
        float cone = uLocalDir[i].w < -1.0
                         ? 1.0
                         : smoothstep(uLocalDir[i].w, mix(uLocalDir[i].w, 1.0, 0.3), dot(-l, uLocalDir[i].xyz));
        sum += uLocalColor[i] * (fall * fall * cone * max(dot(n, l), 0.0));
    }
    return vBase * sum;
}
#endif
void main() {
    vec3 c = vColor.rgb;
#if SHADOWS
    c += vDirect * sunShare();
#endif
#if LOCAL_LIGHTS > 0
    c += localLight();
#endif
    vec4 px = vec4(c, vColor.a);
    // Most surfaces are flat colours: they skip the texture fetch.
    if (uTextured) px *= texture(uTex, vUv);
    oColor = vec4(px.rgb + vEmission, px.a);
}
)";

// Depth only, from the sun, for the shadow map.
const char* kShadowVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// The shadow framebuffer has no colour attachment, and depth is written without help from the
// shader, so there is nothing to compute here.
const char* kShadowFs = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky behind everything opaque: the camera's background colour at the horizon, deepening towards the
// zenith and hazier below the horizon.
const char* kSkyVs = R"(#version 300 es
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uForward + uRight * p.x + uUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised per pixel and its height picks the colour: 0 is the horizon, 1 straight
// up. Below the horizon the ground colour is reached in full at a height of -1/3, where -h * 3
// gets to 1.
const char* kSkyFs = R"(#version 300 es
precision mediump float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
    float h = normalize(vRay).y;
    vec3 c = h > 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, min(1.0, -h * 3.0));
    oColor = vec4(c, 1.0);
}
)";

// Shared by the scene's extras and the UI overlay. The attribute locations match the vertex array
// set up in Impl's constructor; positions are world units or screen pixels, depending on the
// matrix DrawPaint is given.
const char* kPaintVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Colour times texture. Shapes without a picture are drawn with the white texture, so their vertex
// colour comes through unchanged and one shader serves both kinds.
const char* kPaintFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

// Makes one triangle covering the viewport from the vertex number alone, without buffers. Vertices
// 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), which become the clip corners (-1, -1), (3, -1)
// and (-1, 3). The part inside the viewport has vUv running from 0 to 1.
const char* kPostVs = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The lens (barrel or pincushion distortion, and colour fringes towards the edges), bloom from a ring of
// wide taps around each pixel, then the colour adjustments, in one pass. vUv runs 0..1 over the viewport;
// uUvRect maps it onto the part of the source texture the viewport's picture is in.
const char* kPostFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uUvRect;
uniform vec2 uTexel;
uniform float uLens;
uniform float uLensScale;
uniform float uChroma;
uniform float uBloom;
uniform float uThreshold;
uniform float uSpread;
uniform vec3 uTint;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform float uHue;
out vec4 oColor;
vec2 source(vec2 uv) { return uUvRect.xy + clamp(uv, 0.0, 1.0) * uUvRect.zw; }
vec3 bright(vec2 uv) {
    vec3 c = texture(uTex, source(uv)).rgb;
    float l = max(c.r, max(c.g, c.b));
    return c * max(l - uThreshold, 0.0) / max(l, 1e-4);
}
void main() {
    vec2 uv = vUv;
    vec2 fromCentre = uv - 0.5;
    float r2 = dot(fromCentre, fromCentre) * 2.0;  // 1 in the corners
    // Negative strengths read from further out the further from the centre (barrel), positive nearer.
    if (uLens != 0.0) uv = 0.5 + fromCentre * (1.0 - 0.5 * uLens * r2) / uLensScale;
    vec4 src = texture(uTex, source(uv));
    vec3 c = src.rgb;
    if (uChroma > 0.0) {
        vec2 shift = fromCentre * r2 * uChroma * 0.03;
        c.r = texture(uTex, source(uv + shift)).r;
        c.b = texture(uTex, source(uv - shift)).b;
    }
    if (uBloom > 0.0) {
        vec3 glow = vec3(0.0);
        vec2 r = uTexel * uSpread;
        glow += bright(uv + vec2(r.x, 0.0)) + bright(uv - vec2(r.x, 0.0));
        glow += bright(uv + vec2(0.0, r.y)) + bright(uv - vec2(0.0, r.y));
        glow += bright(uv + r * 0.7) + bright(uv - r * 0.7);
        glow += bright(uv + vec2(r.x, -r.y) * 0.7) + bright(uv + vec2(-r.x, r.y) * 0.7);
        c += glow * (uBloom / 8.0) * uTint;
    }
    c *= uExposure * uFilter;
    c = (c - 0.5) * uContrast + 0.5;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(l), c, uSaturation);
    if (uHue != 0.0) {
        // Rotation about the grey axis.
        float s = sin(uHue), k = cos(uHue);
        vec3 a = vec3(0.57735);
        c = c * k + cross(a, c) * s + a * dot(a, c) * (1.0 - k);
    }
    oColor = vec4(clamp(c, 0.0, 1.0), src.a);
}
)";

// Returns 0 on failure, with the driver's log appended to error, so several failing shaders leave
// their messages in one string. The log is cut off at the size of the local buffer.
GLuint Compile(GLenum type, const char* src, std::string& error, const char* prefix = "") {
    GLuint s = glCreateShader(type);
    // GL joins the strings in this order. The version directive must come first in a shader: the
    // mesh sources carry none and get it from the prefix, while the other sources begin with their
    // own and are compiled with an empty prefix.
    const char* parts[2] = {prefix, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error, const char* prefix = "") {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error, prefix),
           f = Compile(GL_FRAGMENT_SHADER, fs, error, prefix);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader just marks it; GL frees it once the program that holds it is
    // deleted. No shader names need to be kept after linking.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error += log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// One kind of the mesh shaders and where its uniforms are.
struct MeshProgram {
    GLuint id = 0;
    // A uniform that a variant compiles out has location -1, and GL ignores a glUniform call on
    // -1. DrawGroupsWith can therefore set the common uniforms without asking which variant it
    // has.
    GLint uViewProj = -1, uTex = -1, uTextured = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
          uCameraPos = -1, uLit = -1, uShadowMatrix = -1, uShadowMap = -1, uShadowBias = -1,
          uShadowTexel = -1, uLocalPos = -1, uLocalDir = -1, uLocalColor = -1;

    bool Build(int shadows, int locals, std::string& error) {
        // The two defines select the shader's optional blocks. shadows = 2 and locals = 3 builds
        // the kind with soft shadow edges and a light loop of exactly three turns, so the program
        // must be used with three lights uploaded.
        const std::string prefix = std::string("#version 300 es\n#define SHADOWS ") +
                                   std::to_string(shadows) + "\n#define LOCAL_LIGHTS " +
                                   std::to_string(locals) + "\n";
        id = Link(kMeshVs, kMeshFs, error, prefix.c_str());
        if (!id) return false;
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        uViewProj = at("uViewProj"), uTex = at("uTex"), uTextured = at("uTextured");
        uLightDir = at("uLightDir"), uLightColor = at("uLightColor"), uAmbient = at("uAmbient");
        uCameraPos = at("uCameraPos"), uLit = at("uLit"), uShadowMatrix = at("uShadowMatrix");
        uShadowMap = at("uShadowMap"), uShadowBias = at("uShadowBias"), uShadowTexel = at("uShadowTexel");
        uLocalPos = at("uLocalPos"), uLocalDir = at("uLocalDir"), uLocalColor = at("uLocalColor");
        return true;
    }
};

// The point and spot lights a camera's meshes get, as the shader reads them.
struct LocalLights {
    // The arrays are packed the way glUniform4fv and glUniform3fv take them, with light i starting
    // at i * 4 or i * 3. Entries from count onwards stay zero and are not uploaded.
    int count = 0;
    float pos[kMaxLocalLights * 4] = {};
    float axis[kMaxLocalLights * 4] = {};
    float color[kMaxLocalLights * 3] = {};
    float reach[kMaxLocalLights * 4] = {};  // a sphere round what each lights: centre, radius
};

// The GPU side of one Mesh, kept in a map keyed by the mesh's address. The weak source neither
// keeps the mesh alive nor trusts the address: a new mesh can be allocated where a dead one was,
// and MeshOf notices by comparing the owners.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    float radius = 0;  // of the vertices about the origin, for culling
    Vector3 half;      // largest distance of the vertices from the origin along each axis
};

// The GPU side of one Texture, under the same scheme as GpuMesh: a weak owner to notice a reused
// address, and the version last uploaded.
struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
};

// The GPU side of a RenderTexture. The two colour buffers let post-processing read one while
// writing the other, since a texture cannot be sampled while it is being drawn into. Both
// framebuffers share the single depth buffer, so the depth is still valid after the two swap.
struct GpuTarget {
    int width = 0, height = 0;
    GLuint fbo[2] = {0, 0}, color[2] = {0, 0}, depth = 0;
    int current = 0;  // which colour buffer holds the picture
    // The CPU version this copy already reflects. The starting value stands for none, so a new
    // copy is filled from the CPU pixels the first time it is bound.
    std::uint64_t syncedVersion = ~0ull;
    long long lastUsedFrame = 0;
    // Alive while a read-back of this copy waits in its render texture; such a copy is kept however long
    // it goes unused, since it holds the only picture.
    std::weak_ptr<void> pendingReadback;
};

// One mesh instance as the shader reads it.
struct Instance {
    // The layout is read by the vertex shader as six vec4 attributes, locations 3 to 8: four
    // matrix columns, the colour and the emission, 96 bytes in all. DrawInstances works out its
    // offsets from that, so a field added or moved here must be matched there and in the shader.
    float model[16];
    float color[4];
    float emission[4];
};

// What two objects must share to go into one instanced draw. Colour and emission are left out
// because they travel with the instance, so differently tinted copies of a mesh still share a
// draw.
struct MeshGroupKey {
    const Mesh* mesh;
    const Texture* texture;
    bool lit;
    bool transparent;
    int cull;
    bool nearLights;  // within a local light's reach
    auto operator<=>(const MeshGroupKey&) const = default;
};

struct MeshGroup {
    // Shared ownership keeps the mesh and texture alive for the length of the plan, so
    // DrawInstances and TextureId find the same cached copies that PlanMeshes prepared.
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    bool lit = true, transparent = false;
    int cull = 0;             // the material's "_Cull": 0 none, 1 front faces, 2 back faces
    bool nearLights = false;  // drawn with the local lights; the rest of the picture goes without them
    std::vector<Instance> instances;
    // Parallel to instances: both are appended together, and the sort in PlanMeshes works on
    // indices so that the pair stays matched. The shadow casters' groups leave this empty, as they
    // are not sorted.
    std::vector<float> distances;  // of each instance to the camera, squared
    float distance = 0;            // nearest instance to the camera, squared (for transparent ordering)
};

// What a camera sees this frame, gathered in one walk over the objects.
struct Gathered {
    // These are plain pointers to components the scene owns. They hold for the one camera pass
    // that gathered them and must not be stored beyond it.
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<LineRenderer*> lines;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    const Light* sun = nullptr;
    std::vector<const Light*> locals;  // enabled point and spot lights
    std::vector<const Volume*> volumes;
};

// The picture of a base camera drawn below the screen's resolution or multisampled: drawn here, then
// resolved and scaled into the camera's viewport.
struct SceneBuffer {
    // The size and sample count are the key by which UseSceneBuffer decides whether the buffer can
    // be reused. With samples above 0, drawing goes to msFbo and fbo just receives the resolved
    // colour, so depth stays 0.
    int width = 0, height = 0, samples = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;  // multisampled, when samples > 0
    GLuint fbo = 0, color = 0, depth = 0;
};

// Depth from the sun over the camera's near view.
struct ShadowMap {
    int size = 0;
    GLuint fbo = 0, depth = 0;
};

// A mesh renderer's instance, kept for the camera's groups, the shadow casters' or both.
struct MeshCandidate {
    MeshGroupKey key;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    Instance instance;
    float distance;  // to the camera, squared
    bool seen, casts;
};

void SetColor(float* out, const Color& c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

}  // namespace

// The state behind the public class. It is held by a shared pointer, so that read-back callbacks
// left in render textures can hold a weak one and do nothing once the backend is gone. Building,
// using and destroying it all need the GL context to be current.
struct GlRenderBackend::Impl {
    bool ok = false;
    std::string error;
    MeshProgram meshPrograms[3 * (kMaxLocalLights + 1)];  // by the shadows' kind + 3 * local lights
    GLuint paintProgram = 0, postProgram = 0, shadowProgram = 0, skyProgram = 0;
    GLint uShadowViewProj = -1;
    GLint uSkyForward = -1, uSkyRight = -1, uSkyUp = -1, uZenith = -1, uHorizon = -1, uGround = -1;
    SceneBuffer scene;
    ShadowMap shadow;
    GLint maxSamples = 0;
    GLint uMvp = -1, uPaintTex = -1;
    GLint uPostTex = -1, uUvRect = -1, uLens = -1, uLensScale = -1, uChroma = -1, uTexel = -1, uBloom = -1,
          uThreshold = -1, uSpread = -1, uTint = -1, uExposure = -1, uContrast = -1, uSaturation = -1,
          uFilter = -1, uHue = -1;
    GLuint instanceVbo = 0, paintVao = 0, paintVbo = 0, postVao = 0, white = 0, particleTex = 0;
    std::map<const Mesh*, GpuMesh> meshes;
    std::map<const Texture*, GpuTexture> textures;
    std::map<std::uint64_t, GpuTarget> targets;
    std::shared_ptr<GlyphAtlas> atlas;
    long long frame = 0;
    std::uint64_t screenId = 0;  // the screen surface the window shows
    long long drawCalls = 0, drawCallsTaken = 0;
    PaintList paint;  // reused between draws

    Impl() {
        bool meshes = true;
        // k runs over three shadow kinds for each light count, so k = 11 is soft shadows (11 % 3 =
        // 2) with three lights (11 / 3 = 3). DrawGroups finds the program again as shadows + 3 *
        // lights, and the two formulas must agree. Build stands before the && so that the
        // remaining kinds are still built, and their errors collected, after one has failed.
        for (int k = 0; k < 3 * (kMaxLocalLights + 1); ++k)
            meshes = meshPrograms[k].Build(k % 3, k / 3, error) && meshes;
        paintProgram = Link(kPaintVs, kPaintFs, error);
        postProgram = Link(kPostVs, kPostFs, error);
        shadowProgram = Link(kShadowVs, kShadowFs, error);
        skyProgram = Link(kSkyVs, kSkyFs, error);
        // Leaving here keeps ok false, and cameras, overlays and clears then return without
        // drawing. The GL names not yet made stay 0, which the destructor can pass to GL's delete
        // calls because they ignore 0.
        if (!meshes || !paintProgram || !postProgram || !shadowProgram || !skyProgram) {
            Log::Error("Renderer: the shaders did not build: " + error);
            return;
        }
        uShadowViewProj = glGetUniformLocation(shadowProgram, "uViewProj");
        uSkyForward = glGetUniformLocation(skyProgram, "uForward");
        uSkyRight = glGetUniformLocation(skyProgram, "uRight");
        uSkyUp = glGetUniformLocation(skyProgram, "uUp");
        uZenith = glGetUniformLocation(skyProgram, "uZenith");
        uHorizon = glGetUniformLocation(skyProgram, "uHorizon");
        uGround = glGetUniformLocation(skyProgram, "uGround");
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        uMvp = glGetUniformLocation(paintProgram, "uMvp");
        uPaintTex = glGetUniformLocation(paintProgram, "uTex");
        uPostTex = glGetUniformLocation(postProgram, "uTex");
        uTexel = glGetUniformLocation(postProgram, "uTexel");
        uUvRect = glGetUniformLocation(postProgram, "uUvRect");
        uLens = glGetUniformLocation(postProgram, "uLens");
        uLensScale = glGetUniformLocation(postProgram, "uLensScale");
        uChroma = glGetUniformLocation(postProgram, "uChroma");
        uBloom = glGetUniformLocation(postProgram, "uBloom");
        uThreshold = glGetUniformLocation(postProgram, "uThreshold");
        uSpread = glGetUniformLocation(postProgram, "uSpread");
        uTint = glGetUniformLocation(postProgram, "uTint");
        uExposure = glGetUniformLocation(postProgram, "uExposure");
        uContrast = glGetUniformLocation(postProgram, "uContrast");
        uSaturation = glGetUniformLocation(postProgram, "uSaturation");
        uFilter = glGetUniformLocation(postProgram, "uFilter");
        uHue = glGetUniformLocation(postProgram, "uHue");

        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &paintVao);
        glGenBuffers(1, &paintVbo);
        glBindVertexArray(paintVao);
        glBindBuffer(GL_ARRAY_BUFFER, paintVbo);
        // The enabled arrays, their offsets and the buffer they read are recorded in paintVao, so
        // DrawPaint has just to bind it and refill paintVbo. The attribute numbers match kPaintVs.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                              reinterpret_cast<void*>(offsetof(PaintVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                              reinterpret_cast<void*>(offsetof(PaintVertex, r)));
        // An empty vertex array. The sky and post-processing triangles come from gl_VertexID, but
        // a vertex array is still bound for the draw.
        glGenVertexArrays(1, &postVao);
        glBindVertexArray(0);

        white = MakeTexture(1, 1, [](int, int) { return Color32(255, 255, 255, 255); });
        // A soft round dot for particles.
        particleTex = MakeTexture(32, 32, [](int x, int y) {
            // Texel centres are mapped to -1..1 about the middle: x = 0 gives -0.96875 and x = 31
            // gives 0.96875. The distance d exceeds 1 in the corners, where the clamp makes the
            // dot fully transparent.
            float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            // The smoothstep curve a * a * (3 - 2a) levels off at the centre and at the rim, so
            // the dot shows no hard edge. Halfway out, a = 0.5 gives half the full alpha, 127.
            return Color32(255, 255, 255, static_cast<std::uint8_t>(255 * a * a * (3 - 2 * a)));
        });
        atlas = GlyphAtlas::Default();
        ok = true;
    }

    ~Impl() {
        // The read-back callbacks still held by render textures are not called off here: they hold
        // weak pointers, which no longer lock once this object is being destroyed.
        for (auto& [k, m] : meshes) DeleteMesh(m);
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : targets) DeleteTarget(t);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &paintVbo);
        glDeleteVertexArrays(1, &paintVao);
        glDeleteVertexArrays(1, &postVao);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &particleTex);
        for (MeshProgram& p : meshPrograms) glDeleteProgram(p.id);
        glDeleteProgram(paintProgram);
        glDeleteProgram(postProgram);
        glDeleteProgram(shadowProgram);
        glDeleteProgram(skyProgram);
        DeleteSceneBuffer(scene);
        glDeleteFramebuffers(1, &shadow.fbo);
        glDeleteTextures(1, &shadow.depth);
    }

    // Fills a texture from pixel(x, y), where row 0 is the one at texture coordinate v = 0. It is
    // left bound on the active texture unit.
    template <class F>
    static GLuint MakeTexture(int w, int h, F&& pixel) {
        // Widened before multiplying, so the product is not computed in int.
        std::vector<Color32> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    static void DeleteMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }

    static void DeleteTarget(GpuTarget& t) {
        glDeleteFramebuffers(2, t.fbo);
        glDeleteTextures(2, t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }

    // The GPU copy of a texture, uploaded again after each Apply.
    GLuint TextureId(const std::shared_ptr<Texture>& tex) {
        // A missing or empty texture draws as plain white. DrawGroupsWith compares the result with
        // white to tell the shader to skip the texture fetch, so the same id must be returned for
        // these cases.
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return white;
        auto& g = textures[tex.get()];
        // The map is keyed by address, and a new texture may sit where a destroyed one was. If the
        // recorded owner is not this very texture, the old GPU copy is dropped and the entry
        // starts afresh.
        if (g.source.lock() != tex) {
            if (g.id) glDeleteTextures(1, &g.id);
            g = GpuTexture{tex, 0, 0};
        }
        // The id is tested as well as the version, because a fresh entry records version 0 and a
        // texture whose version is also 0 would otherwise pass as uploaded.
        if (!g.id || g.version != tex->version()) {
            if (!g.id) glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->GetPixels32().data());
            bool point = tex->filterMode() == FilterMode::Point;
            // Point filtering reads exact texels from the full-size picture, so mipmaps are not
            // built for it even when the texture asks for them. The minifying filter below must
            // agree: a mipmap filter on a texture without mipmaps leaves it incomplete, and it
            // would not sample properly.
            bool mips = tex->mipmaps() && !point;
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.version = tex->version();
        }
        return g.id;
    }

    // The GPU copy of a mesh, with normals worked out from its triangles.
    GpuMesh* MeshOf(const std::shared_ptr<Mesh>& mesh) {
        // A missing mesh, or one without triangles, gives nullptr. PlanMeshes skips such objects,
        // which is why DrawInstances can use the result for a planned mesh without testing it.
        if (!mesh || mesh->triangles().empty()) return nullptr;
        auto& g = meshes[mesh.get()];
        if (g.source.lock() != mesh) {
            if (g.vao) DeleteMesh(g);
            g = GpuMesh{};
            g.source = mesh;
        }
        // The vertex array is tested first because a new entry records version 0, which a mesh may
        // have too. The pointer stays valid while other meshes are added, since map nodes do not
        // move; it ends when ForgetStaleTargets erases the entry.
        if (g.vao && g.version == mesh->version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        const auto& v = mesh->vertices();
        const auto& uv = mesh->uv();
        const auto& tri = mesh->triangles();
        std::vector<Vector3> normals(v.size());
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            Vector3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            // The cross product is left at its full length, twice the triangle's area, so at a
            // shared vertex larger triangles pull the normal harder. A flat look needs vertices
            // that faces do not share.
            Vector3 n = Vector3::Cross(b - a, c - a);
            normals[tri[i]] += n, normals[tri[i + 1]] += n, normals[tri[i + 2]] += n;
        }
        std::vector<float> data;
        data.reserve(v.size() * 8);
        g.radius = 0;
        g.half = {0, 0, 0};
        for (std::size_t i = 0; i < v.size(); ++i) {
            g.half = {std::max(g.half.x, std::abs(v[i].x)), std::max(g.half.y, std::abs(v[i].y)),
                      std::max(g.half.z, std::abs(v[i].z))};
            // A vertex in no triangle, or just in ones without area, has a zero sum, which cannot
            // be normalised; it gets an upward normal instead. A vertex beyond the end of the uv
            // list gets (0, 0).
            Vector3 n =
                normals[i].SqrMagnitude() > 0 ? normals[i] / normals[i].Magnitude() : Vector3{0, 1, 0};
            Vector2 t = i < uv.size() ? uv[i] : Vector2{0, 0};
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y});
            g.radius = std::max(g.radius, v[i].Magnitude());
        }
        std::vector<GLuint> idx(tri.begin(), tri.end());
        // The vertex array must be bound before the index buffer, because the index buffer's
        // binding is part of the vertex array's state. DrawInstances relies on that and binds no
        // index buffer of its own.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
                     idx.data(), GL_STATIC_DRAW);
        // Eight floats a vertex: position at 0, normal at 3, texture coordinates at 6. They feed
        // shader locations 0 to 2; the shadow shader reads location 0 alone from the same array.
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(3 + i);
            // Locations 3 to 8 advance once per instance instead of once per vertex. Their
            // pointers are not set here, since the place in the instance buffer differs from draw
            // to draw; DrawInstances sets them.
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(idx.size());
        g.version = mesh->version();
        return &g;
    }

    // Fills px with the target's current picture when the CPU asks for it. If the backend or the
    // copy is gone, or the copy's size no longer matches px, px is left as it was. It leaves the
    // target's framebuffer bound, so a draw that follows must bind its own.
    static void ReadBack(const std::weak_ptr<Impl>& weak, std::uint64_t id, std::vector<Color32>& px) {
        auto self = weak.lock();
        if (!self) return;
        auto it = self->targets.find(id);
        if (it == self->targets.end()) return;
        GpuTarget& t = it->second;
        if (px.size() != static_cast<std::size_t>(t.width) * t.height) return;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }

    // The GPU copy of a target, made current for drawing; pixels written on the CPU since the last draw
    // are uploaded first.
    GpuTarget& Bind(RenderTexture& target) {
        // A resized screen is a new surface; the old one is gone, and with it any use for its copy.
        if (&target == &Graphics::screen() && screenId != target.id()) {
            if (auto old = targets.find(screenId); old != targets.end()) {
                DeleteTarget(old->second);
                targets.erase(old);
            }
            screenId = target.id();
        }
        GpuTarget& t = targets[target.id()];
        // A size change needs new storage, so the copy is rebuilt from nothing. Its reset
        // syncedVersion then makes the block below upload the CPU pixels. On a brand-new entry
        // DeleteTarget gets zeros, which GL ignores.
        if (t.width != target.width() || t.height != target.height() || !t.fbo[0]) {
            DeleteTarget(t);
            t = GpuTarget{};
            t.width = target.width(), t.height = target.height();
            glGenFramebuffers(2, t.fbo);
            glGenTextures(2, t.color);
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
            for (int i = 0; i < 2; ++i) {
                glBindTexture(GL_TEXTURE_2D, t.color[i]);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[i]);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color[i], 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
            }
        }
        t.lastUsedFrame = frame;
        // Both colour buffers belong to the picture in turn, so the upload goes to the current
        // one. syncedVersion is not updated here but in Drawn, once drawing has finished.
        if (t.syncedVersion != target.cpuVersion()) {
            glBindTexture(GL_TEXTURE_2D, t.color[t.current]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            target.pixels().data());
        }
        // Callers that go on to bind another framebuffer, as the shadow map and the scene buffer
        // do, must bind this one again before drawing into the target.
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
        return t;
    }

    // After drawing: the CPU copy is stale until read back.
    void Drawn(RenderTexture& target, std::weak_ptr<Impl> weak) {
        GpuTarget& t = targets[target.id()];
        // Recording the CPU version here tells the next Bind that the GPU copy is the newer one.
        // Without it, that Bind would upload the old CPU pixels over what was just drawn.
        t.syncedVersion = target.cpuVersion();
        std::uint64_t id = target.id();
        // The value means nothing; the pointer's lifetime is the signal. The callback holds the
        // strong reference and the copy a weak one, so pendingReadback expires when the last copy
        // of the callback is destroyed, and ForgetStaleTargets may then drop the target.
        auto pending = std::make_shared<int>(0);
        t.pendingReadback = pending;
        target.SetPendingReadback([weak, id, pending](std::vector<Color32>& px) { ReadBack(weak, id, px); });
    }

    static Gathered Gather(const Camera& cam) {
        Gathered g;
        Engine* e = Engine::Current();
        if (!e) return g;
        const int mask = cam.cullingMask();
        // Starts below zero so that a directional light of intensity 0 still becomes the sun and
        // replaces the default one. Among several the strongest wins, and on a tie the first one
        // visited.
        float sunPower = -1;
        e->VisitObjects(false, [&](GameObject& go) {
            // The layer is cut to 0..31 so that the shift stays within the mask. Lights and
            // volumes are handled before this result is looked at: they affect the picture
            // whatever layer they are on, while renderers must be on a layer the camera sees.
            bool inMask = (mask & (1 << (go.layer() & 31))) != 0;
            for (Component* c : go.GetComponents<Component>()) {
                if (!c->enabled()) continue;
                if (auto* l = dynamic_cast<Light*>(c)) {
                    if (l->type() == LightType::Directional) {
                        if (l->intensity() > sunPower) {
                            g.sun = l;
                            sunPower = l->intensity();
                        }
                    } else if (l->intensity() > 0 && l->range() > 0) {
                        g.locals.push_back(l);
                    }
                } else if (auto* v = dynamic_cast<Volume*>(c)) {
                    if (v->isApplied()) g.volumes.push_back(v);
                } else if (!inMask) {
                    continue;
                } else if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
                    g.meshes.push_back(m);
                } else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(c)) {
                    g.skinned.push_back(sk);
                } else if (auto* lr = dynamic_cast<LineRenderer*>(c)) {
                    g.lines.push_back(lr);
                } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
                    g.sprites.push_back(s);
                } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
                    g.particles.push_back(p);
                }
            }
            return true;
        });
        return g;
    }

    void Clear(const Camera& cam) {
        auto flags = cam.clearFlags();
        GLbitfield bits = 0;
        // The sky is a later pass behind the opaque meshes, but the colour is cleared for it too.
        // Drawing a whole new picture in this way is also what lets RenderCamera use a separate
        // buffer.
        if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
            Color c = cam.backgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (flags != CameraClearFlags::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
        if (bits) {
            // glClear obeys the write masks and the scissor box. A depth mask left off would keep
            // the old depth, and the scissor that RenderCamera sets beforehand keeps the clear
            // inside the camera's viewport.
            glDepthMask(GL_TRUE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClear(bits);
        }
    }

    // The sun's direction (normalised) and its colour times intensity; a default sun without one.
    static void SunOf(const Gathered& g, Vector3& dir, Color& light) {
        // These values light a scene without a directional light. FitSunView turns shadows off in
        // that case, so the default sun casts none.
        dir = {0.35f, -0.8f, 0.45f};
        Color color{1, 0.97f, 0.9f, 1};
        float intensity = 0.75f;
        if (g.sun) {
            dir = g.sun->transform().forward();
            color = g.sun->color();
            intensity = g.sun->intensity();
        }
        // The shaders and FitSunView expect a unit vector pointing the way the light travels; a
        // zero direction becomes straight down.
        dir = dir.SqrMagnitude() > 0 ? dir / dir.Magnitude() : Vector3{0, -1, 0};
        light = Color{color.r * intensity, color.g * intensity, color.b * intensity, 1};
    }

    // Where the shadow map looks from: along the sun's direction, a square round the camera's view out to
    // the quality level's shadow distance, reaching back towards the sun for tall casters. Its middle moves
    // in whole texels, so shadow edges keep still while the camera moves.
    struct SunView {
        bool on = false;
        Mat4 viewProj;  // world to the map's clip space
        Mat4 toMap;     // world to the map's texture coordinates and depth, 0..1
        float bias = 0;
        int size = 0;
        bool soft = false;  // edges filtered over two texels
    };

    static SunView FitSunView(const Gathered& g, const Camera& cam, float aspect, const QualityLevel& q) {
        SunView v;
        // With no real sun, a sun whose shadows are off, or a quality level without shadows, the
        // returned view has on = false. Callers then skip the shadow map and pick the mesh shaders
        // without shadows.
        if (!g.sun || !g.sun->shadows() || q.shadowDistance <= 0 || q.shadowResolution <= 0) return v;
        Vector3 dir;
        Color unused;
        SunOf(g, dir, unused);
        const Transform& ct = cam.transform();
        const Vector3 pos = ct.position(), fwd = ct.forward(), right = ct.right(), up = ct.up();
        const float nearZ = cam.nearClipPlane(), farZ = std::min(cam.farClipPlane(), q.shadowDistance);
        if (farZ <= nearZ) return v;
        Vector3 corners[8];
        // The eight corners of the part of the view that gets shadows: the first four on the near
        // plane, the rest at the shadow distance. Bit 0 of i chooses right or left, bit 1 up or
        // down. An orthographic view is as wide at the far end as at the near one.
        for (int i = 0; i < 8; ++i) {
            const float z = i < 4 ? nearZ : farZ;
            float hy = cam.orthographic() ? cam.orthographicSize()
                                          : z * std::tan(cam.fieldOfView() * std::numbers::pi_v<float> / 360);
            float hx = hy * aspect;
            corners[i] = pos + fwd * z + right * (i & 1 ? hx : -hx) + up * (i & 2 ? hy : -hy);
        }
        const Vector3 lz = dir;
        // A second axis is needed to build the sun's frame, and it must not be nearly parallel to
        // the light, or the cross product shrinks to nothing. World up serves unless the light is
        // almost vertical; then world x does.
        const Vector3 helper = std::abs(lz.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
        const Vector3 lx = Vector3::Cross(helper, lz).Normalized(), ly = Vector3::Cross(lz, lx);
        const Vector3 axes[3] = {lx, ly, lz};
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (const Vector3& c : corners)
            for (int k = 0; k < 3; ++k) {
                // Measures the corners along the sun's own axes, giving the box that the map has
                // to cover: sideways in the first two, along the light in the third.
                const float along = Vector3::Dot(axes[k], c);
                lo[k] = std::min(lo[k], along), hi[k] = std::max(hi[k], along);
            }
        // A square whose side moves in whole metres and whose middle moves in whole texels.
        const float radius = std::ceil(std::max(hi[0] - lo[0], hi[1] - lo[1]) / 2);
        // The world size of one map texel. If the box is 79 across, the radius is 39.5 rounded up
        // to 40, and a map of 1024 texels has texels of 80 / 1024, about 0.078.
        const float texel = 2 * radius / q.shadowResolution;
        float middle[2];
        for (int k = 0; k < 2; ++k) middle[k] = std::floor((lo[k] + hi[k]) / 2 / texel) * texel;
        constexpr float kReachBack = 120;  // towards the sun, for casters outside the view
        // The map's depth starts this far before the nearest view corner, so that something
        // standing between the sun and the view still casts into it, and ends at the corner
        // farthest along the light.
        const float nearest = lo[2] - kReachBack, depth = hi[2] - nearest;
        Mat4 view;
        const float offset[3] = {middle[0], middle[1], nearest};
        for (int r = 0; r < 3; ++r) {
            // The axes go in as rows, so that multiplying by a point takes its dot product with
            // each of them. The offsets are measured along those same axes and can be subtracted
            // directly.
            view.at(r, 0) = axes[r].x, view.at(r, 1) = axes[r].y, view.at(r, 2) = axes[r].z;
            view.at(r, 3) = -offset[r];
        }
        Mat4 proj;
        proj.at(0, 0) = 1 / radius, proj.at(1, 1) = 1 / radius;
        // Depth 0, at the start of the reach, becomes -1, and the full depth becomes +1. The light
        // looks along +z here, so no sign is turned.
        proj.at(2, 2) = 2 / depth, proj.at(2, 3) = -1;
        Mat4 half;
        // Turns clip coordinates of -1..1 into the 0..1 that texture lookups and stored depths
        // use: -1 gives 0 and 1 gives 1.
        for (int r = 0; r < 3; ++r) half.at(r, r) = 0.5f, half.at(r, 3) = 0.5f;
        v.on = true;
        v.viewProj = proj * view;
        v.toMap = half * v.viewProj;
        // Two texels' worth of world distance, expressed in the map's 0..1 depth. With texels of
        // 0.078 and a depth of 240 this is about 0.00065. Tying it to the texel size keeps the
        // offset in step when the distance or the resolution changes.
        v.bias = 2 * texel / depth;
        v.size = q.shadowResolution;
        v.soft = q.softShadows;
        return v;
    }

    // What the mesh passes draw: the camera's groups in drawing order and the sun's casters by mesh, their
    // instances in one buffer (the camera's first).
    struct MeshPlan {
        std::map<MeshGroupKey, MeshGroup> groups;
        // Points into groups, in drawing order, with offsets running parallel to it. Moving the
        // plan keeps these pointers good because a map's nodes stay where they are; a copy would
        // still point into the plan it was copied from.
        std::vector<MeshGroup*> order;
        std::vector<std::size_t> offsets;
        std::map<const Mesh*, MeshGroup> casters;
        std::vector<std::size_t> casterOffsets;  // in the casters' order
    };

    // Half the height of a mesh's box as placed in the world.
    static float HalfHeight(const GpuMesh& mesh, const Quaternion& rotation, const Vector3& scale) {
        // Adds up how much each of the box's three half sides contributes to the height once
        // turned. A slab with half sides 2, 0.05 and 2 measures 0.05 lying flat, but 2 when stood
        // on edge.
        return std::abs((rotation * Vector3{1, 0, 0}).y) * mesh.half.x * std::abs(scale.x) +
               std::abs((rotation * Vector3{0, 1, 0}).y) * mesh.half.y * std::abs(scale.y) +
               std::abs((rotation * Vector3{0, 0, 1}).y) * mesh.half.z * std::abs(scale.z);
    }

    MeshPlan PlanMeshes(const Gathered& g, const Camera& cam, const Mat4& viewProj, const SunView& sun,
                        const LocalLights& locals) {
        MeshPlan plan;
        const Frustum frustum(viewProj);
        // When the sun's view is off this is built from an identity matrix and means nothing, so
        // its result is used just behind the test of sun.on.
        const Frustum sunFrustum(sun.viewProj);
        const Vector3 camPos = cam.transform().position();
        // A skinned mesh is drawn as its object's rigid mesh: the driver figure poses by moving its pieces,
        // not by bending them.
        std::vector<std::pair<Renderer*, std::shared_ptr<Mesh>>> drawn;
        drawn.reserve(g.meshes.size() + g.skinned.size());
        for (MeshRenderer* r : g.meshes)
            if (auto* filter = r->gameObject().GetComponent<MeshFilter>())
                drawn.emplace_back(r, filter->sharedMesh());
        for (SkinnedMeshRenderer* r : g.skinned) drawn.emplace_back(r, r->sharedMesh());
        for (auto& [r, mesh] : drawn) {
            auto material = r->sharedMaterial();
            GpuMesh* gpu = MeshOf(mesh);
            if (!gpu) continue;
            const Transform& t = r->transform();
            Vector3 pos = t.position(), scale = t.lossyScale();
            // The culling sphere has to hold the mesh however it is stretched, so the largest
            // scale factor is applied to the whole radius; the absolute values allow for mirrored
            // objects.
            float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            const bool seen = !frustum.Outside(pos, gpu->radius * s);
            // An object outside the camera's view may still throw a shadow into it, so the two
            // tests are separate, and an object is dropped when it fails both.
            bool casts = sun.on && !sunFrustum.Outside(pos, gpu->radius * s);
            if (!seen && !casts) continue;
            Color color = material ? material->color() : Color::white();
            Color emission = material && material->HasProperty("_EmissionColor")
                                 ? material->GetColor("_EmissionColor")
                                 : Color::black();
            // Colours set on the renderer's property block override the material's. This comes
            // before the transparency test, so an object faded through its block is treated as
            // transparent even if its material is opaque.
            if (r->HasPropertyBlock()) {
                MaterialPropertyBlock block;
                r->GetPropertyBlock(block);
                if (block.HasColor(Material::kMainColor)) color = block.GetColor(Material::kMainColor);
                if (block.HasColor("_EmissionColor")) emission = block.GetColor("_EmissionColor");
            }
            std::shared_ptr<Texture> tex = material ? material->mainTexture() : nullptr;
            // Decided by the shader's name: a name containing Unlit turns lighting off, and an
            // object without a material is lit.
            bool lit = !material || material->shader().find("Unlit") == std::string::npos;
            // Decided by the colour's alpha alone. Transparency held in the texture does not put
            // an object in the blended pass.
            bool transparent = color.a < 0.999f;
            // Glass lets the sun through; unlit surfaces are marks on others; and flat things lying on the
            // ground (the ground, roads, markings) would only shade themselves.
            casts = casts && lit && !transparent && HalfHeight(*gpu, t.rotation(), scale) > 0.15f;
            if (!seen && !casts) continue;
            int cull = material && material->HasProperty("_Cull") ? material->GetInt("_Cull") : 0;
            Instance inst;
            std::memcpy(inst.model, Trs(pos, t.rotation(), scale).m, sizeof inst.model);
            SetColor(inst.color, color);
            SetColor(inst.emission, emission);
            if (casts) {
                // Casters are grouped by mesh alone, since the depth pass reads nothing but
                // positions and matrices; copies with different textures or colours go into one
                // draw.
                MeshGroup& caster = plan.casters[mesh.get()];
                if (caster.instances.empty()) caster.mesh = mesh;
                caster.instances.push_back(inst);
            }
            if (!seen) continue;
            // Transparent groups keep one far-to-near order, so they go without the local lights.
            bool nearLights = false;
            if (lit && !transparent)
                for (int k = 0; k < locals.count && !nearLights; ++k) {
                    const float* reach = locals.reach + k * 4;
                    // The light's reach and the object are both spheres, and they overlap when
                    // their centres are closer than the sum of the radii. Comparing squares spares
                    // the square root. Objects out of reach are drawn with the cheaper shader.
                    const float r = reach[3] + gpu->radius * s;
                    nearLights = (pos - Vector3{reach[0], reach[1], reach[2]}).SqrMagnitude() < r * r;
                }
            MeshGroupKey key{mesh.get(), tex.get(), lit, transparent, cull, nearLights};
            MeshGroup& group = plan.groups[key];
            if (group.instances.empty()) {
                group.mesh = mesh, group.texture = tex, group.lit = lit, group.transparent = transparent;
                group.cull = cull, group.nearLights = nearLights;
                // Larger than the squared distances to be met, so that the first instance's
                // distance replaces it in the minimum below.
                group.distance = 1e30f;
            }
            group.instances.push_back(inst);
            float d = (pos - camPos).SqrMagnitude();
            group.distances.push_back(d);
            group.distance = std::min(group.distance, d);
        }

        std::size_t total = 0;
        // The pointers are taken after the grouping is finished. The total also counts the
        // casters, whose instances go into the same buffer.
        for (auto& [k, grp] : plan.groups) {
            plan.order.push_back(&grp);
            total += grp.instances.size();
        }
        for (auto& [k, grp] : plan.casters) total += grp.instances.size();
        if (total == 0) return plan;
        // Opaque first, then transparent far to near.
        std::stable_sort(plan.order.begin(), plan.order.end(), [](const MeshGroup* a, const MeshGroup* b) {
            // The sort is stable and treats opaque groups as equal, so these keep the map's order;
            // transparent groups are ordered by their nearest instance, farthest first.
            if (a->transparent != b->transparent) return !a->transparent;
            return a->transparent && a->distance > b->distance;
        });
        std::vector<Instance> all;
        all.reserve(total);
        for (MeshGroup* grp : plan.order) {
            // Counted in instances, not bytes. If the first group has 10 instances, the second
            // starts at 10, and DrawInstances turns that into byte 960.
            plan.offsets.push_back(all.size());
            // Opaque near to far, so the depth test spares the hidden pixels their shading; transparent
            // far to near, so they blend over what is behind them.
            std::vector<std::uint32_t> order(grp->instances.size());
            for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
            const bool nearFirst = !grp->transparent;
            std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return nearFirst ? grp->distances[a] < grp->distances[b]
                                 : grp->distances[a] > grp->distances[b];
            });
            for (std::uint32_t k : order) all.push_back(grp->instances[k]);
        }
        for (auto& [k, grp] : plan.casters) {
            // Filled in the map's own order. DrawShadowMap walks the same map with a running
            // index, so the two loops must go through it in the same way.
            plan.casterOffsets.push_back(all.size());
            all.insert(all.end(), grp.instances.begin(), grp.instances.end());
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Replaces the buffer's contents for each camera. A plan's offsets are therefore good
        // until the next call of PlanMeshes, and its draws must be finished before then.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                     GL_STREAM_DRAW);
        return plan;
    }

    // One instanced draw of a group whose instances start at offset in the instance buffer.
    void DrawInstances(const MeshGroup& grp, std::size_t offset) {
        // Returns the entry that PlanMeshes already built, without another upload while the mesh's
        // version is unchanged.
        GpuMesh* gpu = MeshOf(grp.mesh);
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // GL ES 3.0 has no draw call that starts at a given instance, so the six attribute
        // pointers are moved instead. For offset 10 the matrix columns begin at byte 960 and the
        // colour, attribute 4 of the six, at 960 + 64 = 1024.
        const auto base = offset * sizeof(Instance);
        for (int a = 0; a < 6; ++a)
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(grp.instances.size()));
        ++drawCalls;
    }

    void UseShadowMap(int size) {
        // Called for each shadowed picture, but storage is allocated just when the resolution
        // changes. The early return binds nothing, which is why DrawShadowMap binds the
        // framebuffer itself.
        if (shadow.size == size) return;
        if (!shadow.fbo) {
            glGenFramebuffers(1, &shadow.fbo);
            glGenTextures(1, &shadow.depth);
        }
        shadow.size = size;
        glBindTexture(GL_TEXTURE_2D, shadow.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in the lookup, with the driver's filtering softening the edge over a texel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow.depth, 0);
        // A framebuffer with depth alone has no colour to write or read; both are switched off so
        // that it does not refer to a missing attachment.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    void DrawShadowMap(const MeshPlan& plan, const SunView& sun) {
        UseShadowMap(sun.size);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
        glViewport(0, 0, sun.size, sun.size);
        // The scissor box would limit both the clear and the drawing to some earlier viewport.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        // Both sides of a face go into the map, so open or single-sided shapes cast a shadow from
        // whichever side the sun meets.
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth a little away from the sun, more for faces seen at a slant, so
        // that a lit face does not shade itself through rounding. The shader's own bias is applied
        // on top of this.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(uShadowViewProj, 1, GL_FALSE, sun.viewProj.m);
        std::size_t i = 0;
        for (const auto& [k, grp] : plan.casters) DrawInstances(grp, plan.casterOffsets[i++]);
        glBindVertexArray(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // A sphere round what a light reaches: a spot light's cone, or a point light's range.
    static void ReachOf(const Light& l, Vector3& centre, float& radius) {
        const Vector3 at = l.transform().position();
        const float range = l.range();
        const float half = l.spotAngle() * std::numbers::pi_v<float> / 360;
        // Beyond a half angle of 45 degrees the sphere fitted to the cone would be larger than the
        // one round the light's whole range, so the latter is used. At exactly 45 the two have the
        // same radius.
        if (l.type() != LightType::Spot || half > std::numbers::pi_v<float> / 4) {
            centre = at, radius = range;
            return;
        }
        // The cone's tip and the rim of its end lie on this sphere.
        const float along = range / (2 * std::cos(half) * std::cos(half));
        // The centre lies on the axis, as far from the tip as the radius is long. With range 10
        // and a half angle of 30 degrees, the radius is 10 / (2 * 0.75), about 6.7, instead of 10,
        // so fewer objects count as lit.
        centre = at + l.transform().forward().Normalized() * along;
        radius = along;
    }

    // The few point and spot lights nearest the camera whose reach the camera sees. Two spot lights less
    // than 2 m apart that look the same way with the same colour and cone (a car's headlamps) are drawn as
    // one between them with their summed strength: each light costs every pixel near it.
    static LocalLights PickLocalLights(const Gathered& g, const Camera& cam, const Mat4& viewProj) {
        struct Pick {
            Vector3 at, dir;
            const Light* light;
            float strength;
        };
        std::vector<Pick> picks;
        for (const Light* l : g.locals) {
            const Vector3 at = l->transform().position(), dir = l->transform().forward().Normalized();
            bool merged = false;
            for (Pick& p : picks) {
                const Light& o = *p.light;
                // The last condition, that the pick still has its light's own strength, stops a
                // pair from taking in a third lamp: after a merge the sum differs from the single
                // intensity.
                if (l->type() == LightType::Spot && o.type() == LightType::Spot &&
                    (p.at - at).Magnitude() < 2 && Vector3::Dot(p.dir, dir) > 0.999f &&
                    o.color() == l->color() && o.range() == l->range() && o.spotAngle() == l->spotAngle() &&
                    p.strength == o.intensity()) {
                    // Lamps at x = -0.6 and x = 0.6 with intensity 3 become one at x = 0 with
                    // strength 6. The light pointer still names the first lamp, which supplies the
                    // shared colour, range and cone.
                    p.at = (p.at + at) * 0.5f;
                    p.strength += l->intensity();
                    merged = true;
                    break;
                }
            }
            if (!merged) picks.push_back({at, dir, l, l->intensity()});
        }
        const Vector3 camPos = cam.transform().position();
        const Frustum frustum(viewProj);
        std::vector<std::pair<float, const Pick*>> near;
        for (const Pick& p : picks) {
            Vector3 centre;
            float radius;
            ReachOf(*p.light, centre, radius);
            // ReachOf works from the light's own position, while a merged pair sits between its
            // lamps; this moves the sphere by the difference. For an unmerged light the difference
            // is zero.
            centre += p.at - p.light->transform().position();
            if (frustum.Outside(centre, radius)) continue;
            // Ranks by the distance to the edge of the lit sphere rather than to the lamp, so a
            // large light whose reach is close beats a small one whose lamp is closer. The value
            // is negative when the camera stands inside. The pointer into picks is good because
            // picks no longer grows.
            near.emplace_back((centre - camPos).Magnitude() - radius, &p);
        }
        std::stable_sort(near.begin(), near.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        LocalLights out;
        out.count = std::min<int>(kMaxLocalLights, static_cast<int>(near.size()));
        for (int i = 0; i < out.count; ++i) {
            const Pick& p = *near[i].second;
            const Light& l = *p.light;
            float* pos = out.pos + i * 4;
            float* axis = out.axis + i * 4;
            float* color = out.color + i * 3;
            float* reach = out.reach + i * 4;
            pos[0] = p.at.x, pos[1] = p.at.y, pos[2] = p.at.z, pos[3] = l.range();
            axis[0] = p.dir.x, axis[1] = p.dir.y, axis[2] = p.dir.z;
            // The shader compares this with a cosine, which cannot go below -1, so -2 marks a
            // point light without a cone. The angle is halved and turned into radians in one step,
            // as in ProjectionOf.
            axis[3] = l.type() == LightType::Spot ? std::cos(l.spotAngle() * std::numbers::pi_v<float> / 360)
                                                  : -2.0f;
            const Color c = l.color();
            color[0] = c.r * p.strength, color[1] = c.g * p.strength, color[2] = c.b * p.strength;
            Vector3 centre;
            float radius;
            ReachOf(l, centre, radius);
            centre += p.at - l.transform().position();
            reach[0] = centre.x, reach[1] = centre.y, reach[2] = centre.z, reach[3] = radius;
        }
        return out;
    }

    // The camera's opaque groups, or its transparent ones, lit by the sun (through its shadow map when
    // there is one) and the local lights.
    void DrawGroups(const MeshPlan& plan, const Gathered& g, const Camera& cam, const Mat4& viewProj,
                    const SunView& sun, const LocalLights& locals, bool transparent) {
        if (plan.order.empty()) return;
        const int shadows = sun.on ? (sun.soft ? 2 : 1) : 0;
        // The first round draws the groups out of reach of the local lights with the program for
        // none, the second those within reach with the program for exactly this many. With no
        // local lights the second round finds no groups and returns.
        for (int near = 0; near < 2; ++near)
            DrawGroupsWith(meshPrograms[shadows + 3 * (near ? locals.count : 0)], plan, g, cam, viewProj, sun,
                           locals, transparent, near);
    }

    // The groups of one kind with one of the mesh shaders.
    void DrawGroupsWith(const MeshProgram& p, const MeshPlan& plan, const Gathered& g, const Camera& cam,
                        const Mat4& viewProj, const SunView& sun, const LocalLights& locals, bool transparent,
                        bool nearLights) {
        // Leaves before touching GL state when no group is of this kind, as happens for
        // transparent groups in the round with local lights.
        if (std::none_of(plan.order.begin(), plan.order.end(), [&](const MeshGroup* grp) {
                return grp->transparent == transparent && grp->nearLights == nearLights;
            }))
            return;
        const Vector3 camPos = cam.transform().position();
        glUseProgram(p.id);
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, viewProj.m);
        glUniform3f(p.uCameraPos, camPos.x, camPos.y, camPos.z);
        Vector3 dir;
        Color light;
        SunOf(g, dir, light);
        glUniform3f(p.uLightDir, dir.x, dir.y, dir.z);
        glUniform3f(p.uLightColor, light.r, light.g, light.b);
        Color amb = Graphics::ambientLight();
        glUniform3f(p.uAmbient, amb.r, amb.g, amb.b);
        if (sun.on) {
            glUniform1i(p.uShadowMap, 1);
            glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, sun.toMap.m);
            glUniform1f(p.uShadowBias, sun.bias);
            // Half a texel in texture coordinates: 0.5 / 1024 for a map of that size. The soft
            // shadow lookups step by it in both directions.
            glUniform1f(p.uShadowTexel, 0.5f / sun.size);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadow.depth);
        }
        if (nearLights && locals.count > 0) {
            glUniform4fv(p.uLocalPos, locals.count, locals.pos);
            glUniform4fv(p.uLocalDir, locals.count, locals.axis);
            glUniform3fv(p.uLocalColor, locals.count, locals.color);
        }
        glUniform1i(p.uTex, 0);
        // Unit 0 has to be active again before the loop, because TextureId binds, and may upload,
        // on the active unit; on unit 1 it would displace the shadow map.
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        if (transparent) {
            glEnable(GL_BLEND);
            // Colour is blended by the source's alpha, but alpha itself accumulates as a + (1 - a)
            // * old. Using the source's alpha for both would lower the alpha of an opaque picture
            // wherever glass is drawn over it.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent faces are still hidden by opaque ones but leave the depth alone, so one
            // pane does not cut out another drawn after it.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        for (std::size_t i = 0; i < plan.order.size(); ++i) {
            const MeshGroup& grp = *plan.order[i];
            // Groups of other kinds are skipped rather than filtered out beforehand, because i
            // must remain the index into the plan's offsets.
            if (grp.transparent != transparent || grp.nearLights != nearLights) continue;
            if (grp.cull == 1 || grp.cull == 2) {
                glEnable(GL_CULL_FACE);
                glCullFace(grp.cull == 1 ? GL_FRONT : GL_BACK);
            } else {
                glDisable(GL_CULL_FACE);
            }
            glUniform1f(p.uLit, grp.lit ? 1.0f : 0.0f);
            GLuint texture = TextureId(grp.texture);
            glUniform1i(p.uTextured, texture != white);
            glBindTexture(GL_TEXTURE_2D, texture);
            DrawInstances(grp, plan.offsets[i]);
        }
        glBindVertexArray(0);
        // The depth mask matters most among these: a later glClear would leave the depth untouched
        // if it stayed off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // The gradient sky where nothing opaque was drawn.
    void DrawSky(const Camera& cam, float aspect) {
        const Transform& ct = cam.transform();
        // Half the view's height at distance 1. An orthographic camera's rays are parallel, so
        // both spreads are 0 and the sky has one colour, that of the viewing direction.
        float ty = cam.orthographic() ? 0 : std::tan(cam.fieldOfView() * std::numbers::pi_v<float> / 360);
        float tx = ty * aspect;
        // The side and up vectors are scaled to the view's half width and half height, so the
        // shader's clip corners of -1 and 1 give the rays through the picture's corners.
        const Vector3 f = ct.forward(), r = ct.right() * tx, u = ct.up() * ty;
        const Color bg = cam.backgroundColor();
        const Color zenith{bg.r * 0.7f, bg.g * 0.75f, bg.b * 0.9f + 0.05f, 1};
        const Color horizon = Color::Lerp(bg, {0.86f, 0.9f, 0.94f, 1}, 0.45f);
        const Color ground = Color::Lerp(horizon, {bg.r * 0.6f, bg.g * 0.6f, bg.b * 0.6f, 1}, 0.5f);
        glUseProgram(skyProgram);
        glUniform3f(uSkyForward, f.x, f.y, f.z);
        glUniform3f(uSkyRight, r.x, r.y, r.z);
        glUniform3f(uSkyUp, u.x, u.y, u.z);
        glUniform3f(uZenith, zenith.r, zenith.g, zenith.b);
        glUniform3f(uHorizon, horizon.r, horizon.g, horizon.b);
        glUniform3f(uGround, ground.r, ground.g, ground.b);
        glEnable(GL_DEPTH_TEST);
        // The sky is drawn at the far depth, 1. Less-or-equal lets it pass where the depth is
        // still as cleared and fails it wherever something opaque was drawn; a strict test would
        // reject it everywhere.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glBindVertexArray(postVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    static void DeleteSceneBuffer(SceneBuffer& b) {
        glDeleteFramebuffers(1, &b.msFbo);
        glDeleteRenderbuffers(1, &b.msColor);
        glDeleteRenderbuffers(1, &b.msDepth);
        glDeleteFramebuffers(1, &b.fbo);
        glDeleteTextures(1, &b.color);
        glDeleteRenderbuffers(1, &b.depth);
        b = SceneBuffer{};
    }

    void UseSceneBuffer(int width, int height, int samples) {
        // Recreating the buffers is costly, so they are kept while size and sample count stay the
        // same. On this path nothing is bound, and the caller binds the framebuffer it needs.
        if (scene.fbo && scene.width == width && scene.height == height && scene.samples == samples) return;
        DeleteSceneBuffer(scene);
        scene.width = width, scene.height = height, scene.samples = samples;
        glGenFramebuffers(1, &scene.fbo);
        glGenTextures(1, &scene.color);
        glBindTexture(GL_TEXTURE_2D, scene.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene.color, 0);
        // A multisampled buffer cannot be read as an ordinary texture, so drawing goes to
        // renderbuffers and is resolved into scene.color afterwards. Depth is needed just where
        // the drawing happens.
        if (samples > 0) {
            glGenFramebuffers(1, &scene.msFbo);
            glGenRenderbuffers(1, &scene.msColor);
            glGenRenderbuffers(1, &scene.msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, scene.msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, scene.msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, scene.msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene.msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene.msDepth);
        } else {
            glGenRenderbuffers(1, &scene.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, scene.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene.depth);
        }
    }

    void PaintSceneExtras(const Gathered& g, const Camera& cam) {
        // Fills the shared paint list afresh; DrawPaint must follow before something else uses it.
        // The order of adding is sprites, lines, particles, then world canvases.
        paint.Clear();
        const Transform& ct = cam.transform();
        const Vector3 camPos = ct.position(), camRight = ct.right(), camUp = ct.up();
        // Sprites, lowest sorting order first.
        std::vector<SpriteRenderer*> sprites = g.sprites;
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
        for (SpriteRenderer* s : sprites) {
            const auto& sprite = s->sprite();
            if (!sprite) continue;
            Vector2 size = s->size();
            const Transform& t = s->transform();
            Vector3 right = t.TransformDirection({1, 0, 0}), up = t.TransformDirection({0, 1, 0});
            Vector3 sc = t.lossyScale();
            right = right * (size.x * sc.x), up = up * (size.y * sc.y);
            // The pivot is a share of the sprite's size, so stepping back by it gives the
            // lower-left corner. A pivot of (0.5, 0.5) centres the sprite on its object.
            Vector3 o = t.position() - right * sprite->pivot().x - up * sprite->pivot().y;
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            if (const auto& tex = sprite->texture(); tex && tex->width() > 0 && tex->height() > 0) {
                const RectInt& r = sprite->rect();
                u0 = static_cast<float>(r.x) / tex->width(),
                u1 = static_cast<float>(r.x + r.width) / tex->width();
                v0 = static_cast<float>(r.y) / tex->height(),
                v1 = static_cast<float>(r.y + r.height) / tex->height();
            }
            // Flipping swaps the texture coordinates and leaves the quad where it is, so the
            // sprite is mirrored within its own rectangle.
            if (s->flipX()) std::swap(u0, u1);
            if (s->flipY()) std::swap(v0, v1);
            Color c = s->color();
            paint.AddQuad(sprite->texture(), PaintList::Vertex(o, u0, v0, c),
                          PaintList::Vertex(o + right, u1, v0, c),
                          PaintList::Vertex(o + right + up, u1, v1, c), PaintList::Vertex(o + up, u0, v1, c));
        }
        // Lines: a ribbon turned to face the camera along each segment.
        for (LineRenderer* l : g.lines) {
            const auto& pts = l->positions();
            int n = static_cast<int>(pts.size());
            if (n < 2) continue;
            const Transform& t = l->transform();
            auto world = [&](int i) {
                // The index wraps round, so that a closed line's last segment runs from point n -
                // 1 back to point 0. An open line stops at n - 1 segments and does not reach the
                // wrap.
                return l->useWorldSpace() ? pts[i % n] : t.TransformPoint(pts[i % n]);
            };
            Color tint = l->sharedMaterial() ? l->sharedMaterial()->color() : Color::white();
            int segments = l->loop() ? n : n - 1;
            for (int i = 0; i < segments; ++i) {
                Vector3 a = world(i), b = world(i + 1);
                float ta = static_cast<float>(i) / segments, tb = static_cast<float>(i + 1) / segments;
                Vector3 along = b - a;
                // At right angles both to the segment and to the direction towards the camera,
                // which turns the ribbon's flat side to the viewer. It vanishes when the segment
                // points straight at the camera; there is no width to show then, and the segment
                // is skipped.
                Vector3 side = Vector3::Cross(along, camPos - (a + b) * 0.5f);
                if (side.SqrMagnitude() < 1e-12f) continue;
                side = side / side.Magnitude();
                // Width and colour run from start to end by segment number, not by length: in a
                // line of four segments the second covers the shares 0.25 to 0.5, however long it
                // is.
                auto width = [&](float k) { return l->startWidth() + (l->endWidth() - l->startWidth()) * k; };
                auto color = [&](float k) {
                    Color c = Color::Lerp(l->startColor(), l->endColor(), k);
                    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
                };
                Vector3 sa = side * (width(ta) * 0.5f), sb = side * (width(tb) * 0.5f);
                Color ca = color(ta), cb = color(tb);
                paint.AddQuad(nullptr, PaintList::Vertex(a - sa, 0, 0, ca),
                              PaintList::Vertex(b - sb, 1, 0, cb), PaintList::Vertex(b + sb, 1, 1, cb),
                              PaintList::Vertex(a + sa, 0, 1, ca));
            }
        }
        // Particles: soft dots facing the camera.
        static const std::shared_ptr<Texture> kParticle =
            std::make_shared<Texture>(0, 0);  // stands for the dot
        std::vector<Particle> buffer;
        for (ParticleSystem* p : g.particles) {
            // Sized before the call, which fills it. The loop goes by the count returned, and the
            // buffer keeps its storage from one system to the next.
            buffer.resize(static_cast<std::size_t>(p->particleCount()));
            int count = p->GetParticles(buffer);
            for (int i = 0; i < count; ++i) {
                const Particle& q = buffer[i];
                // The share of life left, from 1 at birth to 0 at death. A particle without a
                // lifetime counts as new, which avoids dividing by zero.
                float life =
                    q.startLifetime > 0 ? std::clamp(q.remainingLifetime / q.startLifetime, 0.0f, 1.0f) : 1;
                float half = q.startSize * 0.5f;
                Color c = q.color;
                // A particle with half its life left has min(1, 1.5) = 1 and keeps its full alpha;
                // with a tenth left it has 0.3.
                c.a *= std::min(1.0f, life * 3);  // fades out over the last third of its life
                Vector3 r = camRight * half, u = camUp * half;
                paint.AddQuad(kParticle, PaintList::Vertex(q.position - r - u, 0, 0, c),
                              PaintList::Vertex(q.position + r - u, 1, 0, c),
                              PaintList::Vertex(q.position + r + u, 1, 1, c),
                              PaintList::Vertex(q.position - r + u, 0, 1, c));
            }
        }
        (void)kParticle;
        // World-space canvases (signs, markers), depth-tested with the rest.
        if (Engine* e = Engine::Current())
            CanvasPainter(atlas).PaintWorldCanvases(*e, cam.cullingMask(), paint);
    }

    // The paint list's triangles; clipped batches are scissored, their clips scaled by clipScale from the
    // painted coordinates to the target's pixels.
    void DrawPaint(const Mat4& mvp, bool depthTest, float clipScaleX = 1, float clipScaleY = 1) {
        if (paint.empty()) return;
        glUseProgram(paintProgram);
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, mvp.m);
        glUniform1i(uPaintTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(paintVao);
        glBindBuffer(GL_ARRAY_BUFFER, paintVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(paint.vertices().size() * sizeof(PaintVertex)),
                     paint.vertices().data(), GL_STREAM_DRAW);
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Painted shapes blend in the order they were added and must not hide one another by
        // depth, so depth is at most tested and not written.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bool scissored = false;
        for (const PaintBatch& b : paint.batches()) {
            // A zero-width texture is the marker PaintSceneExtras gives to particles. It has to be
            // recognised before TextureId, which would turn it into white and the dots into
            // squares.
            GLuint tex = b.texture && b.texture->width() == 0 ? particleTex : TextureId(b.texture);
            glBindTexture(GL_TEXTURE_2D, tex);
            if (b.clip.on) {
                // Rounded outwards, so pixels partly inside the clip are kept. A clip from 10.3 to
                // 20.2 at scale 2 becomes pixels 20 to 41.
                const int x0 = static_cast<int>(std::floor(b.clip.x0 * clipScaleX)),
                          y0 = static_cast<int>(std::floor(b.clip.y0 * clipScaleY));
                const int x1 = static_cast<int>(std::ceil(b.clip.x1 * clipScaleX)),
                          y1 = static_cast<int>(std::ceil(b.clip.y1 * clipScaleY));
                // Nested clips that do not overlap come out empty or inverted; the batch is then
                // invisible, and glScissor would reject a negative size.
                if (x1 <= x0 || y1 <= y0) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, x1 - x0, y1 - y0);
                // Remembers that the scissor test was turned on here. In the scene pass the test
                // is already on for the camera's viewport, and without this flag an unclipped
                // batch would switch that off.
                scissored = true;
            } else if (scissored) {
                glDisable(GL_SCISSOR_TEST);  // only the overlay clips, and it draws unscissored
                scissored = false;
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++drawCalls;
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // What the post-processing pass does this frame: the highest priority applied volume that has each
    // effect, scaled by its weight. Nothing on a quality level without post-processing.
    struct PostSettings {
        // The defaults leave a picture unchanged: multipliers of 1, offsets of 0, white tints. An
        // effect that no volume supplies can thus go through the same shader as the others.
        bool any = false;
        float lens = 0, lensScale = 1, chroma = 0;
        float bloom = 0, threshold = 1, spread = 0;
        Color tint = Color::white();
        float exposure = 1, contrast = 1, saturation = 1, hue = 0;
        Color filter = Color::white();
    };

    static PostSettings CollectPost(const Gathered& g) {
        PostSettings p;
        if (!QualitySettings::current().postProcessing || g.volumes.empty()) return p;
        std::vector<const Volume*> volumes = g.volumes;
        std::stable_sort(volumes.begin(), volumes.end(),
                         [](auto* a, auto* b) { return a->priority() > b->priority(); });
        const Bloom* bloom = nullptr;
        const ColorAdjustments* adjust = nullptr;
        const LensDistortion* lens = nullptr;
        const ChromaticAberration* chroma = nullptr;
        float bloomWeight = 0, adjustWeight = 0, lensWeight = 0, chromaWeight = 0;
        for (const Volume* v : volumes) {
            const VolumeProfile& profile = *v->profile();
            // Each effect is looked for on its own, highest priority first, and the first volume
            // that has it in use wins; volumes are not blended with each other. If the top volume
            // has just bloom and a lower one has bloom and colour adjustments, bloom comes from
            // the first and the colours from the second.
            if (!bloom)
                if (auto* b = profile.Get<Bloom>(); b && b->active() && b->intensity() > 0)
                    bloom = b, bloomWeight = v->weight();
            if (!adjust)
                if (auto* a = profile.Get<ColorAdjustments>(); a && a->active())
                    adjust = a, adjustWeight = v->weight();
            if (!lens)
                if (auto* l = profile.Get<LensDistortion>(); l && l->active() && l->intensity() != 0)
                    lens = l, lensWeight = v->weight();
            if (!chroma)
                if (auto* c = profile.Get<ChromaticAberration>(); c && c->active() && c->intensity() > 0)
                    chroma = c, chromaWeight = v->weight();
        }
        p.any = bloom || adjust || lens || chroma;
        if (lens) {
            p.lens = lens->intensity() * lensWeight;
            // Blends from the neutral 1 towards the effect's scale: a scale of 2 at weight 0.5
            // gives 1.5.
            p.lensScale = 1 + (lens->scale() - 1) * lensWeight;
        }
        if (chroma) p.chroma = chroma->intensity() * chromaWeight;
        if (bloom) {
            p.bloom = bloom->intensity() * bloomWeight;
            p.threshold = bloom->threshold();
            // In source pixels, as the shader multiplies it by the size of one: a scatter of 0.5
            // puts the ring of taps 7 pixels out. The weight affects the strength of the bloom,
            // not its reach or threshold.
            p.spread = 2 + 10 * bloom->scatter();
            p.tint = bloom->tint();
        }
        if (adjust) {
            float w = adjustWeight;
            // Exposure is given in powers of two: 1 doubles the brightness and -1 halves it.
            // Weighting the exponent makes weight 0 give exactly 1.
            p.exposure = std::exp2(adjust->postExposure() * w);
            // Contrast and saturation are percentages about zero. A contrast of 20 at weight 0.5
            // gives 1.1; a saturation of -100 at full weight gives 0, which is grey.
            p.contrast = 1 + adjust->contrast() / 100 * w;
            p.saturation = 1 + adjust->saturation() / 100 * w;
            p.filter = Color::Lerp(Color::white(), adjust->colorFilter(), w);
            p.hue = adjust->hueShift() * w * std::numbers::pi_v<float> / 180;
        }
        return p;
    }

    // The post-processing pass from a texture into the bound framebuffer's viewport. uvRect is where the
    // viewport's picture lies in the texture (offset and size, 0..1); pixel is one source pixel's size in
    // the viewport's 0..1 coordinates.
    void DrawPost(const PostSettings& p, GLuint texture, const float (&uvRect)[4], float pixelX,
                  float pixelY) {
        // Draws over the whole viewport without testing or blending. The source texture must not
        // belong to the framebuffer being drawn into; callers pass the other colour buffer or the
        // scene buffer's.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(postProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(uPostTex, 0);
        glUniform4f(uUvRect, uvRect[0], uvRect[1], uvRect[2], uvRect[3]);
        glUniform2f(uTexel, pixelX, pixelY);
        glUniform1f(uLens, p.lens);
        glUniform1f(uLensScale, p.lensScale);
        glUniform1f(uChroma, p.chroma);
        glUniform1f(uBloom, p.bloom);
        glUniform1f(uThreshold, p.threshold);
        glUniform1f(uSpread, p.spread);
        glUniform3f(uTint, p.tint.r, p.tint.g, p.tint.b);
        glUniform1f(uExposure, p.exposure);
        glUniform1f(uContrast, p.contrast);
        glUniform1f(uSaturation, p.saturation);
        glUniform3f(uFilter, p.filter.r, p.filter.g, p.filter.b);
        glUniform1f(uHue, p.hue);
        glBindVertexArray(postVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
        glBindVertexArray(0);
    }

    // Post-processing in place: the target's other colour buffer takes the processed picture.
    void PostProcess(const PostSettings& p, GpuTarget& t, int vx, int vy, int vw, int vh) {
        if (!p.any) return;
        int src = t.current, dst = 1 - t.current;
        // Blits obey the scissor box too, and the viewport's box, still set from drawing, would
        // cut the copy short.
        glDisable(GL_SCISSOR_TEST);
        // Outside the viewport the picture is copied as it was.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo[src]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo[dst]);
        glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[dst]);
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        // The camera's viewport as shares of the texture. For a viewport on the right half this is
        // {0.5, 0, 0.5, 1}, and the shader clamps its reads to that part, so bloom and fringes do
        // not pull in a neighbouring camera's picture.
        const float rect[4] = {vx / w, vy / h, vw / w, vh / h};
        DrawPost(p, t.color[src], rect, 1.0f / vw, 1.0f / vh);
        // From here on the other buffer is the picture. Later cameras, the overlay, ReadBack and
        // PresentScreen find it through current, so the swap needs no copy back.
        t.current = dst;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
    }

    void RenderCamera(const Camera& cam, RenderTexture& target, const std::weak_ptr<Impl>& weak) {
        if (!ok || target.width() <= 0 || target.height() <= 0) return;
        GpuTarget& t = Bind(target);
        ViewportRect r = cam.rect();
        int vx = static_cast<int>(std::lround(r.x * t.width)),
            vy = static_cast<int>(std::lround(r.y * t.height));
        // The far edge is rounded and the near one subtracted, instead of rounding the width. Two
        // cameras that each take half of 1001 pixels then get 0 to 501 and 501 to 1001, without a
        // gap or an overlap.
        int vw = static_cast<int>(std::lround((r.x + r.width) * t.width)) - vx;
        int vh = static_cast<int>(std::lround((r.y + r.height) * t.height)) - vy;
        if (vw <= 0 || vh <= 0) return;
        const bool base = cam.renderType() == CameraRenderType::Base;
        const QualityLevel& quality = QualitySettings::current();
        // Taken from the viewport in the target, not from the scaled buffer, whose rounded size
        // could have a slightly different shape.
        const float aspect = static_cast<float>(vw) / vh;
        Mat4 viewProj = ProjectionOf(cam, aspect) * ViewOf(cam.transform());
        Gathered g = Gather(cam);
        // Shadows for the picture on screen, not for render textures (the minimap looks straight down).
        const bool screen = base && &target == &Graphics::screen();
        const SunView sun = screen ? FitSunView(g, cam, aspect, quality) : SunView{};
        // The order matters: the plan asks whether objects lie within the chosen lights' reach, so
        // the lights are picked first. The shadow map comes next, as it needs the plan's casters
        // and changes the framebuffer and viewport, which are set again below.
        const LocalLights locals = PickLocalLights(g, cam, viewProj);
        const MeshPlan plan = PlanMeshes(g, cam, viewProj, sun, locals);
        if (sun.on) DrawShadowMap(plan, sun);

        // A base camera drawing the screen that paints its whole viewport may draw below the screen's
        // resolution or multisampled, into the scene buffer; one that draws over what is there, and one
        // drawing a render texture (the minimap), draw in place.
        const CameraClearFlags flags = cam.clearFlags();
        const bool paintsAll = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
        // The quality level's sample count, cut to what the driver supports. Counts of 0 and 1
        // both mean no multisampling.
        const int samples =
            screen && quality.antiAliasing > 1 ? std::min(quality.antiAliasing, maxSamples) : 0;
        const float scale = screen ? std::clamp(quality.renderScale, 0.1f, 1.0f) : 1.0f;
        // The scene buffer does not hold what earlier cameras drew, so it suits a camera that
        // covers its whole viewport itself. One that keeps the existing colour has to draw in the
        // target.
        const bool buffered = paintsAll && (samples > 1 || scale < 0.999f);
        int dx = vx, dy = vy, dw = vw, dh = vh;
        if (buffered) {
            dx = dy = 0;
            // At least one pixel, however small the viewport. A viewport 1280 wide at scale 0.75
            // is drawn 960 wide and stretched back afterwards.
            dw = std::max(1, static_cast<int>(std::lround(vw * scale)));
            dh = std::max(1, static_cast<int>(std::lround(vh * scale)));
            UseSceneBuffer(dw, dh, samples > 1 ? samples : 0);
            glBindFramebuffer(GL_FRAMEBUFFER, scene.samples ? scene.msFbo : scene.fbo);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
        }
        glViewport(dx, dy, dw, dh);
        glEnable(GL_SCISSOR_TEST);
        // The viewport alone does not limit glClear; the scissor box does, and it keeps this
        // camera's clear from wiping other parts of the target.
        glScissor(dx, dy, dw, dh);
        glDisable(GL_CULL_FACE);
        // Faces whose vertices run clockwise on screen are the front (a mesh's outside, seen from outside,
        // in this left-handed world).
        glFrontFace(GL_CW);
        Clear(cam);
        // Opaque meshes go first, so the sky is shaded just where they left gaps. Transparent
        // meshes and extras follow the sky, because they blend with whatever is already behind
        // them.
        DrawGroups(plan, g, cam, viewProj, sun, locals, false);
        if (flags == CameraClearFlags::Skybox) DrawSky(cam, aspect);
        DrawGroups(plan, g, cam, viewProj, sun, locals, true);
        PaintSceneExtras(g, cam);
        DrawPaint(viewProj, true);
        const PostSettings post = base ? CollectPost(g) : PostSettings{};
        if (buffered) {
            glDisable(GL_SCISSOR_TEST);
            if (scene.samples) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.msFbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.fbo);
                // A multisampled blit cannot change the size, so resolving is a step of its own,
                // at equal size, before the picture is scaled into the target.
                glBlitFramebuffer(0, 0, dw, dh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            if (post.any) {
                glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
                glViewport(vx, vy, vw, vh);
                glEnable(GL_SCISSOR_TEST);
                glScissor(vx, vy, vw, vh);
                const float whole[4] = {0, 0, 1, 1};
                // The scene buffer holds nothing but this camera's picture, so the whole texture
                // is read. The pixel size is that of the smaller buffer, and the pass scales the
                // picture up as it goes.
                DrawPost(post, scene.color, whole, 1.0f / dw, 1.0f / dh);
            } else {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo[t.current]);
                glBlitFramebuffer(0, 0, dw, dh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
        } else if (base) {
            PostProcess(post, t, vx, vy, vw, vh);
        }
        glDisable(GL_SCISSOR_TEST);
        // Must come last, after a possible swap of the colour buffers and on the paths with and
        // without the scene buffer; it marks the CPU pixels as out of date.
        Drawn(target, weak);
    }

    void RenderOverlay(RenderTexture& target, const std::weak_ptr<Impl>& weak) {
        // Frames are counted here and not in RenderCamera, so several cameras in a frame count
        // once. The clean-up works by this count, and it runs even when there is nothing to draw.
        ++frame;
        ForgetStaleTargets();
        Engine* e = Engine::Current();
        if (!ok || !e || target.width() <= 0 || target.height() <= 0) return;
        paint.Clear();
        CanvasPainter(atlas).PaintScreenCanvases(*e, paint);
        // With nothing to paint the target is not bound or marked as drawn, so a pending read-back
        // is not replaced.
        if (paint.empty()) return;
        Bind(target);
        glViewport(0, 0, target.width(), target.height());
        glDisable(GL_SCISSOR_TEST);
        // Canvases are painted in the screen's pixels, which need not be the target's. The matrix
        // does the scaling for the triangles, but scissor boxes are in target pixels and need the
        // factor: a screen 1920 wide on a target 960 wide gives 0.5.
        const float sw = static_cast<float>(std::max(1, Screen::width())),
                    sh = static_cast<float>(std::max(1, Screen::height()));
        DrawPaint(Ortho(sw, sh), false, target.width() / sw, target.height() / sh);
        // DrawPaint leaves the scissor test on when its last batch was clipped.
        glDisable(GL_SCISSOR_TEST);
        Drawn(target, weak);
    }

    // GPU copies of targets not drawn into for a while (their render texture is likely gone).
    void ForgetStaleTargets() {
        // Checked once in 300 frames and dropped after more than 600 unused, so a copy goes
        // between 601 and 900 frames after its last use. Dropping one costs little: the next Bind
        // makes it again from the CPU pixels.
        if (frame % 300 != 0) return;
        for (auto it = targets.begin(); it != targets.end();) {
            if (frame - it->second.lastUsedFrame > 600 && it->second.pendingReadback.expired()) {
                DeleteTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Meshes and textures go when their owner is gone, not by age. The keys are addresses
            // of objects that may no longer exist, so they serve for lookup and are not followed.
            if (it->second.source.expired()) {
                DeleteMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_shared<Impl>()) {}

GlRenderBackend::~GlRenderBackend() = default;

bool GlRenderBackend::ok() const {
    return impl_->ok;
}

const std::string& GlRenderBackend::error() const {
    return impl_->error;
}

void GlRenderBackend::RenderCamera(const Camera& camera, RenderTexture& target) {
    // impl_ is passed a second time to become the weak pointer that the read-back callback keeps;
    // a strong one there would keep the GL objects alive as long as the render texture.
    impl_->RenderCamera(camera, target, impl_);
}

void GlRenderBackend::RenderOverlay(RenderTexture& target) {
    impl_->RenderOverlay(target, impl_);
}

void GlRenderBackend::Clear(RenderTexture& target, const Color& color) {
    if (!impl_->ok || target.width() <= 0 || target.height() <= 0) return;
    // Binding may first upload newer CPU pixels, which the clear then covers. The scissor test and
    // the masks are reset because glClear obeys them, and this clear is meant for the whole
    // target.
    impl_->Bind(target);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->Drawn(target, impl_);
}

// The draws since the last call: with totals of 120 and then 200 at two calls, the second returns
// 80. The running total is left alone, so drawCallsTotal is not disturbed.
long long GlRenderBackend::TakeDrawCallCount() {
    long long n = impl_->drawCalls - impl_->drawCallsTaken;
    impl_->drawCallsTaken = impl_->drawCalls;
    return n;
}

void GlRenderBackend::Finish() {
    // Waits until the GPU has carried out the commands given so far, so time measured up to here
    // includes their work.
    glFinish();
}

long long GlRenderBackend::drawCallsTotal() const {
    return impl_->drawCalls;
}

void GlRenderBackend::PresentScreen(int width, int height) {
    // Uses find, because indexing the map would create an empty entry for a screen that has not
    // been drawn yet. In that case the window is cleared to black.
    auto it = impl_->targets.find(Graphics::screen().id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    if (it == impl_->targets.end()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const GpuTarget& t = it->second;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo[t.current]);
    // Stretches the screen's picture over the window's full size, with linear filtering for when
    // the two differ; the proportions are not kept if their shapes do.
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
