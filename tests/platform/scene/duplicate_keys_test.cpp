// A key given twice in one object is refused at the second, naming where the first was, however many
// members the object has (small objects are scanned, large ones indexed) and however deep it sits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/json_positions.h"

namespace qh {
namespace {

// An object of `members` keys "k0".. one per line from line 2, with "k<again>" given once more at the end.
std::string ObjectWithRepeat(int members, int again) {
  std::string text = "{\n";
  for (int i = 0; i < members; ++i)
    text += "  \"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
  return text + "  \"k" + std::to_string(again) + "\": 0\n}";
}

TEST(DuplicateKeys, TheSecondIsRefusedAtItsPlaceNamingTheFirstInObjectsSmallAndLarge) {
  struct Case {
    int members;
    int again;
  };
  // Both sides of the size where the members start being indexed, the repeat early, late and first.
  const std::vector<Case> cases = {{3, 1}, {15, 14}, {16, 0}, {17, 16}, {40, 7}, {5000, 4999}, {5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("members " + std::to_string(c.members) + ", again k" + std::to_string(c.again));
    JsonNode node;
    std::string error;
    ASSERT_FALSE(ParseJsonWithPositions(ObjectWithRepeat(c.members, c.again),
                                        std::make_shared<const std::string>("t.json"), node, error));
    const std::string second = "t.json:" + std::to_string(c.members + 2) + ":3: malformed JSON: ";
    const std::string first = "(first at t.json:" + std::to_string(c.again + 2) + ":3)";
    EXPECT_EQ(error, second + "key \"k" + std::to_string(c.again) + "\" given twice in one object " + first);
  }
}

TEST(DuplicateKeys, KeysRepeatedOnlyAcrossObjectsAreFineAndEachObjectKeepsItsOwnIndex) {
  // Two large sibling objects with the same keys, and a large object around a large one: none repeats.
  const std::string inner = ObjectWithRepeat(30, 0).substr(0, ObjectWithRepeat(30, 0).rfind(",\n")) + "\n}";
  const std::string text = "{ \"a\": " + inner + ", \"b\": " + inner + ", \"k0\": " + inner + ", \"k1\": [" +
                           inner + ", " + inner + "] }";
  JsonNode node;
  std::string error;
  ASSERT_TRUE(ParseJsonWithPositions(text, std::make_shared<const std::string>("t.json"), node, error))
      << error;
  ASSERT_EQ(node.items.size(), 4u);
  EXPECT_EQ(node.Find("b")->items.size(), 30u);
  EXPECT_EQ(node.Find("k1")->items[1].Find("k29")->integer, 29);
}

}  // namespace
}  // namespace qh
