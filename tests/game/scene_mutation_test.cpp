// The game's own scenes, broken on purpose: a value of the wrong kind, a key gone, a list entry lost or
// doubled, a reference pointed elsewhere, a file cut short. Every mutation must either load and then play
// (the player walking, yelling, hitting, switching weapons) or be refused with messages; nothing may crash.
// Run under the sanitizers this is where an unchecked index, a null reference or a stray cast shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/test_support.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/random.h"
#include "platform/services/temp_folder.h"

namespace qh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every value of a document with the path to it, so a mutation can pick one at random.
void CollectPointers(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      CollectPointers(it.value(), at / it.key(), out);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      CollectPointers(j[i], at / i, out);
  }
}

// Values that have broken loaders and components before: wrong kinds, extremes, references to nothing.
json Replacement(Random& rng, const json& doc) {
  switch (rng.Range(0, 14)) {
    case 0:
      return nullptr;
    case 1:
      return -1;
    case 2:
      return 0;
    case 3:
      return 1e30;
    case 4:
      return -2147483648.0;
    case 5:
      return "";
    case 6:
      return "#nowhere";
    case 7:
      return json::array();
    case 8:
      return json::object();
    case 9:
      return true;
    case 10:
      return 2147483648.0;
    case 11:
      return json::array({1, 2});
    case 12:
      return "clip:nothing";
    default: {
      // Another object's id of the same file: a reference to something of the wrong kind.
      std::vector<json::json_pointer> all;
      CollectPointers(doc, json::json_pointer(), all);
      std::vector<std::string> ids;
      for (const auto& p : all)
        if (!p.empty() && p.back() == "id" && doc.at(p).is_string())
          ids.push_back("#" + doc.at(p).get<std::string>());
      if (ids.empty()) return "#nowhere";
      return ids[static_cast<size_t>(rng.Range(0, static_cast<int>(ids.size())))];
    }
  }
}

void MutateOnce(Random& rng, json& doc) {
  std::vector<json::json_pointer> all;
  CollectPointers(doc, json::json_pointer(), all);
  if (all.size() < 2) return;  // nothing left below the root to change
  const json::json_pointer at = all[static_cast<size_t>(rng.Range(1, static_cast<int>(all.size())))];
  json& parent = doc.at(at.parent_pointer());
  switch (rng.Range(0, 4)) {
    case 0:  // gone
      if (parent.is_object())
        parent.erase(at.back());
      else
        parent.erase(static_cast<size_t>(std::stoul(at.back())));
      break;
    case 1:  // doubled (an array entry) or replaced (an object's field)
      if (parent.is_array()) {
        json copy = doc.at(at);
        parent.insert(parent.begin() + static_cast<std::ptrdiff_t>(std::stoul(at.back())), copy);
        break;
      }
      [[fallthrough]];
    default:
      doc.at(at) = Replacement(rng, doc);
      break;
  }
}

struct Mutant {
  std::string file;  // which file of the scenes folder was changed
  std::string text;
};

Mutant Mutate(Random& rng, const fs::path& folder, const std::vector<std::string>& files) {
  Mutant m;
  // The bigger a file, the more there is to break in it: pick by size, so the player and the scenes
  // are changed far more often than the small drop templates.
  std::vector<std::string> texts;
  int total = 0;
  for (const auto& f : files) {
    texts.push_back(qh::testing::ReadFile(folder / f));
    total += static_cast<int>(texts.back().size());
  }
  size_t pick = 0;
  for (int at = rng.Range(0, total); at >= static_cast<int>(texts[pick].size()); ++pick)
    at -= static_cast<int>(texts[pick].size());
  m.file = files[pick];
  json doc = json::parse(texts[pick]);
  for (int n = rng.Range(1, 4); n > 0; --n)
    MutateOnce(rng, doc);
  m.text = doc.dump(1);
  if (rng.Range(0, 10) == 0)
    m.text.resize(static_cast<size_t>(rng.Range(0, static_cast<int>(m.text.size()))));
  return m;
}

// A few seconds of play: walking about, yelling, swinging and switching weapons.
void Play(test::EngineFixture& f) {
  InputSystem& input = InputSystem::Of(f.engine);
  static const char* const kButtons[] = {"CnYell", "Fire", "Use", "SelectNext", "Drop", "Holster"};
  for (int frame = 0; frame < 240; ++frame) {
    input.SetMove({frame % 90 < 60 ? 0.0f : 1.0f, 1.0f});
    input.SetLook({frame % 30 == 0 ? 15.0f : 0.0f, 0.0f});
    for (const char* button : kButtons)
      input.SetButton(button, false);
    input.SetButton(kButtons[(frame / 20) % std::size(kButtons)], frame % 20 < 3);
    f.engine.RunFrame(1.0 / 30);
  }
}

struct SceneMutation : test::EngineFixture {};

TEST_F(SceneMutation, BrokenGameScenesLoadAndPlayOrAreRefusedWithoutCrashing) {
  const fs::path source = QH_GAME_SCENES;
  std::vector<std::string> files;
  for (const auto& dir : {fs::path{}, fs::path{"prefabs"}})
    for (const auto& entry : fs::directory_iterator(source / dir))
      if (entry.path().extension() == ".json") files.push_back((dir / entry.path().filename()).string());
  ASSERT_FALSE(files.empty());
  std::vector<std::string> scenes;
  for (const auto& f : files)
    if (fs::path(f).parent_path().empty()) scenes.push_back(fs::path(f).stem().string());

  // QH_MUTATIONS asks for a longer hunt by hand; the default keeps the suite quick.
  const char* wanted = std::getenv("QH_MUTATIONS");
  const int rounds = wanted ? std::atoi(wanted) : 40;
  Random rng(wanted ? static_cast<std::uint32_t>(std::atoi(wanted)) : 1222u);
  int loaded = 0, refused = 0;
  for (int round = 0; round < rounds; ++round) {
    qh::testing::TempFolder folder;
    fs::copy(source, folder.Path(), fs::copy_options::recursive);
    const Mutant m = Mutate(rng, source, files);
    qh::testing::WriteFile(folder / m.file, m.text);
    const std::string scene = scenes[static_cast<size_t>(round) % scenes.size()];
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << ", " << m.file << " changed, loading " << scene << ":\n"
                 << m.text);
    SceneLoadResult r = LoadSceneFile(engine, folder / (scene + ".json"), {folder.Path()});
    if (r.ok()) {
      ++loaded;
      Play(*this);
    } else {
      ++refused;
      for (const auto& e : r.errors)
        EXPECT_FALSE(e.empty());
    }
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  // Both halves of the contract were exercised.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
  ::testing::Test::RecordProperty("loaded", loaded);
  ::testing::Test::RecordProperty("refused", refused);
}

}  // namespace
}  // namespace qh
