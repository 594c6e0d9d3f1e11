#include "battle/BattleFigure.h"

#include "data/MonsterStates.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int kFigureOrder = 10;

std::string picturePath(const std::string& file) {
    if (file.empty()) return {};
    return "art/" + file + (file.ends_with(".svg") || file.ends_with(".png") ? "" : ".svg");
}
}  // namespace

GameObject* buildBattleFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                              float pixelsPerUnit) {
    const std::string& file = enemySide && !species.FileNameMiror.empty() ? species.FileNameMiror : species.FileName;
    const std::string path = picturePath(file);
    if (path.empty()) return nullptr;
    SpriteRequest request;
    request.pixelsPerUnit = pixelsPerUnit;
    Sprite* sprite = loadSprite(world, path, request);
    if (!sprite) return nullptr;
    GameObject* figure = world.createObject(name);
    auto& renderer = figure->addComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = kFigureOrder;

    auto shade = std::make_unique<GameObject>("shade");
    SpriteRequest shadeRequest;
    shadeRequest.pixelsPerUnit = pixelsPerUnit * 0.9f;
    auto& shadeRenderer = shade->addComponent<SpriteRenderer>();
    shadeRenderer.sprite = loadSprite(world, "art/player/shade.svg", shadeRequest);
    shadeRenderer.sortingOrder = kFigureOrder - 1;
    shadeRenderer.color = {1, 1, 1, 0.8f};
    shade->setLocalPosition({0.0f, -0.3f, 0.0f});
    figure->addChild(std::move(shade));
    return figure;
}

void setFigureAlpha(GameObject* figure, float alpha) {
    if (!figure) return;
    if (auto* r = figure->getComponent<SpriteRenderer>()) r->color.a = alpha;
    if (GameObject* shade = figure->findChild("shade"))
        if (auto* r = shade->getComponent<SpriteRenderer>()) r->color.a = alpha * 0.8f;
}

Sprite* figureSprite(const GameObject* figure) {
    if (!figure) return nullptr;
    auto* r = figure->getComponent<SpriteRenderer>();
    return r ? r->sprite : nullptr;
}
