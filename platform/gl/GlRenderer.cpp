/*
 * Draws a sorted list in three steps: Render waits for the previous frame's fence, RenderFrame
 * clears, uploads the list and cuts it into runs of matching items, and DrawBatch sets a run's
 * uniforms and issues one indexed draw. The batches read their index ranges from the kept buffers,
 * so the upload has to come before the first of them, with the vertex array bound throughout.
 */
#include "gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

#include "core/Engine.h"
#include "core/Screen.h"
#include "gl/GlKeptBuffers.h"
#include "gl/GlPrograms.h"
#include "gl/GlTextures.h"
#include "render/Batching.h"
#include "render/Material.h"
#include "render/RenderService.h"

namespace wr {

namespace {

using Matrix = std::array<float, 16>;

// Column-major orthographic projection of the rectangle onto clip space; z is flattened because
// sorting keys, not depth, decide what covers what.
Matrix Orthographic(Rect view) {
    // Maps the view's left and bottom edges to -1 and its right and top edges to 1. For x = 0 and
    // width = 800, m[0] is 0.0025 and m[12] is -1, so 0 lands on -1 and 800 on 1. Width and height
    // must not be 0, which RenderFrame checks before calling.
    Matrix m{};
    m[0] = 2 / view.width;
    m[5] = 2 / view.height;
    m[12] = -(2 * view.x + view.width) / view.width;
    m[13] = -(2 * view.y + view.height) / view.height;
    m[15] = 1;
    return m;
}

void SetColorUniform(GlProgram& program, const std::string& name, Color c) {
    glUniform4f(program.Uniform(name), c.r, c.g, c.b, c.a);
}

// A stuck GPU must not hang the game. WebGL never lets a page wait (its longest wait is 0), and the
// browser paces the frames itself.
#ifdef __EMSCRIPTEN__
constexpr GLuint64 FenceTimeoutNanoseconds = 0;
#else
constexpr GLuint64 FenceTimeoutNanoseconds = 1'000'000'000;
#endif

}  // namespace

GlRenderer::GlRenderer()
    : textures(std::make_unique<GlTextures>()), programs(std::make_unique<GlPrograms>()) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // The buffers must exist before the attributes are described: glVertexAttribPointer records
    // the vertex buffer bound at that moment.
    buffers = std::make_unique<GlKeptBuffers>();
    auto attribute = [](GLuint location, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, sway));
    attribute(4, 2, offsetof(Vertex, wobble));
    attribute(5, 2, offsetof(Vertex, uvSway));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    // No fence exists until the first Render. Textures and programs are deleted with the members
    // after this body, so the context must stay current until then.
    if (frameFence)
        glDeleteSync(static_cast<GLsync>(frameFence));
    buffers.reset();
    glDeleteVertexArrays(1, &vertexArray);
}

std::size_t GlRenderer::VerticesSent() const {
    return buffers->VerticesSent();
}

Image GlRenderer::ReadBackBuffer(int width, int height) {
    Image image(width, height);
    if (image.Empty())
        return {};
    // Reading pixels back makes the CPU wait for the drawing already queued.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void GlRenderer::RenderScene() {
    Render(Engine::Current().Service<RenderService>().Collect(), Camera::Main());
}

void GlRenderer::Render(const DrawList& list, const Camera* camera) {
    // Drivers may queue a frame's work and return at once (Mesa's offscreen surface, a desktop without
    // vsync, frames never swapped): a loop that outruns the GPU would grow that queue, and the memory it
    // holds, without end. So the last frame must be done before another is queued.
    if (auto previous = static_cast<GLsync>(frameFence)) {
        // The flush bit makes sure the fence itself reaches the GPU; otherwise the wait could run
        // to its limit for nothing. The result is not looked at: after a timeout the new frame is
        // queued anyway.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, FenceTimeoutNanoseconds);
        glDeleteSync(previous);
    }
    RenderFrame(list, camera);
    // Placed after the frame's commands, so it passes only once they are done. It is also made
    // when RenderFrame returns early, which replaces the handle deleted above.
    frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::RenderFrame(const DrawList& list, const Camera* camera) {
    // Sweeping before any batch is drawn means no program or texture is deleted while DrawBatch is
    // using it.
    textures->Sweep();
    programs->Sweep();
    drawCalls = 0;

    int width = Screen::Width(), height = Screen::Height();
    glViewport(0, 0, width, height);
    Color clear = camera ? camera->clearColor : Color::Black();
    // The clear colour is premultiplied like the rest: (1, 0.5, 0, 0.5) is cleared as (0.5, 0.25,
    // 0, 0.5).
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (width <= 0 || height <= 0)
        return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray);
    // The whole list goes up, even world items that will be skipped, because index ranges are
    // looked up by place in the list.
    buffers->Upload(list);

    // With no camera or an empty view, world batches are skipped and no projection is computed,
    // which avoids a division by zero.
    Rect view = camera ? camera->WorldView() : Rect{};
    bool drawWorld = view.width > 0 && view.height > 0;
    Matrix world = drawWorld ? Orthographic(view) : Matrix{};
    Matrix screen = Orthographic({0, 0, static_cast<float>(width), static_cast<float>(height)});
    const auto& items = list.Items();
    // Only neighbours merge, since the list's order decides what covers what. Items A A B A give
    // the runs [0, 2), [2, 3) and [3, 4), so the last A is drawn separately.
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && SameBatch(items[first], items[end]))
            ++end;
        if (items[first].space == RenderSpace::Screen)
            DrawBatch(list, first, end, screen.data());
        else if (drawWorld)
            DrawBatch(list, first, end, world.data());
        first = end;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawBatch(const DrawList& list, std::size_t first, std::size_t end,
                           const float* viewProjection) {
    const DrawItem& head = list.Items()[first];
    const Material* material = head.material;
    Color tint = material ? material->color : Color::White();

    // A run without indices ends here, before its shader is compiled or its texture uploaded, and
    // is not counted as a draw call.
    const GLsizei count = static_cast<GLsizei>(buffers->IndexCount(first, end));
    if (count == 0)
        return;

    GlProgram* program = programs->Get(material ? material->GetShader() : *Shader::Default());
    if (!program)
        return;
    glUseProgram(program->Name());
    glUniformMatrix4fv(program->Uniform("u_ViewProjection"), 1, GL_FALSE, viewProjection);
    // The sampler reads texture unit 0, the unit textures->Bind uses.
    glUniform1i(program->Uniform("u_MainTex"), 0);
    Vector2 scale = material ? material->textureScale : Vector2{1, 1};
    Vector2 offset = material ? material->textureOffset : Vector2{};
    glUniform4f(program->Uniform("u_MainTexST"), scale.x, scale.y, offset.x, offset.y);
    SetColorUniform(*program, "u_Color", tint);
    const Wobble& wobble = list.wobble;
    glUniform3f(program->Uniform("u_Wobble"), wobble.seconds, wobble.rate, wobble.stepsPerSecond);
    if (material) {
        // Material properties are set after the built-in uniforms, so a property with the same
        // name, such as u_Color, replaces the built-in value.
        for (const auto& [name, value] : material->ColorProperties())
            SetColorUniform(*program, name, value);
        for (const auto& [name, value] : material->FloatProperties())
            glUniform1f(program->Uniform(name), value);
    }
    textures->Bind(head.texture);

    // With an index buffer bound, GL takes the pointer argument as a byte offset into it: first
    // index 30 becomes byte 120.
    const std::size_t firstByte = buffers->FirstIndex(first) * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstByte));
    ++drawCalls;
}

}  // namespace wr
