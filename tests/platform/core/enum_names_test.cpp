/*
 * Checks that enumerators and fields written once in a macro can be found by those same names
 * through reflection.
 */
#include "platform/core/enum_names.h"

#include <gtest/gtest.h>

#include "platform/core/describe.h"

namespace qh {
namespace names_test {

// Low starts at 0, Mid is set to 4 and High follows as 5; the trailing comma must not add an
// entry.
QH_ENUM(Tone, Low, Mid = 4, High, )

struct Chime {
  QH_RECORD(Chime)
  int volume = 0;
  Tone tone = Tone::Low;
  static void Describe(TypeBuilder<Chime>& t) { QH_FIELDS(t, volume, tone); }
};

TEST(NamesWrittenOnce, AnEnumerationKeepsItsOwnNamesAndValues) {
  using List = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(EnumeratorsOf<Tone>(), (List{{"Low", 0}, {"Mid", 4}, {"High", 5}}));
  EXPECT_EQ(static_cast<int>(Tone::High), 5);
  RegisterEnum<Tone>();
  const EnumInfo* info = DescOf<Tone>().enumInfo;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name, "Tone");
  EXPECT_EQ(info->Parse("Mid"), 4);
}

TEST(NamesWrittenOnce, FieldsAreReflectedUnderTheirMembersNames) {
  // Registered here as well, so that this test also works when run alone.
  RegisterEnum<Tone>();
  RegisterType<Chime>();
  Chime c;
  const FieldInfo* tone = Chime::StaticType().FindField("tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->set(&c, Value("High")), "");
  EXPECT_EQ(c.tone, Tone::High);
  ASSERT_NE(Chime::StaticType().FindField("volume"), nullptr);
  // Exactly the two listed fields, with none repeated.
  EXPECT_EQ(Chime::StaticType().AllFields().size(), 2u);
}

}  // namespace names_test
}  // namespace qh
