#pragma once
// For the rooms' tests: a fixture built afresh for each case of a table (its own engine, the process-wide
// state new, as a new launch has it), and the sound clips their small scenes play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/scene/assets.h"

namespace qh::test {

template <class Fixture>
struct Fresh : Fixture {
  void TestBody() override {}
};

// A clip of the loaded scene's assets, and how often it has been started.
inline AudioClip& AddClip(Engine& engine, const std::string& name, float length) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->length = length;
  return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
}
inline int PlayCount(Engine& engine, const std::string& clip) {
  return AudioSystem::Of(engine).PlayCount(clip);
}

}  // namespace qh::test
