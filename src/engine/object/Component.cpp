/*
 * Connects a component to its object's world: enabling it asks the world to refresh its liveness,
 * and routines go to the world's scheduler under the component's address.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

Component::~Component() = default;

// Needs an owner that is already in a world; neither pointer is checked.
World& Component::world() const { return *owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed here, so the world sees the new state.
    if (owner_ && owner_->world()) owner_->world()->refreshLiveness(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // Like the engines we follow: an inactive component cannot start routines.
    if (!owner_ || !owner_->world() || !isActiveAndEnabled() || destroyPending_) return 0;
    return owner_->world()->scheduler().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) {
    if (owner_ && owner_->world()) owner_->world()->scheduler().stop(id);
}

void Component::stopAllRoutines() {
    if (owner_ && owner_->world()) owner_->world()->scheduler().stopAllOf(this);
}
