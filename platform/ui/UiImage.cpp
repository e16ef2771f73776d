/*
 * Turns an image into one screen-space draw item: SliceLines gives the grid lines of each axis,
 * Draw crosses them into vertices and joins every cell with two triangles. A simple image is one
 * cell, an image sliced on both axes nine. Inspect reports the sprite and the colour as set,
 * without the state's tint.
 */
#include "ui/UiImage.h"

#include <vector>

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

// Grid lines along one axis: positions and texture coordinates, two for a simple image, four when
// sliced. Borders that do not fit the length shrink together, so opposite corners never overlap.
struct Lines {
    std::vector<float> at;
    std::vector<float> uv;
};

// Gives four lines or just the outer two: an axis without borders stays whole even in a sliced
// image, so a grid may be 4 by 2. The test of texels also guards the divisions below.
Lines SliceLines(float start, float length, float uvStart, float uvLength, float texels, float lowBorder,
                 float highBorder, bool sliced) {
    if (!sliced || texels <= 0 || lowBorder + highBorder <= 0)
        return {{start, start + length}, {uvStart, uvStart + uvLength}};
    float fit = lowBorder + highBorder > length ? length / (lowBorder + highBorder) : 1.0f;
    float low = lowBorder * fit, high = highBorder * fit;
    // The texture borders are not shrunk by fit. With borders of 8 on 32 texels, a length of 8 and
    // uv from 0 to 1, the lines are 0, 4, 4, 8 and the uv 0, 0.25, 0.75, 1.
    float uvLow = lowBorder / texels * uvLength, uvHigh = highBorder / texels * uvLength;
    return {{start, start + low, start + length - high, start + length},
            {uvStart, uvStart + uvLow, uvStart + uvLength - uvHigh, uvStart + uvLength}};
}

}  // namespace

void UiImage::Draw(DrawList& list, int sortingOrder, float groupAlpha) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    Color tint = color * stateTint;
    tint.a *= groupAlpha;
    if (!rect || !(tint.a > 0))
        return;

    Rect area = rect->LocalRect();
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    Rect texels = sprite ? sprite->TextureRect() : Rect{};
    SpriteBorder border = sprite ? sprite->Border() : SpriteBorder{};
    bool sliced = type == UiImageType::Sliced;
    Lines xs =
        SliceLines(area.x, area.width, uv.x, uv.width, texels.width, border.left, border.right, sliced);
    Lines ys =
        SliceLines(area.y, area.height, uv.y, uv.height, texels.height, border.bottom, border.top, sliced);

    DrawItem& item = list.Add(RenderSpace::Screen, 0, sortingOrder);
    item.texture = sprite ? sprite->GetTexture().get() : nullptr;
    const SceneObject& object = Object();
    for (std::size_t j = 0; j < ys.at.size(); ++j)
        for (std::size_t i = 0; i < xs.at.size(); ++i) {
            Vector2 screen = object.TransformPoint({xs.at[i], ys.at[j], 0}).XY();
            list.AddVertex(item, {{screen, 0}, {xs.uv[i], ys.uv[j]}, tint});
        }
    auto columns = static_cast<std::uint32_t>(xs.at.size());
    for (std::uint32_t j = 0; j + 1 < ys.at.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < columns; ++i) {
            // Relies on the vertices having been added row by row: with 4 columns, j = 1 and i = 2
            // give a = 6, b = 7, c = 10, d = 11.
            std::uint32_t a = j * columns + i, b = a + 1, c = a + columns, d = c + 1;
            list.AddIndices(item, {a, b, d, a, d, c});
        }
}

void UiImage::Inspect(InspectFields& components) const {
    components.AddFields("Image")
        .Add("sprite", sprite ? InspectFields::Value(sprite->NameOrTextureName()) : nullptr)
        .Add("color", color);
}

}  // namespace wr
