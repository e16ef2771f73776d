/*
 * Moves interface rects and pages with tweens and throws short-lived confetti and sparkles. A page
 * or slide-in motion reads the rect's resting position from a per-run map, kills the tweens
 * already on the object, sets the start pose and tweens back to rest; the position has to be read
 * before the rect is moved. Celebrate hands out work to Cannon, Confetti and Rain, which get their
 * objects from Piece, and each piece destroys itself when its sequence completes. Completion
 * callbacks hold weak references, because a page or piece may be gone by the time they run. The
 * disc and star pictures are painted on first request and shared for the run.
 */
#include "UIJuice.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/Engine.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/WeakRef.h"
#include "render/SpriteAtlas.h"
#include "tween/Tweens.h"
#include "ui/UiImage.h"
#include "ui/UiTweens.h"

namespace wr {

namespace {

// The homes of this run's rects, by handle (index and generation), so a recycled slot is a new rect.
struct UiHomes : IService {
    std::unordered_map<std::uint64_t, Vector2> byRect;
};

// Packs the index into the high 32 bits and the generation into the low ones: index 3, generation
// 2 gives 0x300000002. Gone unpacks the same layout, so the two must change together.
std::uint64_t Key(const RectTransform& rect) {
    Handle h = rect.GetHandle();
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

bool Gone(std::uint64_t key) {
    return !HandleTable::Resolve({static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)});
}

// Turns counter-clockwise with y pointing up: (0, 1) turned by 90 degrees becomes (-1, 0).
Vector2 Turned(Vector2 v, float degrees) {
    float r = degrees * math::DegToRad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Both anchors sit on the parent's centre, so positions count from there. That is why the confetti
// code places pieces between minus and plus half the area's size.
RectTransform& CentredRect(SceneObject& object, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return rect;
}

UiImage& Picture(SceneObject& object, std::shared_ptr<Sprite> sprite, Color color) {
    auto& image = object.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Decoration must not catch pointer hits meant for the controls it flies over.
    image.raycastTarget = false;
    return image;
}

// The result is used directly as an index, so this counts on the integer Range leaving out its
// upper bound.
Color RandomConfettiColor() {
    return UIJuice::ConfettiColors[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(UIJuice::ConfettiColors.size())))];
}

// A window passed in wins over the child lookup. Null comes back when there is no such child or it
// has no rect, and the page then fades without moving a card.
RectTransform* WindowOf(SceneObject& panel, RectTransform* window) {
    if (window)
        return window;
    SceneObject* child = panel.Find("Window");
    return child ? child->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// try_emplace leaves an existing entry alone, so the position stored on the first call stays the
// answer even while the rect is in mid-motion. A caller about to move a rect for the first time
// must call this first, or the displaced spot becomes its home.
Vector2 UIJuice::Home(RectTransform& rect) {
    auto& homes = Engine::Current().Service<UiHomes>().byRect;
    auto [home, added] = homes.try_emplace(Key(rect), rect.AnchoredPosition());
    const Vector2 position = home->second;
    // Every scene load brings new rects: those gone are forgotten, so a long run keeps only the living.
    if (added)
        std::erase_if(homes, [](const auto& entry) { return Gone(entry.first); });
    return position;
}

// Counts the entries as they stand. A rect destroyed since the last sweep is still included until
// Home meets a new rect.
std::size_t UIJuice::HomesKept() {
    return Engine::Current().Service<UiHomes>().byRect.size();
}

AlphaGroup& UIJuice::Group(SceneObject& object) {
    if (auto* group = object.GetComponent<AlphaGroup>())
        return *group;
    return object.AddComponent<AlphaGroup>();
}

Tween UIJuice::EnterFrom(RectTransform& rect, Vector2 offset, float delay, float duration) {
    // Home comes before the move below. With home (0, -50) and offset (0, 320) the rect jumps to
    // (0, 270) at once, waits there for the delay, then slides back to (0, -50).
    Vector2 home = Home(rect);
    Tweens::Kill(rect.Object());
    rect.SetAnchoredPosition(home + offset);
    return UiTweens::AnchoredPosition(rect, home, duration)
        .SetDelay(delay)
        .SetEase(Ease::OutBack)
        .SetUnscaled();
}

// The target is the fixed scale 1 and not the scale found, so a pop interrupted halfway still ends
// at full size. The object is scaled to nothing at once and stays hidden through the delay. Since
// the object's earlier tweens are killed, the last of several PopIn calls decides the timing.
Tween UIJuice::PopIn(SceneObject& object, float delay, float duration) {
    Tweens::Kill(object);
    object.SetLocalScale(Vector3());
    return Tweens::Scale(object, Vector3::One(), duration)
        .SetDelay(delay)
        .SetEase(Ease::OutBack)
        .SetUnscaled();
}

void UIJuice::ShowPage(SceneObject* panel, RectTransform* window) {
    if (!panel)
        return;
    panel->SetActive(true);
    AlphaGroup& group = Group(*panel);
    // A HidePage fade still running would end by deactivating the page that is being opened, so it
    // is killed before the new fade starts.
    Tweens::Kill(group.Object());
    group.alpha = 0;
    // HidePage turns this off and restores it only in its completion callback. A page reopened
    // before that callback has run needs it set back here.
    group.interactable = true;
    group.blocksInput = true;
    UiTweens::Fade(group, 1, 0.25f).SetUnscaled();

    window = WindowOf(*panel, window);
    if (!window)
        return;
    Vector2 home = Home(*window);
    SceneObject& card = window->Object();
    Tweens::Kill(card);
    // The card starts 260 below its home at 0.7 of its size; position and scale then spring back
    // as two tweens on the same object, which is why the kill stands before both.
    window->SetAnchoredPosition(home + Vector2{0, -260});
    card.SetLocalScale(Vector3::One() * 0.7f);
    UiTweens::AnchoredPosition(*window, home, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
    Tweens::Scale(card, Vector3::One(), 0.45f).SetEase(Ease::OutBack).SetUnscaled();

    // Counts only the active children, so hidden ones leave no gap in the rhythm: delays run 0.18,
    // 0.24, 0.30 and so on. PopIn kills what already runs on each child, so a caller wanting its
    // own motion on one must start it after ShowPage.
    int popped = 0;
    for (SceneObject* child : card.Children())
        if (child->ActiveSelf())
            PopIn(*child, 0.18f + 0.06f * static_cast<float>(popped++), 0.35f);
}

void UIJuice::HidePage(SceneObject* panel, std::function<void()> done, RectTransform* window) {
    // With nothing to hide, done runs at once, inside this call; otherwise it waits for the fade
    // to finish.
    if (!panel || !panel->ActiveSelf()) {
        if (done)
            done();
        return;
    }
    AlphaGroup& group = Group(*panel);
    group.interactable = false;
    Tweens::Kill(group.Object());
    window = WindowOf(*panel, window);
    // The home is captured by value for the callback, which must put the window back after the
    // drop has moved it.
    Vector2 home = window ? Home(*window) : Vector2{};
    if (window) {
        Tweens::Kill(window->Object());
        // The drop takes 0.22 seconds and the fade 0.24, so the window has come to rest before the
        // fade's callback resets it. A longer drop would go on moving the window after the reset.
        UiTweens::AnchoredPosition(*window, home + Vector2{0, -140}, 0.22f)
            .SetEase(Ease::InBack)
            .SetUnscaled();
        Tweens::Scale(window->Object(), Vector3::One() * 0.8f, 0.22f).SetEase(Ease::InBack).SetUnscaled();
    }
    WeakRef<SceneObject> page(panel);
    WeakRef<RectTransform> card(window);
    UiTweens::Fade(group, 0, 0.24f).SetUnscaled().OnComplete([page, card, home, done = std::move(done)] {
        if (SceneObject* p = page.Get()) {
            // The page is deactivated before its alpha returns to 1, so the restored page does not
            // flash up.
            p->SetActive(false);
            AlphaGroup& g = Group(*p);
            g.alpha = 1;
            g.interactable = true;
        }
        if (RectTransform* w = card.Get()) {
            w->SetAnchoredPosition(home);
            w->Object().SetLocalScale(Vector3::One());
        }
        // Runs last, when the page is already inactive and reset, so done may open the same page
        // again without the reset undoing it.
        if (done)
            done();
    });
}

void UIJuice::Celebrate(RectTransform* area, std::shared_ptr<Sprite> stripSprite) {
    if (!area)
        return;
    // Positions count from the area's centre: in an area of 1000 by 2000 the cannons stand at
    // (-500, -850) and (500, -850), both aimed inwards.
    Vector2 size = area->Size();
    Cannon(*area, stripSprite, {-size.x / 2, -0.85f * size.y / 2}, {0.55f, 1}, 40, 0);
    Cannon(*area, stripSprite, {size.x / 2, -0.85f * size.y / 2}, {-0.55f, 1}, 40, 0.05f);
    Confetti(area, stripSprite, 40);
    Rain(*area, stripSprite, 45, 0.7f);
}

void UIJuice::Cannon(RectTransform& area, const std::shared_ptr<Sprite>& sprite, Vector2 from, Vector2 dir,
                     int count, float delay) {
    float h = area.Size().y;
    float length = dir.Length();
    // Unit length makes the flight depend on the area's height alone. A direction of almost no
    // length becomes zero instead of being divided by, and the peaks then coincide with the
    // starting point.
    dir = length > 1e-5f ? dir / length : Vector2{};
    for (int i = 0; i < count; ++i) {
        RectTransform& piece = Piece(area, sprite);
        piece.SetAnchoredPosition(from);
        // Each shot strays up to 18 degrees from the aim and reaches 0.4125 to 0.75 of the height:
        // 825 to 1500 for a height of 2000.
        Vector2 peak =
            from + Turned(dir, Random::Range(-18.0f, 18.0f)) * (Random::Range(0.55f, 1.0f) * 0.75f * h);
        // Pieces leave 0.008 seconds apart, so the last of 40 starts 0.312 seconds after the
        // first.
        Fly(piece, peak, h / 2, Random::Range(0.45f, 0.7f), delay + 0.008f * static_cast<float>(i));
    }
}

void UIJuice::Confetti(RectTransform* area, const std::shared_ptr<Sprite>& sprite, int count) {
    if (!area)
        return;
    Vector2 size = area->Size();
    float half = size.y / 2;
    for (int i = 0; i < count; ++i) {
        RectTransform& piece = Piece(*area, sprite);
        // The fountain's source lies at 0.35 of the half height and its peaks at 0.45 to 0.95, so
        // each piece rises before it falls.
        piece.SetAnchoredPosition({0, 0.35f * half});
        Vector2 peak{Random::Range(-size.x / 2, size.x / 2), half * Random::Range(0.45f, 0.95f)};
        Fly(piece, peak, half, Random::Range(0.35f, 0.55f), 0);
    }
}

void UIJuice::Rain(RectTransform& area, const std::shared_ptr<Sprite>& sprite, int count, float delay) {
    Vector2 size = area.Size();
    for (int i = 0; i < count; ++i) {
        RectTransform& piece = Piece(area, sprite);
        SceneObject& object = piece.Object();
        float x = Random::Range(-size.x / 2, size.x / 2);
        // Pieces wait 60 above the top edge and end 100 below the bottom one, so they enter and
        // leave out of the area's bounds.
        piece.SetAnchoredPosition({x, size.y / 2 + 60});
        object.SetLocalScale(Vector3());
        float fall = Random::Range(2.0f, 3.0f);
        float start = Random::Range(0.0f, 0.8f) + delay;
        WeakRef<SceneObject> ref(&object);
        Sequence sequence = Tweens::NewSequence(object);
        // Wait, appear, fall. The spin is inserted at the moment the fall begins, because
        // appending it would make it start after the landing.
        sequence.AppendInterval(start)
            .AppendCallback([ref] {
                if (SceneObject* o = ref.Get())
                    o->SetLocalScale(Vector3::One());
            })
            .Append(UiTweens::AnchoredPosition(piece, {x + Random::Range(-200.0f, 200.0f), -100 - size.y / 2},
                                               fall)
                        .SetEase(Ease::InSine))
            .Insert(start,
                    Tweens::RotateLocal(object, Random::Range(-720.0f, 720.0f), fall, RotateMode::Full));
        sequence.SetUnscaled().OnComplete([ref] {
            if (SceneObject* o = ref.Get())
                o->Destroy();
        });
    }
}

// The rise slows to a stop at the peak and the fall gathers speed from there, which joins the two
// legs into one thrown arc. The spin spans both. A delayed piece is hidden until its turn; with no
// delay that step is skipped and the piece shows at once.
void UIJuice::Fly(RectTransform& rect, Vector2 peak, float halfHeight, float riseTime, float delay) {
    SceneObject& object = rect.Object();
    float fall = Random::Range(1.4f, 2.2f);
    WeakRef<SceneObject> ref(&object);
    Sequence sequence = Tweens::NewSequence(object);
    if (delay > 0) {
        object.SetLocalScale(Vector3());
        sequence.AppendInterval(delay).AppendCallback([ref] {
            if (SceneObject* o = ref.Get())
                o->SetLocalScale(Vector3::One());
        });
    }
    sequence.Append(UiTweens::AnchoredPosition(rect, peak, riseTime).SetEase(Ease::OutQuad))
        .Append(UiTweens::AnchoredPosition(rect, {peak.x + Random::Range(-150.0f, 150.0f), -100 - halfHeight},
                                           fall)
                    .SetEase(Ease::InQuad))
        .Insert(delay, Tweens::RotateLocal(object, Random::Range(-900.0f, 900.0f), riseTime + fall,
                                           RotateMode::Full));
    sequence.SetUnscaled().OnComplete([ref] {
        if (SceneObject* o = ref.Get())
            o->Destroy();
    });
}

RectTransform& UIJuice::Piece(RectTransform& area, const std::shared_ptr<Sprite>& stripSprite) {
    SceneObject& object = SceneObject::Create("Confetti", &area.Object());
    int k = Random::Range(0, 10);
    Vector2 size;
    std::shared_ptr<Sprite> sprite;
    // Of the ten values of k, six give a strip, two a disc and two a star. Only the strip uses the
    // caller's sprite.
    if (k < 6) {
        sprite = stripSprite;
        size = {Random::Range(14.0f, 24.0f), Random::Range(28.0f, 46.0f)};
    } else if (k < 8) {
        sprite = CircleSprite();
        float side = Random::Range(16.0f, 26.0f);
        size = {side, side};
    } else {
        sprite = StarSprite();
        float side = Random::Range(28.0f, 40.0f);
        size = {side, side};
    }
    RectTransform& rect = CentredRect(object, size);
    Picture(object, std::move(sprite), RandomConfettiColor());
    object.SetLocalRotation(Random::Range(0.0f, 360.0f));
    return rect;
}

void UIJuice::SparkleBurst(RectTransform* target, float delay, int count) {
    if (!target || !target->Object().Parent() || count <= 0)
        return;
    // Sparkles become siblings of the target and not children, so a target that is itself popping
    // up from scale 0 does not shrink them too.
    SceneObject& parent = *target->Object().Parent();
    for (int i = 0; i < count; ++i) {
        SceneObject& object = SceneObject::Create("Sparkle", &parent);
        bool star = i % 2 == 0;
        float side = star ? Random::Range(26.0f, 40.0f) : Random::Range(14.0f, 22.0f);
        CentredRect(object, {side, side});
        object.SetLocalPosition(target->Object().LocalPosition());
        object.SetLocalScale(Vector3());
        UiImage& image = Picture(object, star ? StarSprite() : CircleSprite(),
                                 i % 3 == 0 ? Color::White() : RandomConfettiColor());

        // Even spacing with a little jitter: 14 sparkles stand about 25.7 degrees apart, and 0.2
        // radians is about 11.5 degrees, so neighbours keep their order. The count check above
        // also guards this division.
        float angle =
            2 * math::Pi * static_cast<float>(i) / static_cast<float>(count) + Random::Range(-0.2f, 0.2f);
        float distance = Random::Range(110.0f, 200.0f);
        float life = Random::Range(0.45f, 0.7f);
        Vector3 end =
            object.LocalPosition() + Vector3(distance * std::cos(angle), distance * std::sin(angle), 0);
        WeakRef<SceneObject> ref(&object);
        Sequence sequence = Tweens::NewSequence(object);
        // With delay 0.5 and life 0.6 the sparkle grows until 0.58, flies and spins until 1.18,
        // and fades from 0.88 to 1.18, the second half of its flight.
        sequence.AppendInterval(delay)
            .Append(Tweens::Scale(object, Vector3::One(), 0.08f))
            .Append(Tweens::MoveLocal(object, end, life).SetEase(Ease::OutCubic))
            .Join(Tweens::RotateLocal(object, Random::Range(-360.0f, 360.0f), life, RotateMode::Full))
            .Insert(delay + 0.08f + life / 2, UiTweens::Fade(image, 0, life / 2));
        sequence.SetUnscaled().OnComplete([ref] {
            if (SceneObject* o = ref.Get())
                o->Destroy();
        });
    }
}

Image UIJuice::PaintSprite(bool star) {
    Image pixels(64, 64);
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c) {
            // Maps the picture to -1..1 on both axes, so one pixel measures 1/32.
            const auto [x, y] = Image::PixelCentre(c, r) / 64 * 2 - Vector2(1, 1);
            float d = std::sqrt(x * x + y * y);
            float b = 0.95f;
            if (star) {
                // Counts fifths of a turn starting from straight down; the fraction t is 0 or 1 at
                // a tip and 0.5 at a notch. Squaring the distance from the notch narrows the tips,
                // and the outline radius b runs from 0.45 at a notch to 0.95 at a tip.
                float t = (std::atan2(y, x) + math::Pi / 2) * 5 / (2 * math::Pi);
                t = math::Clamp01(t - std::floor(t));
                float k = (2 * std::abs(t - 0.5f)) * (2 * std::abs(t - 0.5f));
                b = std::min(k, 1.0f) * 0.5f + 0.45f;
            }
            // Multiplying by 32 turns the distance to the outline into pixels: alpha is 0.5 on the
            // outline, 1 half a pixel inside and 0 half a pixel outside.
            pixels.At(c, r) = Color32::From(Color::White().WithAlpha(math::Clamp01((b - d) * 32 + 0.5f)));
        }
    return pixels;
}

namespace {
// The run's sparkle pictures, on its atlas pages.
struct SparkleArt : IService {
    std::shared_ptr<Sprite> circle, star;
};

std::shared_ptr<Sprite> Sparkle(bool star) {
    auto& art = Engine::Current().Service<SparkleArt>();
    // A reference to the service's slot, so the sprite assigned below is stored there and later
    // calls return it without painting again.
    std::shared_ptr<Sprite>& sprite = star ? art.star : art.circle;
    if (!sprite)
        sprite = SpriteAtlas::Current().Add(UIJuice::PaintSprite(star), {0.5f, 0.5f}, 100, {},
                                            star ? "Star" : "Dot");
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> UIJuice::CircleSprite() {
    return Sparkle(false);
}

std::shared_ptr<Sprite> UIJuice::StarSprite() {
    return Sparkle(true);
}

}  // namespace wr
