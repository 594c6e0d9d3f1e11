#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"

namespace {

// A component with a field called "type", as the map gimmicks have.
class Kinded : public Component {
public:
    int type = 0;
    int size = 0;
};
const auto kindedType = ComponentType<Kinded>("Kinded").field("type", &Kinded::type).field("size", &Kinded::size);

TEST(ComponentFieldNames, AFieldCalledTypeIsSetThroughFields) {
    World world;
    resetContentErrorCount();
    LoadContext ctx(world, "test");
    const auto built = ComponentRegistry::instance().build(
        nlohmann::json{{"type", "Kinded"}, {"size", 3}, {"fields", {{"type", 1}}}}, ctx);
    ASSERT_NE(built, nullptr);
    const auto& k = static_cast<const Kinded&>(*built);
    EXPECT_EQ(k.type, 1) << "\"type\" names the component only at the top of the description";
    EXPECT_EQ(k.size, 3);
    EXPECT_EQ(ctx.errorCount(), 0);
}

}  // namespace
