// A gallery of everything the renderer draws, for looking at: sprites, nine-sliced panels, a textured
// tapering line, outlined text and a particle burst. `gallery --screenshot out.png --at 0.4` writes it.
#include <cmath>
#include <cstdio>

#include "app/App.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/ParticleEmitter.h"
#include "render/Sprite.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

using namespace wr;

namespace {

// A white disc with a soft one-pixel edge: drawn small it is a dot, nine-sliced it is a rounded panel.
std::shared_ptr<Texture> Disc(int size) {
    Image image(size, size);
    float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The alpha is the distance left to the rim, clamped to 0..1. For size 64 the radius
            // is 32, so a pixel centre 31 or less from the middle is opaque, one at 31.5 is half
            // clear, and one at 32 or beyond is fully clear.
            float d = Vector2::Distance(Image::PixelCentre(x, y), {r, r});
            image.At(x, y) = Color32::From(Color::White().WithAlpha(math::Clamp01(r - d)));
        }
    return Texture::FromImage(std::move(image), "Disc");
}

// Stripes across a repeating texture, so tiling shows along a line.
std::shared_ptr<Texture> Stripes() {
    // Each repeat is 16 white columns followed by 16 orange ones, the same in every row.
    Image image(32, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            image.At(x, y) = x < 16 ? Color32{255, 255, 255, 255} : Color32{255, 190, 60, 255};
    auto texture = Texture::FromImage(std::move(image), "Stripes");
    // The line below uses the Tile texture mode, which needs the pattern to start again past the
    // texture's edge.
    texture->SetWrapU(WrapMode::Repeat);
    return texture;
}

void BuildGallery() {
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().orthographicSize = 8;

    auto disc = Disc(64);
    auto dot = Sprite::Create(disc, 64);
    // Borders of 30 on a 64-pixel disc leave a middle of only 4 pixels to stretch, so the corners
    // keep nearly all of the disc's curve.
    auto panel =
        Sprite::Create(disc, Rect{0, 0, 64, 64}, {0.5f, 0.5f}, 64, SpriteBorder{30, 30, 30, 30}, "Panel");

    // Used twice: one colour per dot here, and all four again for the particle burst.
    Color colors[] = {Color::FromBytes(46, 204, 113), Color::FromBytes(52, 152, 255),
                      Color::FromBytes(255, 140, 40), Color::FromBytes(240, 70, 70)};
    for (int i = 0; i < 4; ++i) {
        SceneObject& sprite = SceneObject::Create("Dot");
        // Places the dots at x = -3, -1, 1 and 3, evenly about the centre.
        sprite.SetLocalPosition({-3.0f + 2 * static_cast<float>(i), 6, 0});
        auto& renderer = sprite.AddComponent<SpriteRenderer>();
        renderer.sprite = dot;
        renderer.color = colors[i];
        renderer.sortingOrder = i;
    }
    // Two different proportions from the same sprite, so that stretched corners would show at
    // once.
    Vector2 panelSizes[] = {{3, 2}, {5, 1.4f}};
    for (int i = 0; i < 2; ++i) {
        SceneObject& object = SceneObject::Create("Panel");
        object.SetLocalPosition({i == 0 ? -2.5f : 2.0f, 3, 0});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = panel;
        renderer.drawMode = SpriteDrawMode::Sliced;
        renderer.size = panelSizes[i];
        renderer.color = Color::FromBytes(236, 226, 206);
    }

    SceneObject& lineObject = SceneObject::Create("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.points = {{-4, -1, 0}, {-1, 0.5f, 0}, {2, -1, 0}, {4, 0.5f, 0}};
    // Keys pair a position along the line with a width: 0.2 at the start, 1 a fifth of the way
    // along and 0.1 at the end. The multiplier of 1 leaves them as they are.
    line.style.widthCurve = Curve::Flat({{0, 0.2f}, {0.2f, 1}, {1, 0.1f}});
    line.style.widthMultiplier = 1;
    line.style.textureMode = LineTextureMode::Tile;
    line.style.cornerVertices = 6;
    line.style.capVertices = 8;
    line.material = Material::Create();
    line.material->mainTexture = Stripes();

    SceneObject& textObject = SceneObject::Create("Text");
    textObject.SetLocalPosition({0, -4, 0});
    auto& text = textObject.AddComponent<TextLabel>();
    text.text = "Wriggle Room 42";
    text.fontSize = 9;
    text.color = Color::FromBytes(255, 214, 90);
    text.outline = {0.5f, Color::FromBytes(60, 30, 10)};
    // Above the dots' orders of 0 to 3, and below the burst's 6.
    text.sortingOrder = 5;

    SceneObject& burst = SceneObject::Create("Burst");
    burst.SetLocalPosition({0, -6.5f, 0});
    auto& emitter = burst.AddComponent<ParticleEmitter>();
    emitter.settings.looping = false;
    emitter.settings.durationSeconds = 1;
    // Forty particles at time 0. The shortest lifetime is 0.8 seconds, so a picture taken 0.4
    // seconds into the burst still shows them all.
    emitter.settings.bursts = {{0, 40}};
    emitter.settings.lifetimeSeconds = {0.8f, 1.2f};
    emitter.settings.speed = {2, 4};
    emitter.settings.size = {0.15f, 0.35f};
    emitter.settings.circleRadius = 0.2f;
    emitter.settings.startColor = Gradient::Steps({colors[0], colors[1], colors[2], colors[3]});
    emitter.settings.gravityModifier = 0.3f;
    emitter.material = Material::Create();
    emitter.material->mainTexture = disc;
    emitter.sortingOrder = 6;
    // Started last, once the settings and material are in place.
    emitter.Play();
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out of the arguments. The result holds either options or an error
    // text, and an error ends the program with code 2 before the app starts.
    auto parsed = ParseAppOptions({argv + 1, argv + argc});
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "gallery: %s\n", error->c_str());
        return 2;
    }
    AppHooks hooks;
    // The scene is registered from a hook, not directly, because Engine::Current() is to be called
    // only once RunApp has an engine. BuildGallery is passed as a function, to be run when the
    // scene loads.
    hooks.registerScenes = [] { Engine::Current().RegisterScene(0, "Gallery", BuildGallery); };
    return RunApp(std::get<AppOptions>(parsed), hooks);
}
