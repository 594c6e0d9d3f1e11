#include "engine/render/ScreenLayers.h"

#include <algorithm>
#include <vector>

namespace {
struct Entry {
    int order;
    int id;
    ScreenLayer draw;
};
std::vector<Entry>& layers() {
    static std::vector<Entry> all;
    return all;
}
}  // namespace

int addScreenLayer(int order, ScreenLayer layer) {
    static int nextId = 0;
    auto& all = layers();
    const int id = ++nextId;
    // Ids grow, so sorting by (order, id) keeps equal orders in the order added.
    auto at = std::upper_bound(all.begin(), all.end(), order, [](int o, const Entry& e) { return o < e.order; });
    all.insert(at, Entry{order, id, std::move(layer)});
    return id;
}

void removeScreenLayer(int id) {
    auto& all = layers();
    std::erase_if(all, [id](const Entry& e) { return e.id == id; });
}

void drawScreenLayers(World& world, RenderTarget& target) {
    // A copy: a layer may add or remove layers while drawing.
    const std::vector<Entry> now = layers();
    for (auto& e : now)
        if (e.draw) e.draw(world, target);
}
