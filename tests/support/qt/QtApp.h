#pragma once
// The QApplication of a Qt test program (add tests/support/qt/QtApp.cpp to its sources): made
// before the first test and destroyed after the last (never during static destruction, when Qt's
// own globals are already gone). It runs on the offscreen platform unless one is set.
#include <QApplication>

namespace orvane::test {

QApplication& App();

}  // namespace orvane::test
