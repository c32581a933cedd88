// A value of a megabyte in a scene file is named by its start in the message, never repeated whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/json_positions.h"

namespace qh {
namespace {

struct LongCase {
  const char* what;
  std::string text;
  const char* expected;  // the message starts with it
};

TEST(LongValueMessages, AMalformedMegabyteIsQuotedByItsStartWithItsPlace) {
  const std::string mega(1 << 20, '9');
  const std::vector<LongCase> cases = {
      {"a number too large for any type", "{\"a\": [" + mega + "]}", "t.json:1:"},
      {"a number with a bad end", "{\"a\": " + mega + "x}", "t.json:1:"},
      {"a string without its end", "{\"a\": \"" + std::string(1 << 20, 's'), "t.json:1:"},
      {"a bad word", "{\"a\": t" + std::string(1 << 20, 'r') + "}", "t.json:1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JsonNode node;
    std::string error;
    ASSERT_FALSE(ParseJsonWithPositions(c.text, std::make_shared<const std::string>("t.json"), node, error));
    // The limit covers place, reason and quoted start together, against an input of over a million
    // characters (1 << 20 is 1048576). The substr keeps the test's own output short as well when
    // it fails.
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    // Searching backwards from position 0 can match only at the start, so this means the message
    // begins with the place.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error.substr(0, 300);
  }
}

TEST(LongValueMessages, ABriefOfAWellFormedMegabyteIsShort) {
  JsonNode node;
  std::string error;
  const std::string text = "[\"" + std::string(1 << 20, 'x') + "\", 1]";
  ASSERT_TRUE(ParseJsonWithPositions(text, std::make_shared<const std::string>("t.json"), node, error))
      << error;
  // The text parses, so here it is Brief that must cut the long string; the next line checks that
  // it keeps the start.
  EXPECT_LT(node.Brief().size(), 80u);
  EXPECT_EQ(node.Brief().rfind("[\"xxx", 0), 0u) << node.Brief();
}

}  // namespace
}  // namespace qh
