/*
 * Tables of file names for two helpers: numberedName, which makes the n-th variant of a proposed
 * name, and isPlainFileName, which decides whether a name stays inside its folder. Both are called
 * with plain values and touch no disk.
 */
#include "runtime/device/picture_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace rt {
namespace {

struct NumberedCase {
  const char* what;
  std::string proposed;
  int number;
  std::string name;

  friend void PrintTo(const NumberedCase& c, std::ostream* out) { *out << c.what; }
};

class NumberedNameTest : public testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedNameTest, PutsTheNumberBeforeTheExtension) {
  EXPECT_EQ(numberedName(GetParam().proposed, GetParam().number), GetParam().name);
}

// The number goes in at the last dot, so \"dish.final.jpeg\" with 3 becomes \"dish.final-3.jpeg\",
// and at the end when there is no dot. Number 1 adds nothing, which makes the first suffix in use
// -2.
INSTANTIATE_TEST_SUITE_P(
    Names, NumberedNameTest,
    testing::Values(NumberedCase{"the first is the name itself", "Brisolde.jpg", 1, "Brisolde.jpg"},
                    NumberedCase{"the second", "Brisolde.jpg", 2, "Brisolde-2.jpg"},
                    NumberedCase{"a long run", "Brisolde.jpg", 137, "Brisolde-137.jpg"},
                    NumberedCase{"only the last extension", "dish.final.jpeg", 3,
                                 "dish.final-3.jpeg"},
                    NumberedCase{"no extension", "Brisolde", 2, "Brisolde-2"},
                    NumberedCase{"a name in another script", "Лазанья.jpg", 2, "Лазанья-2.jpg"},
                    NumberedCase{"spaces stay", "My dish.jpg", 4, "My dish-4.jpg"}),
    test::NameByWhat());

struct PlainCase {
  const char* what;
  std::string name;
  bool plain;

  friend void PrintTo(const PlainCase& c, std::ostream* out) { *out << c.what; }
};

class PlainFileNameTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainFileNameTest, TakesOnlyANameInTheFolderItself) {
  EXPECT_EQ(isPlainFileName(GetParam().name), GetParam().plain);
}

// A leading dot is enough to refuse a name, which covers both folder steps and the temporary
// files. The NUL case passes its length of 13 because a string built from the literal alone would
// stop at \"Bris\" and test something else.
INSTANTIATE_TEST_SUITE_P(
    Names, PlainFileNameTest,
    testing::Values(PlainCase{"the dish picture", "Brisolde.jpg", true},
                    PlainCase{"spaces and another script", "Mon plat été.jpg", true},
                    PlainCase{"empty", "", false}, PlainCase{"a step up", "..", false},
                    PlainCase{"this folder", ".", false},
                    PlainCase{"a hidden file, the form of temporary ones", ".Brisolde.jpg.tmp",
                              false},
                    PlainCase{"a path", "pictures/Brisolde.jpg", false},
                    PlainCase{"an absolute path", "/etc/passwd", false},
                    PlainCase{"a NUL inside", std::string("Bris\0olde.jpg", 13), false}),
    test::NameByWhat());

}  // namespace
}  // namespace rt
