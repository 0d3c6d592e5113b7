#pragma once
// The QApplication of the test program: made before the first test and destroyed after the
// last (never during static destruction, when Qt's own globals are already gone). It runs on
// the offscreen platform unless one is set.
#include <QApplication>

namespace orvane::test {

QApplication& App();

}  // namespace orvane::test
