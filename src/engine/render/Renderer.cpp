/*
 * Tracks live renderers across all worlds and picks out one world's active ones, sorted for
 * drawing. Construction and destruction keep the registry current, and inDrawingOrder builds a
 * fresh list from it on each call, so the returned pointers hold only while those renderers live.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/LiveRegistry.h"

namespace {
// Built on first use, so it exists before the first renderer registers.
LiveRegistry<Renderer>& renderers() {
    static LiveRegistry<Renderer> all;
    return all;
}
}  // namespace

Renderer::Renderer() : serial_(renderers().add(this)) {}
// A shared serial would let one copy's destructor unregister the other.
Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), layer(other.layer), serial_(renderers().add(this)) {}
Renderer::~Renderer() { renderers().remove(serial_); }

float Renderer::sortY() const { return gameObject().position().y; }

std::vector<Renderer*> Renderer::inDrawingOrder(World& world) {
    struct Keyed {
        int order;
        float y;
        uint64_t serial;
        Renderer* r;
    };
    // Keys are read once, so the virtual sortY cannot change its answer in mid-sort.
    std::vector<Keyed> live;
    live.reserve(renderers().size());
    renderers().forEach([&](Renderer* r) {
        if (!r->isActiveAndEnabled() || r->gameObject().world() != &world) return;
        const float y = r->sortY();
        live.push_back({r->sortingOrder, std::isnan(y) ? 0.0f : y, r->serial_, r});  // NaN would break the sort
    });
    // Serials are unique, so this is a total order: the same frame always draws alike.
    std::sort(live.begin(), live.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.y != b.y) return a.y > b.y;
        return a.serial < b.serial;
    });
    std::vector<Renderer*> out;
    out.reserve(live.size());
    for (auto& k : live) out.push_back(k.r);
    return out;
}
