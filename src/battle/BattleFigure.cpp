/*
 * Builds battle figures through the shared monster builder, and sets the alpha or reads the
 * current sprite of a finished figure, tolerating a missing figure or renderer.
 */
#include "battle/BattleFigure.h"

#include "battle/MonsterFigure.h"
#include "data/MonsterStates.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

GameObject* buildBattleFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                              const MonsterFigureParts& parts) {
    // Checked first so that no object is created for a species without a picture.
    if (figurePicture(species, enemySide).path.empty()) return nullptr;
    return buildMonsterFigure(world, species, enemySide, name, nullptr, parts);
}

void setFigureAlpha(GameObject* figure, float alpha) {
    if (!figure) return;
    // The whole colour is replaced, so any earlier tint returns to white.
    if (auto* r = figure->getComponent<SpriteRenderer>()) r->color = {1, 1, 1, alpha};
    if (GameObject* shade = figure->findChild("shade"))
        if (auto* r = shade->getComponent<SpriteRenderer>()) r->color = {1, 1, 1, alpha};
}

Sprite* figureSprite(const GameObject* figure) {
    if (!figure) return nullptr;
    auto* r = figure->getComponent<SpriteRenderer>();
    return r ? r->sprite : nullptr;
}
