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
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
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
    Quaternion inv = t.rotation().Inverse();
    Vector3 x = inv * Vector3{1, 0, 0}, y = inv * Vector3{0, 1, 0}, z = inv * Vector3{0, 0, 1};
    Mat4 r;
    r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
    r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
    r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
    Vector3 p = inv * t.position();
    r.at(0, 3) = -p.x, r.at(1, 3) = -p.y, r.at(2, 3) = -p.z;
    return r;
}

// Camera space (looking along +z) to clip space.
Mat4 ProjectionOf(const Camera& cam, float aspect) {
    Mat4 r;
    float n = cam.nearClipPlane(), f = cam.farClipPlane();
    if (cam.orthographic()) {
        float h = std::max(1e-4f, cam.orthographicSize());
        r.at(0, 0) = 1 / (h * aspect);
        r.at(1, 1) = 1 / h;
        r.at(2, 2) = 2 / (f - n);
        r.at(2, 3) = -(f + n) / (f - n);
        return r;
    }
    float t = 1 / std::tan(cam.fieldOfView() * std::numbers::pi_v<float> / 360);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Mat4 Ortho(float w, float h) {
    Mat4 r;
    r.at(0, 0) = 2 / w, r.at(0, 3) = -1;
    r.at(1, 1) = 2 / h, r.at(1, 3) = -1;
    r.at(2, 2) = -1;
    return r;
}

// The six planes of a view-projection matrix; a sphere is outside when it is behind any of them.
struct Frustum {
    float p[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* pl = p[i * 2 + s];
                float sign = s ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c) pl[c] = vp.at(3, c) + sign * vp.at(i, c);
                float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
                if (len > 0)
                    for (float& v : std::span<float>(pl, 4)) v /= len;
            }
    }
    bool Outside(const Vector3& c, float radius) const {
        for (const auto& pl : p)
            if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -radius) return true;
        return false;
    }
};

// Lighting is worked out per vertex: the shapes are flat-faced, so it looks the same as per pixel, and the
// software driver spends its time on pixels.
const char* kMeshVs = R"(#version 300 es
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
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    // Two-sided: a face seen from behind is lit as its front.
    if (dot(n, uCameraPos - w.xyz) < 0.0) n = -n;
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 lit = iColor.rgb * (uAmbient + uLightColor * d);
    vColor = vec4(mix(iColor.rgb, lit, uLit), iColor.a);
    vEmission = iEmission.rgb;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTex;
uniform bool uTextured;
out vec4 oColor;
void main() {
    // Most surfaces are flat colours: they skip the texture fetch.
    vec4 c = uTextured ? texture(uTex, vUv) * vColor : vColor;
    oColor = vec4(c.rgb + vEmission, c.a);
}
)";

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

const char* kPaintFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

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

GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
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

GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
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

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    float radius = 0;  // of the vertices about the origin, for culling
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
};

struct GpuTarget {
    int width = 0, height = 0;
    GLuint fbo[2] = {0, 0}, color[2] = {0, 0}, depth = 0;
    int current = 0;  // which colour buffer holds the picture
    std::uint64_t syncedVersion = ~0ull;
    long long lastUsedFrame = 0;
    // Alive while a read-back of this copy waits in its render texture; such a copy is kept however long
    // it goes unused, since it holds the only picture.
    std::weak_ptr<void> pendingReadback;
};

// One mesh instance as the shader reads it.
struct Instance {
    float model[16];
    float color[4];
    float emission[4];
};

struct MeshGroupKey {
    const Mesh* mesh;
    const Texture* texture;
    bool lit;
    bool transparent;
    int cull;
    auto operator<=>(const MeshGroupKey&) const = default;
};

struct MeshGroup {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    bool lit = true, transparent = false;
    int cull = 0;  // the material's "_Cull": 0 none, 1 front faces, 2 back faces
    std::vector<Instance> instances;
    std::vector<float> distances;  // of each instance to the camera, squared
    float distance = 0;            // nearest instance to the camera, squared (for transparent ordering)
};

