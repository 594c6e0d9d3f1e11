// Loads arbitrary bytes as a map file in the map editor's JSON format, the way a
// map scene loads, against the shipped tile sets. Broken maps must be reported,
// never crash the game or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    setContentErrorsQuiet(true);
    // The map sits beside the shipped tile sets so that references to them resolve.
    static const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                                 ("luminata-map-fuzz-" + std::to_string(getpid()));
    static const bool prepared = [] {
        std::filesystem::create_directories(content / "maps");
        const std::filesystem::path shipped = LUMINATA_CONTENT_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "maps"))
            if (entry.path().extension() == ".tsj")
                std::filesystem::copy_file(entry.path(), content / "maps" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directory_symlink(shipped / "art", content / "art");
        return true;
    }();
    (void)prepared;
    {
        std::ofstream out(content / "maps" / "Fuzz.tmj", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    World world;
    world.makeCurrent();
    world.scenes().setContentRoot(content);
    installTiledMaps(world);
    world.scenes().loadSceneNow("Scenes/Fuzz");
    world.stepFrame();
    return 0;
}
