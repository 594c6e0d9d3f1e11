#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

// Shared instances the app owns (databases, clip libraries, templates) that scene
// files refer to by name. The registry does not own them.
class Services {
public:
    template <class T>
    void add(std::string name, T* instance) {
        entries_[{std::type_index(typeid(T)), std::move(name)}] = instance;
    }

    // By name; an empty name gives the first instance of the type.
    template <class T>
    T* find(std::string_view name = {}) const {
        const std::type_index type(typeid(T));
        for (auto& [key, ptr] : entries_)
            if (key.first == type && (name.empty() || key.second == name)) return static_cast<T*>(ptr);
        return nullptr;
    }

    void clear() { entries_.clear(); }

private:
    std::map<std::pair<std::type_index, std::string>, void*> entries_;
};
