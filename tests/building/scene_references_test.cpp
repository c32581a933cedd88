#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/test_support.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/temp_folder.h"

namespace qh::test {
namespace {

using SceneReferences = EngineFixture;

struct BadReference {
  const char* component;  // the component as a scene file gives it, with the field that points nowhere
  const char* field;
};

// A door, a switch or a lock pointing at nothing, or a key hand on a curve without keys, is one message that
// names the file, the object and the field, and nothing of the scene is kept.
TEST_F(SceneReferences, DoorsSwitchesAndLocksPointingAtNothingGetOneMessageNamingObjectAndField) {
  const BadReference cases[] = {
      {R"({ "type": "RotateDoor", "enableObjects": "#nowhere" })", "enableObjects"},
      {R"({ "type": "RotateDoor", "door": "#leaf/missing" })", "door"},
      {R"({ "type": "EnableObjects", "door": "#nowhere" })", "door"},
      {R"({ "type": "EnableObjects", "gos": ["#leaf", "#nowhere"] })", "gos"},
      {R"({ "type": "UnlockDoor", "door": "#nowhere" })", "door"},
      {R"({ "type": "ClickOpenDoor", "door": "#nowhere" })", "door"},
      {R"({ "type": "DisableObjects", "gos": ["#nowhere"] })", "gos"},
      {R"({ "type": "LayersSwitcher", "cam": "#nowhere" })", "cam"},
      {R"({ "type": "KeyHandIK", "curve": [] })", "curve"},
  };
  for (const BadReference& c : cases) {
    SCOPED_TRACE(c.component);
    testing::TempFolder dir;
    std::filesystem::path file = dir / "scene.json";
    std::ofstream(file)
        << "{ \"objects\": [\n  { \"id\": \"leaf\" },\n  { \"id\": \"broken\", \"components\": [ "
        << c.component << " ] }\n] }\n";
    SceneLoadResult r = LoadSceneFile(engine, file, {});
    ASSERT_EQ(r.errors.size(), 1u);
    const std::string& message = r.errors[0];
    EXPECT_NE(message.find(file.string() + ":3:"), std::string::npos) << message;
    EXPECT_NE(message.find("broken"), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_EQ(engine.FindSceneId("broken"), nullptr);
  }
}

}  // namespace
}  // namespace qh::test
