#pragma once
// GlRenderer: draws a sorted draw list with OpenGL ES 3 into the current context's default framebuffer.
//
// World items are seen through the camera, screen items in screen pixels (origin bottom-left), over
// the world. Consecutive items with the same space, material and texture go out in one draw call.
// Colours follow the premultiplied convention of DrawList.h (blending ONE, ONE_MINUS_SRC_ALPHA).
#include <cstddef>
#include <memory>

#include "core/Image.h"
#include "render/Camera.h"
#include "render/DrawList.h"

namespace wr {

class GlTextures;
class GlPrograms;
class GlKeptBuffers;

class GlRenderer {
public:
    /// Needs a current GL ES 3 context (a Window's); uses it until destroyed.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// The current context's back buffer of that size, rows from the bottom (after rendering, before
    /// the swap).
    static Image ReadBackBuffer(int width, int height);

    /// Clears to the camera's clear colour (black without a camera) and draws the list, which must be
    /// sorted (RenderService::Sort). Without a camera only screen items are drawn. Needs an engine: the
    /// viewport is its screen size, which the window keeps equal to its drawable size.
    void Render(const DrawList& list, const Camera* camera);
    /// Renders the running engine's scene: its render service's list through the main camera.
    void RenderScene();
    /// Draw calls issued by the last Render.
    int DrawCalls() const { return drawCalls; }
    /// Vertices the last Render sent to the GPU: those of the items that changed.
    std::size_t VerticesSent() const;

private:
    void RenderFrame(const DrawList& list, const Camera* camera);
    void DrawBatch(const DrawList& list, std::size_t first, std::size_t end, const float* viewProjection);

    std::unique_ptr<GlTextures> textures;
    std::unique_ptr<GlPrograms> programs;
    unsigned vertexArray = 0;
    std::unique_ptr<GlKeptBuffers> buffers;
    int drawCalls = 0;
    void* frameFence = nullptr;  // GLsync: passed once the GPU has finished the last frame
};

}  // namespace wr
