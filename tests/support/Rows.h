// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QTest>

namespace testing {

// One row of a test's data table: its name, then its values in the order of the columns. A
// call per row keeps a table one line a row where a chain of << would break at every value.
template <class... Values>
void row(const char* name, const Values&... values) {
  (QTest::newRow(name) << ... << values);
}

}  // namespace testing
