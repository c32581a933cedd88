#pragma once
// For tests that run one small scene per case of a table: a fixture built afresh for each case, with its own
// engine and the process-wide state new, as a new launch has it.
#include <gtest/gtest.h>

namespace qh::test {

template <class Fixture>
struct Fresh : Fixture {
  void TestBody() override {}
};

}  // namespace qh::test
