#pragma once
// One QApplication for the whole test program, on the offscreen platform unless one is set.
#include <QApplication>

namespace orvane::test {

inline QApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt Test's input devices outlive any static of ours, and tearing the
    // application down under them at exit crashes.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace orvane::test
