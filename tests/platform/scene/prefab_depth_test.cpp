// Objects nested through chains of prefab files count against one depth limit, however the levels are
// spread over the files: each file alone stays well inside the JSON limit.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/scene/scene_loader.h"

namespace qh {
namespace {

// `levels` objects, each the only child of the one before; the innermost holds `inner` (or nothing).
std::string NestedObjects(int levels, const std::string& inner) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "{\"name\":\"o" + std::to_string(i) + "\",\"children\":[";
    close += "]}";
  }
  return open + inner + close;
}

struct ChainFolder {
  std::filesystem::path path;
  ChainFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qh-prefab-depth-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    std::filesystem::create_directory(path / "prefabs");
  }
  ~ChainFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void Write(const std::filesystem::path& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
  }
};

TEST(PrefabDepth, AChainOfPrefabsNestedTooDeepIsOneErrorNotACrash) {
  // 170 files of 60 levels: 10,200 nested objects, far past what any stack takes recursively.
  ChainFolder folder;
  constexpr int kFiles = 170, kLevels = 60;
  for (int i = 0; i < kFiles; ++i) {
    const std::string next = i + 1 < kFiles ? "{\"prefab\":\"p" + std::to_string(i + 1) + "\"}" : "";
    folder.Write("prefabs/p" + std::to_string(i) + ".json",
                 "{\"assets\":{},\"object\":" + NestedObjects(kLevels, next) + "}");
  }
  folder.Write("deep.json", R"({"name":"deep","assets":{},"objects":[{"prefab":"p0"}]})");
  const auto errors = CheckSceneFile(folder.path / "deep.json", SceneLoadOptions{folder.path});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nested deeper than"), std::string::npos) << errors[0].substr(0, 500);
  EXPECT_LT(errors[0].size(), 2000u) << errors[0].substr(0, 2000);
}

TEST(PrefabDepth, AChainWithinTheLimitLoads) {
  ChainFolder folder;
  folder.Write("prefabs/a.json",
               "{\"assets\":{},\"object\":" + NestedObjects(30, "{\"prefab\":\"b\"}") + "}");
  folder.Write("prefabs/b.json", "{\"assets\":{},\"object\":" + NestedObjects(30, "") + "}");
  folder.Write("ok.json", R"({"name":"ok","assets":{},"objects":[{"prefab":"a"}]})");
  const auto errors = CheckSceneFile(folder.path / "ok.json", SceneLoadOptions{folder.path});
  EXPECT_TRUE(errors.empty()) << errors[0];
}

}  // namespace
}  // namespace qh
