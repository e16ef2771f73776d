#include "LevelScene.h"

#include "CameraFit.h"
#include "GameLook.h"
#include "HandArt.h"
#include "LevelBoard.h"
#include "SceneBackground.h"
#include "SolverHint.h"
#include "TutorialHint.h"
#include "core/SceneObject.h"
#include "picking/WorldPicker.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "text/TextLabel.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace wr {

namespace {

SpriteRenderer& BoardSprite(const char* name, SceneObject& board, int sortingOrder) {
    auto& sprite = SceneObject::Create(name, &board).AddComponent<SpriteRenderer>();
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

constexpr Vector2 UiHandSize{150, 188};

// The camera fits the board between the HUD bands and carries the background behind everything.
CameraFit& AddScreenFit(Camera& camera) {
    SceneBackground::AddTo(camera);
    return camera.Object().AddComponent<CameraFit>();
}

// The tutorial's text over the board and its hand on the board, hidden until a lesson shows them.
void AddTutorialObjects(SceneObject& boardObject, LevelBoard& board) {
    SceneObject& text = SceneObject::Create("Tutorial Text", &boardObject);
    auto& label = text.AddComponent<TextLabel>();
    label.font = &board.Font();
    label.outline = {0.35f, Color::FromBytes(30, 22, 50)};
    label.sortingOrder = GameLook::HintOrder;
    text.SetActive(false);
    board.tutorialText = &label;

    SceneObject& hand = SceneObject::Create("Tutorial Hand", &boardObject);
    auto& sprite = hand.AddComponent<SpriteRenderer>();
    sprite.sprite = HandArt::Hand();
    sprite.sortingOrder = GameLook::HandOrder;
    hand.SetActive(false);
    board.tutorialHand = &sprite;
}

}  // namespace

void LevelScene::AddTutorialHandUI(SceneObject& canvas) {
    LevelBoard* board = LevelBoard::Instance();
    if (!board)
        return;
    // Among the HUD's controls, so that it shows over the booster bar but under the pages and panels.
    SceneObject* hud = canvas.Find("HudSafeArea");
    SceneObject& hand = SceneObject::Create("Tutorial Hand UI", hud ? hud : &canvas);
    auto& rect = hand.AddComponent<RectTransform>();
    rect.SetPivot(HandArt::FingertipPivot());
    rect.SetSizeDelta(UiHandSize);
    auto& image = hand.AddComponent<UiImage>();
    image.sprite = HandArt::Hand();
    image.raycastTarget = false;  // the button under it must still take the press
    hand.SetActive(false);
    board->tutorialHandUI = &rect;
}

void LevelScene::Build(const std::vector<Builder>& extras, const std::optional<LevelData>& levelOverride) {
    WorldPicker::Install();  // blocks are dragged through their colliders
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();

    SceneObject& boardObject = SceneObject::Create("Board");
    SpriteRenderer& frame = BoardSprite("Frame", boardObject, GameLook::FrameOrder);
    SpriteRenderer& panel = BoardSprite("Panel", boardObject, GameLook::PanelOrder);
    SceneObject& blocks = SceneObject::Create("Blocks", &boardObject);
    SceneObject& snakes = SceneObject::Create("Snakes", &boardObject);

    LevelBoard& board = boardObject.AddComponent<LevelBoard>([&](LevelBoard& b) {
        b.boardFrame = &frame;
        b.boardInner = &panel;
        b.blocksRoot = &blocks;
        b.snakesRoot = &snakes;
        b.levelOverride = levelOverride;
        AddTutorialObjects(boardObject, b);
    });
    TutorialHint::Start(board);  // the board is built: its lesson can find the blocks and snakes
    boardObject.AddComponent<SolverHint>().board = &board;
    camera.Object().SetPosition({0, 0, -10});
    AddScreenFit(camera).FitNow();  // fitted at once, so the first frame's pointer already sees the board

    for (const Builder& build : extras)
        if (build)
            build();
}

}  // namespace wr
