/*
 * Registers a googletest environment during static initialisation, which builds the QApplication
 * in SetUp and destroys it in TearDown; App is valid between the two.
 */
#include "tests/support/qt/QtApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvane::test {

namespace {

class QtEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        // Set before the QApplication exists, because its constructor picks the platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }
    QApplication& App() { return *app_; }

  private:
    // QApplication keeps references to argc and argv, so they are members that outlive app_.
    int argc_ = 1;
    char name_[16] = "orvane_qt_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// googletest takes ownership of the environment and deletes it.
QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

QApplication& App() {
    return environment->App();
}

}  // namespace orvane::test