// What a camera sees this frame, gathered in one walk over the objects.
struct Gathered {
    std::vector<MeshRenderer*> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<LineRenderer*> lines;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    const Light* sun = nullptr;
    std::vector<const Volume*> volumes;
};

void SetColor(float* out, const Color& c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

}  // namespace

struct GlRenderBackend::Impl {
    bool ok = false;
    std::string error;
    GLuint meshProgram = 0, paintProgram = 0, postProgram = 0;
    GLint uTextured = -1;
    GLint uViewProj = -1, uTex = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uCameraPos = -1,
          uLit = -1;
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
        meshProgram = Link(kMeshVs, kMeshFs, error);
        paintProgram = Link(kPaintVs, kPaintFs, error);
        postProgram = Link(kPostVs, kPostFs, error);
        if (!meshProgram || !paintProgram || !postProgram) {
            Log::Error("Renderer: the shaders did not build: " + error);
            return;
        }
        uViewProj = glGetUniformLocation(meshProgram, "uViewProj");
        uTex = glGetUniformLocation(meshProgram, "uTex");
        uLightDir = glGetUniformLocation(meshProgram, "uLightDir");
        uLightColor = glGetUniformLocation(meshProgram, "uLightColor");
        uAmbient = glGetUniformLocation(meshProgram, "uAmbient");
        uCameraPos = glGetUniformLocation(meshProgram, "uCameraPos");
        uLit = glGetUniformLocation(meshProgram, "uLit");
        uTextured = glGetUniformLocation(meshProgram, "uTextured");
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
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PaintVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                              reinterpret_cast<void*>(offsetof(PaintVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(PaintVertex),
                              reinterpret_cast<void*>(offsetof(PaintVertex, r)));
        glGenVertexArrays(1, &postVao);
        glBindVertexArray(0);

        white = MakeTexture(1, 1, [](int, int) { return Color32(255, 255, 255, 255); });
        // A soft round dot for particles.
        particleTex = MakeTexture(32, 32, [](int x, int y) {
            float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            return Color32(255, 255, 255, static_cast<std::uint8_t>(255 * a * a * (3 - 2 * a)));
        });
        atlas = GlyphAtlas::Default();
        ok = true;
    }

