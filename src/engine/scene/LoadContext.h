#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"

class World;

// State of one scene or template load: where errors are reported, which objects
// were made, and the references left to resolve once every object exists.
class LoadContext {
public:
    LoadContext(World& world, std::string source);
    ~LoadContext();

    World& world() const { return world_; }
    const std::string& source() const { return source_; }

    // Reports bad content (naming the file and the place) and carries on.
    void error(std::string_view where, std::string_view message);
    // Sends the reports to `sink` instead of the content-error log (checkers).
    void setErrorSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    int errorCount() const { return errors_; }

    // Where in the file we are, for messages ("Canvas/Button1 > Title.se").
    void pushPlace(std::string place) { places_.push_back(std::move(place)); }
    void popPlace() { places_.pop_back(); }
    std::string place() const;

    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void runDeferred();

    // The new roots of this load; name references look here first, then in the
    // loaded scenes.
    void addRoot(std::unique_ptr<GameObject> root);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }
    GameObject* findObject(std::string_view nameOrPath) const;

private:
    World& world_;
    std::string source_;
    std::vector<std::string> places_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::function<void(const std::string&)> sink_;
    int errors_ = 0;
};
