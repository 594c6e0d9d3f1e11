/*
 * Looks up component types by name or C++ type and uses their stored functions to create, fill and
 * copy components. ComponentType fills the table through add; build then finds the type, creates
 * the component and runs setFields over the JSON, while clone goes from the object's type to its
 * name and on to the same entry. Bad fields are reported to the LoadContext and the remaining ones
 * are still applied.
 */
#include "engine/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/object/Component.h"
#include "engine/scene/LoadContext.h"

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so registrations in static initialisers of other source files work
    // whatever order they run in.
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::Type& ComponentRegistry::add(std::string name, std::type_index type) {
    // A repeated name gets the existing entry back, its name and type unchanged. Map nodes do not
    // move, so the reference ComponentType keeps survives later additions.
    auto [it, inserted] = byName_.try_emplace(name);
    Type& t = it->second;
    if (inserted) {
        t.name = name;
        t.type = type;
        byType_.emplace(type, name);
    }
    return t;
}

const ComponentRegistry::Type* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Type* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

std::unique_ptr<Component> ComponentRegistry::clone(const Component& c) const {
    const Type* t = find(std::type_index(typeid(c)));
    // ComponentType sets no clone function for a type that is not copy constructible.
    if (!t || !t->clone) return nullptr;
    return t->clone(c);
}

void ComponentRegistry::setFields(Component& c, const Type& type, const nlohmann::json& fields, LoadContext& ctx,
                                  bool nested) const {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // In the short form these keys sit beside the fields and belong to build.
        if (!nested && (it.key() == "type" || it.key() == "enabled" || it.key() == "fields")) continue;
        const Field* field = nullptr;
        for (auto& f : type.fields)
            if (f.name == it.key()) field = &f;
        ctx.pushPlace(type.name + "." + it.key());
        if (!field) {
            ctx.error(ctx.place(), "unknown field");
        } else {
            std::string err;
            if (!field->read(c, it.value(), ctx, err)) ctx.error(ctx.place(), err);
        }
        ctx.popPlace();
    }
}

std::unique_ptr<Component> ComponentRegistry::build(const nlohmann::json& d, LoadContext& ctx) const {
    if (!d.is_object() || !d.contains("type") || !d["type"].is_string()) {
        ctx.error(ctx.place(), "a component needs a \"type\" name");
        return nullptr;
    }
    const std::string name = d["type"].get<std::string>();
    const Type* type = find(name);
    if (!type) {
        ctx.error(ctx.place(), "unknown component type \"" + name + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> c = type->create();
    if (d.contains("enabled")) {
        if (d["enabled"].is_boolean())
            c->setEnabled(d["enabled"].get<bool>());
        else
            ctx.error(ctx.place(), name + ".enabled: expected true or false");
    }
    if (d.contains("fields")) {
        if (d["fields"].is_object())
            setFields(*c, *type, d["fields"], ctx, true);
        else
            ctx.error(ctx.place(), name + ".fields: expected an object");
    }
    // Runs after the "fields" object, so for a field given in both places the short form is read
    // last.
    setFields(*c, *type, d, ctx);
    return c;
}
