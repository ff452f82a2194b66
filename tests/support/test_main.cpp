// Every test process runs in its own temporary HOME (ctest starts one process per test).
#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing_support::ProcessHome();
  return RUN_ALL_TESTS();
}
