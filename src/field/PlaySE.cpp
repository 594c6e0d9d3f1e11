/*
 * Plays one clip from a numbered table on the object's own audio source, reporting numbers outside
 * the table.
 */
#include "field/PlaySE.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<PlaySE>("PlaySE").field("se", &PlaySE::se);
}  // namespace

void PlaySE::awake() { source = gameObject().getComponent<AudioSource>(); }

void PlaySE::play(int number) {
    if (number < 0 || number >= static_cast<int>(se.size())) {
        contentError("sound effect " + std::to_string(number) + " is not in the table of " + gameObject().name());
        return;
    }
    // Covers a play that comes before awake, or a source added later. An empty table slot or
    // missing source stays silent.
    if (!source) source = gameObject().getComponent<AudioSource>();
    if (source && se[static_cast<size_t>(number)]) source->playOneShot(se[static_cast<size_t>(number)]);
}