    ~Impl() {
        for (auto& [k, m] : meshes) DeleteMesh(m);
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : targets) DeleteTarget(t);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &paintVbo);
        glDeleteVertexArrays(1, &paintVao);
        glDeleteVertexArrays(1, &postVao);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &particleTex);
        glDeleteProgram(meshProgram);
        glDeleteProgram(paintProgram);
        glDeleteProgram(postProgram);
    }

    template <class F>
    static GLuint MakeTexture(int w, int h, F&& pixel) {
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
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return white;
        auto& g = textures[tex.get()];
        if (g.source.lock() != tex) {
            if (g.id) glDeleteTextures(1, &g.id);
            g = GpuTexture{tex, 0, 0};
        }
        if (!g.id || g.version != tex->version()) {
            if (!g.id) glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->GetPixels32().data());
            bool point = tex->filterMode() == FilterMode::Point;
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
        if (!mesh || mesh->triangles().empty()) return nullptr;
        auto& g = meshes[mesh.get()];
        if (g.source.lock() != mesh) {
            if (g.vao) DeleteMesh(g);
            g = GpuMesh{};
            g.source = mesh;
        }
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
            Vector3 n = Vector3::Cross(b - a, c - a);
            normals[tri[i]] += n, normals[tri[i + 1]] += n, normals[tri[i + 2]] += n;
        }
        std::vector<float> data;
        data.reserve(v.size() * 8);
        g.radius = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            Vector3 n =
                normals[i].SqrMagnitude() > 0 ? normals[i] / normals[i].Magnitude() : Vector3{0, 1, 0};
            Vector2 t = i < uv.size() ? uv[i] : Vector2{0, 0};
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y});
            g.radius = std::max(g.radius, v[i].Magnitude());
        }
        std::vector<GLuint> idx(tri.begin(), tri.end());
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
                     idx.data(), GL_STATIC_DRAW);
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
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(idx.size());
        g.version = mesh->version();
        return &g;
    }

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
        if (t.syncedVersion != target.cpuVersion()) {
            glBindTexture(GL_TEXTURE_2D, t.color[t.current]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            target.pixels().data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
        return t;
    }

    // After drawing: the CPU copy is stale until read back.
    void Drawn(RenderTexture& target, std::weak_ptr<Impl> weak) {
        GpuTarget& t = targets[target.id()];
        t.syncedVersion = target.cpuVersion();
        std::uint64_t id = target.id();
        auto pending = std::make_shared<int>(0);
        t.pendingReadback = pending;
        target.SetPendingReadback([weak, id, pending](std::vector<Color32>& px) { ReadBack(weak, id, px); });
    }

    static Gathered Gather(const Camera& cam) {
        Gathered g;
        Engine* e = Engine::Current();
        if (!e) return g;
        const int mask = cam.cullingMask();
        float sunPower = -1;
        e->VisitObjects(false, [&](GameObject& go) {
            bool inMask = (mask & (1 << (go.layer() & 31))) != 0;
            for (Component* c : go.GetComponents<Component>()) {
                if (!c->enabled()) continue;
                if (auto* l = dynamic_cast<Light*>(c)) {
                    if (l->type() == LightType::Directional && l->intensity() > sunPower) {
                        g.sun = l;
                        sunPower = l->intensity();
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
        if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) {
            Color c = cam.backgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (flags != CameraClearFlags::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
        if (bits) {
            glDepthMask(GL_TRUE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClear(bits);
        }
    }

    void DrawMeshes(const Gathered& g, const Camera& cam, const Mat4& viewProj) {
        const Frustum frustum(viewProj);
        const Vector3 camPos = cam.transform().position();
        std::map<MeshGroupKey, MeshGroup> groups;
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
            float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            if (frustum.Outside(pos, gpu->radius * s)) continue;
            Color color = material ? material->color() : Color::white();
            Color emission = material && material->HasProperty("_EmissionColor")
                                 ? material->GetColor("_EmissionColor")
                                 : Color::black();
            if (r->HasPropertyBlock()) {
                MaterialPropertyBlock block;
                r->GetPropertyBlock(block);
                if (block.HasColor(Material::kMainColor)) color = block.GetColor(Material::kMainColor);
                if (block.HasColor("_EmissionColor")) emission = block.GetColor("_EmissionColor");
            }
            std::shared_ptr<Texture> tex = material ? material->mainTexture() : nullptr;
            bool lit = !material || material->shader().find("Unlit") == std::string::npos;
            bool transparent = color.a < 0.999f;
            int cull = material && material->HasProperty("_Cull") ? material->GetInt("_Cull") : 0;
            MeshGroupKey key{mesh.get(), tex.get(), lit, transparent, cull};
            MeshGroup& group = groups[key];
            if (group.instances.empty()) {
                group.mesh = mesh, group.texture = tex, group.lit = lit, group.transparent = transparent;
                group.cull = cull;
                group.distance = 1e30f;
            }
            Instance inst;
            std::memcpy(inst.model, Trs(pos, t.rotation(), scale).m, sizeof inst.model);
            SetColor(inst.color, color);
            SetColor(inst.emission, emission);
            group.instances.push_back(inst);
            float d = (pos - camPos).SqrMagnitude();
            group.distances.push_back(d);
            group.distance = std::min(group.distance, d);
        }
        if (groups.empty()) return;

        std::vector<MeshGroup*> order;
        std::size_t total = 0;
        for (auto& [k, grp] : groups) {
            order.push_back(&grp);
            total += grp.instances.size();
        }
        // Opaque first, then transparent far to near.
        std::stable_sort(order.begin(), order.end(), [](const MeshGroup* a, const MeshGroup* b) {
            if (a->transparent != b->transparent) return !a->transparent;
            return a->transparent && a->distance > b->distance;
        });
        std::vector<Instance> all;
        all.reserve(total);
        std::vector<std::size_t> offsets;
        for (MeshGroup* grp : order) {
            offsets.push_back(all.size());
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
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                     GL_STREAM_DRAW);

        glUseProgram(meshProgram);
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, viewProj.m);
        Vector3 dir{0.35f, -0.8f, 0.45f};
        Color sunColor{1, 0.97f, 0.9f, 1};
        float intensity = 0.75f;
        if (g.sun) {
            dir = g.sun->transform().forward();
            sunColor = g.sun->color();
            intensity = g.sun->intensity();
        }
        dir = dir.SqrMagnitude() > 0 ? dir / dir.Magnitude() : Vector3{0, -1, 0};
        glUniform3f(uLightDir, dir.x, dir.y, dir.z);
        glUniform3f(uLightColor, sunColor.r * intensity, sunColor.g * intensity, sunColor.b * intensity);
        Color amb = Graphics::ambientLight();
        glUniform3f(uAmbient, amb.r, amb.g, amb.b);
        glUniform3f(uCameraPos, camPos.x, camPos.y, camPos.z);
        glUniform1i(uTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (std::size_t i = 0; i < order.size(); ++i) {
            MeshGroup& grp = *order[i];
            GpuMesh* gpu = MeshOf(grp.mesh);
            if (grp.transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            if (grp.cull == 1 || grp.cull == 2) {
                glEnable(GL_CULL_FACE);
                glCullFace(grp.cull == 1 ? GL_FRONT : GL_BACK);
            } else {
                glDisable(GL_CULL_FACE);
            }
            glUniform1f(uLit, grp.lit ? 1.0f : 0.0f);
            GLuint texture = TextureId(grp.texture);
            glUniform1i(uTextured, texture != white);
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            const auto base = offsets[i] * sizeof(Instance);
            for (int a = 0; a < 6; ++a)
                glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
            glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(grp.instances.size()));
            ++drawCalls;
        }
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    void PaintSceneExtras(const Gathered& g, const Camera& cam) {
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
            Vector3 o = t.position() - right * sprite->pivot().x - up * sprite->pivot().y;
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            if (const auto& tex = sprite->texture(); tex && tex->width() > 0 && tex->height() > 0) {
                const RectInt& r = sprite->rect();
                u0 = static_cast<float>(r.x) / tex->width(),
                u1 = static_cast<float>(r.x + r.width) / tex->width();
                v0 = static_cast<float>(r.y) / tex->height(),
                v1 = static_cast<float>(r.y + r.height) / tex->height();
            }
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
                return l->useWorldSpace() ? pts[i % n] : t.TransformPoint(pts[i % n]);
            };
            Color tint = l->sharedMaterial() ? l->sharedMaterial()->color() : Color::white();
            int segments = l->loop() ? n : n - 1;
            for (int i = 0; i < segments; ++i) {
                Vector3 a = world(i), b = world(i + 1);
                float ta = static_cast<float>(i) / segments, tb = static_cast<float>(i + 1) / segments;
                Vector3 along = b - a;
                Vector3 side = Vector3::Cross(along, camPos - (a + b) * 0.5f);
                if (side.SqrMagnitude() < 1e-12f) continue;
                side = side / side.Magnitude();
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
            buffer.resize(static_cast<std::size_t>(p->particleCount()));
            int count = p->GetParticles(buffer);
            for (int i = 0; i < count; ++i) {
                const Particle& q = buffer[i];
                float life =
                    q.startLifetime > 0 ? std::clamp(q.remainingLifetime / q.startLifetime, 0.0f, 1.0f) : 1;
                float half = q.startSize * 0.5f;
                Color c = q.color;
                c.a *= std::min(1.0f, life * 3);  // fades out over the last third of its life
                Vector3 r = camRight * half, u = camUp * half;
                paint.AddQuad(kParticle, PaintList::Vertex(q.position - r - u, 0, 0, c),
                              PaintList::Vertex(q.position + r - u, 1, 0, c),
                              PaintList::Vertex(q.position + r + u, 1, 1, c),
                              PaintList::Vertex(q.position - r + u, 0, 1, c));
            }
        }
        (void)kParticle;
    }

    void DrawPaint(const Mat4& mvp, bool depthTest) {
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
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const PaintBatch& b : paint.batches()) {
            GLuint tex = b.texture && b.texture->width() == 0 ? particleTex : TextureId(b.texture);
            glBindTexture(GL_TEXTURE_2D, tex);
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
            p.lensScale = 1 + (lens->scale() - 1) * lensWeight;
        }
        if (chroma) p.chroma = chroma->intensity() * chromaWeight;
        if (bloom) {
            p.bloom = bloom->intensity() * bloomWeight;
            p.threshold = bloom->threshold();
            p.spread = 2 + 10 * bloom->scatter();
            p.tint = bloom->tint();
        }
        if (adjust) {
            float w = adjustWeight;
            p.exposure = std::exp2(adjust->postExposure() * w);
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
        const float rect[4] = {vx / w, vy / h, vw / w, vh / h};
        DrawPost(p, t.color[src], rect, 1.0f / vw, 1.0f / vh);
        t.current = dst;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo[t.current]);
    }

    void RenderCamera(const Camera& cam, RenderTexture& target, const std::weak_ptr<Impl>& weak) {
        if (!ok || target.width() <= 0 || target.height() <= 0) return;
        GpuTarget& t = Bind(target);
        ViewportRect r = cam.rect();
        int vx = static_cast<int>(std::lround(r.x * t.width)),
            vy = static_cast<int>(std::lround(r.y * t.height));
        int vw = static_cast<int>(std::lround((r.x + r.width) * t.width)) - vx;
        int vh = static_cast<int>(std::lround((r.y + r.height) * t.height)) - vy;
        if (vw <= 0 || vh <= 0) return;
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        glDisable(GL_CULL_FACE);
        // Faces whose vertices run clockwise on screen are the front (a mesh's outside, seen from outside,
        // in this left-handed world).
        glFrontFace(GL_CW);
        Clear(cam);
        Mat4 viewProj = ProjectionOf(cam, static_cast<float>(vw) / vh) * ViewOf(cam.transform());
        Gathered g = Gather(cam);
        DrawMeshes(g, cam, viewProj);
        PaintSceneExtras(g, cam);
        DrawPaint(viewProj, true);
        if (cam.renderType() == CameraRenderType::Base) PostProcess(CollectPost(g), t, vx, vy, vw, vh);
        glDisable(GL_SCISSOR_TEST);
        Drawn(target, weak);
    }

    void RenderOverlay(RenderTexture& target, const std::weak_ptr<Impl>& weak) {
        ++frame;
        ForgetStaleTargets();
        Engine* e = Engine::Current();
        if (!ok || !e || target.width() <= 0 || target.height() <= 0) return;
        paint.Clear();
        CanvasPainter(atlas).PaintScreenCanvases(*e, paint);
        if (paint.empty()) return;
        Bind(target);
        glViewport(0, 0, target.width(), target.height());
        glDisable(GL_SCISSOR_TEST);
        DrawPaint(Ortho(static_cast<float>(std::max(1, Screen::width())),
                        static_cast<float>(std::max(1, Screen::height()))),
                  false);
        Drawn(target, weak);
    }

    // GPU copies of targets not drawn into for a while (their render texture is likely gone).
    void ForgetStaleTargets() {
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
    impl_->RenderCamera(camera, target, impl_);
}

void GlRenderBackend::RenderOverlay(RenderTexture& target) {
    impl_->RenderOverlay(target, impl_);
}

void GlRenderBackend::Clear(RenderTexture& target, const Color& color) {
    if (!impl_->ok || target.width() <= 0 || target.height() <= 0) return;
    impl_->Bind(target);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->Drawn(target, impl_);
}

long long GlRenderBackend::TakeDrawCallCount() {
    long long n = impl_->drawCalls - impl_->drawCallsTaken;
    impl_->drawCallsTaken = impl_->drawCalls;
    return n;
}

void GlRenderBackend::Finish() {
    glFinish();
}

long long GlRenderBackend::drawCallsTotal() const {
    return impl_->drawCalls;
}

void GlRenderBackend::PresentScreen(int width, int height) {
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
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
