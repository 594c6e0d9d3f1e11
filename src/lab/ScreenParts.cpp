/*
 * Finds objects in a scene by name, writes their texts, sprites and tints, and turns species data
 * into pictures and trait lists. The setters accept a null object and then do nothing, so the
 * result of a lookup can be passed straight on without a check between. Species ids pass through
 * one range check before the species table is read. The text wrapping stands apart: it works on
 * UTF-8 bytes and touches no object.
 */
#include "lab/ScreenParts.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "data/AllyDatas.h"
#include "data/CharaDatas.h"
#include "data/MonsterStates.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ScreenParts {
namespace {
// Depth first, the object itself before its children, so with duplicate names the first in child
// order wins. Inactive objects are not skipped.
GameObject* findBelow(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (const auto& c : o.children())
        if (GameObject* found = findBelow(*c, name)) return found;
    return nullptr;
}

// Id 0 counts as no species, so entry 0 of the list is not reachable here: a list of 50 entries
// answers ids 1 to 49. Testing for id <= 0 first keeps a negative id from turning into a huge
// index in the cast.
const MonsterData* species(const MonsterStates* monDB, int id) {
    if (!monDB || id <= 0 || static_cast<size_t>(id) >= monDB->MonsterDataList.size()) return nullptr;
    return &monDB->MonsterDataList[static_cast<size_t>(id)];
}

Sprite* picture(World& world, const std::string& ref, const SpriteRequest& request) {
    if (ref.empty()) return nullptr;
    const auto& root = world.scenes().contentRoot();
    std::error_code ec;
    // The reference carries no extension; with both files present the .svg wins. Passing ec makes
    // a file system error count as "not there" instead of throwing.
    for (const char* ext : {".svg", ".png"})
        if (std::filesystem::is_regular_file(root / "art" / (ref + ext), ec))
            return loadSprite(world, "art/" + ref + ext, request);
    return nullptr;
}
}  // namespace

GameObject* find(const Component& owner, std::string_view name) {
    if (Scene* scene = owner.gameObject().scene())
        for (GameObject* root : scene->rootObjects())
            if (GameObject* found = findBelow(*root, name)) return found;
    // Reached when the owner has no scene or its scene has no such object; the search then widens
    // to the world.
    return owner.world().find(name);
}

GameObject* child(GameObject* parent, std::string_view name) { return parent ? parent->findChild(name) : nullptr; }

void setText(GameObject* o, const std::string& text) {
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->text = text;
}

void setTextColor(GameObject* o, Color color) {
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->color = color;
}

void setChildText(GameObject* parent, std::string_view name, const std::string& text) {
    setText(child(parent, name), text);
}

void setImage(GameObject* o, Sprite* sprite) {
    if (Image* i = o ? o->getComponent<Image>() : nullptr) i->sprite = sprite;
}

void setTint(GameObject* o, Color color) {
    if (Image* i = o ? o->getComponent<Image>() : nullptr) i->color = color;
}

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

Sprite* speciesIcon(World& world, const MonsterStates* monDB, int id) {
    const MonsterData* s = species(monDB, id);
    return s ? picture(world, s->Icon, {}) : nullptr;
}

Sprite* speciesFigure(World& world, const MonsterStates* monDB, int id) {
    const MonsterData* s = species(monDB, id);
    return s ? picture(world, s->FileName, {}) : nullptr;
}

namespace {
// Reads a UTF-8 sequence's length in bytes from the high bits of its first byte: 0xE3 >> 4 is 0xE,
// so a kana starting with 0xE3 takes 3 bytes.
size_t codePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte: copied on its own
}

bool closesLine(std::string_view ch) {
    static constexpr std::string_view kClosing[] = {"、", "。", "」", "』", "）", "！", "？", "ー", "…", ",", ".", ")", "!", "?"};
    for (std::string_view c : kClosing)
        if (ch == c) return true;
    return false;
}
}  // namespace

std::string wrapText(std::string_view text, int columns) {
    std::string out;
    // Without a usable width the text comes back unchanged.
    if (columns <= 0) return std::string(text);
    const int limit = 2 * columns;  // in half-width units
    int used = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // A '<' with no '>' after it is not a tag and falls through to be measured like other
            // characters.
            if (close != std::string_view::npos) {
                out.append(text.substr(i, close + 1 - i));
                i = close + 1;
                continue;
            }
        }
        if (text[i] == '\n') {
            out += '\n';
            used = 0;
            ++i;
            continue;
        }
        // The cap keeps a sequence cut off at the end of the text from moving i past it.
        const size_t n = std::min(codePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view ch = text.substr(i, n);
        // Width follows the byte count, so each multi-byte character counts as full width, an
        // accented Latin letter too.
        const int width = n == 1 ? 1 : 2;
        // With columns = 3 the limit is 6: three kana fill it and a fourth would make 8, so it
        // starts a new line. A "。" in that place is still appended, used becomes 8, and the next
        // character that is not closing punctuation breaks the line.
        if (used + width > limit && used > 0 && !closesLine(ch)) {
            out += '\n';
            used = 0;
        }
        out.append(ch);
        used += width;
        i += n;
    }
    return out;
}

std::string rankName(int rank) {
    static constexpr std::array<const char*, 6> kRanks{"零", "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ"};
    return rank >= 0 && rank < static_cast<int>(kRanks.size()) ? kRanks[static_cast<size_t>(rank)] : "";
}

TraitLines traitLines(const AllyData& a, const MonsterStates* monDB, const CharaDatas* charDB) {
    TraitLines out;
    const MonsterData* s = species(monDB, a.ID);
    if (!s) return out;
    // Trait i of the species pairs with rank i of the monster, so both lists depend on the same
    // order.
    for (size_t i = 0; i < s->Character.size(); ++i) {
        const int trait = s->Character[i];
        if (trait < 0) break;  // the species' list ends early
        // A monster made before the species gained a trait counts it at level 1.
        const int rank = i < a.Character.size() ? a.Character[i] : 1;
        // A negative rank leaves out both the name and the rank, which keeps the two columns
        // level.
        if (rank < 0) continue;
        const bool known = charDB && static_cast<size_t>(trait) < charDB->CharaDataList.size();
        // An unknown trait still gets its line break, so its rank does not slide up beside another
        // name.
        out.names += (known ? charDB->CharaDataList[static_cast<size_t>(trait)].Name : std::string()) + "\n";
        out.ranks += rankName(rank) + "\n";
    }
    return out;
}

}  // namespace ScreenParts
