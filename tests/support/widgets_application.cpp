/*
 * Builds the test application as a QApplication, for tests that make widgets.
 */
#include "support/test_application.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}
