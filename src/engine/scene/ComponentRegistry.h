#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/FieldCodec.h"

class Component;
class LoadContext;

// Component types by name, each with the table of fields a scene file may set.
class ComponentRegistry {
public:
    struct Field {
        std::string name;
        std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string&)> read;
    };
    struct Type {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        std::function<std::unique_ptr<Component>(const Component&)> clone;
        std::vector<Field> fields;
    };

    static ComponentRegistry& instance();

    Type& add(std::string name, std::type_index type);
    const Type* find(std::string_view name) const;
    const Type* find(std::type_index type) const;
    std::unique_ptr<Component> clone(const Component& c) const;

    // Builds a component from {"type": ..., "fields": {...}} (or the short form
    // {"type": ..., name: value, ...}). Unknown types and fields are reported.
    std::unique_ptr<Component> build(const nlohmann::json& description, LoadContext& ctx) const;
    // Sets fields on an existing component.
    // `nested`: the description's "fields" object, where any field may be named,
    // even one called "type" or "enabled".
    void setFields(Component& c, const Type& type, const nlohmann::json& fields, LoadContext& ctx,
                   bool nested = false) const;

private:
    std::map<std::string, Type, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// Registers a component type; place one in the component's .cpp file:
//   static const auto registration = ComponentType<Title>("Title")
//       .field("saveLoad", &Title::saveLoad)
//       .field("se", &Title::se);
template <class T>
class ComponentType {
public:
    explicit ComponentType(std::string name)
        : type_(ComponentRegistry::instance().add(std::move(name), std::type_index(typeid(T)))) {
        type_.create = [] { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T>) {
            type_.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
    }

    template <class F>
    ComponentType& field(std::string name, F T::*member) {
        type_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                                                          std::string& err) {
                                    return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, err);
                                }});
        return *this;
    }

private:
    ComponentRegistry::Type& type_;
};
