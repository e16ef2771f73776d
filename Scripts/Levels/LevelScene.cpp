#include "LevelScene.h"

#include <algorithm>

#include "LevelBoard.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "ui/PointerRouter.h"

namespace wr {

namespace {

SpriteRenderer& BoardSprite(const char* name, SceneObject& board, int sortingOrder) {
    auto& sprite = SceneObject::Create(name, &board).AddComponent<SpriteRenderer>();
    sprite.sortingOrder = sortingOrder;
    return sprite;
}

// Shows the whole frame with half a cell to spare; the screen fitter refines this later.
void FitCamera(Camera& camera, const LevelBoard& board) {
    const Vector3 center = board.Object().Position();
    camera.Object().SetPosition({center.x, center.y, center.z - 10});
    if (!board.HasLevel())
        return;
    const float width = (static_cast<float>(board.Level()->width) + 1) * board.cellSize;
    const float height = (static_cast<float>(board.Level()->height) + 1) * board.cellSize;
    camera.orthographicSize = std::max(height, width / camera.Aspect()) / 2;
}

}  // namespace

void LevelScene::Build(const std::vector<Builder>& extras, const std::optional<LevelData>& levelOverride) {
    Engine::Current().Service<PointerRouter>();  // blocks are dragged through their colliders
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();

    SceneObject& boardObject = SceneObject::Create("Board");
    SpriteRenderer& frame = BoardSprite("Frame", boardObject, LevelBoard::TileSortingOrder - 2);
    SpriteRenderer& panel = BoardSprite("Panel", boardObject, LevelBoard::TileSortingOrder - 1);
    SceneObject& blocks = SceneObject::Create("Blocks", &boardObject);
    SceneObject& snakes = SceneObject::Create("Snakes", &boardObject);
    // Shown by the tutorial hints.
    SceneObject::Create("Tutorial Text", &boardObject).SetActive(false);
    SceneObject::Create("Tutorial Hand", &boardObject).SetActive(false);

    auto& board = boardObject.AddComponent<LevelBoard>([&](LevelBoard& b) {
        b.boardFrame = &frame;
        b.boardInner = &panel;
        b.blocksRoot = &blocks;
        b.snakesRoot = &snakes;
        b.levelOverride = levelOverride;
    });
    FitCamera(camera, board);

    for (const Builder& build : extras)
        if (build)
            build();
}

}  // namespace wr
