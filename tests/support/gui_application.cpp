/*
 * Creates the tests' application object as a QGuiApplication.
 */
#include "support/test_application.h"

#include <QGuiApplication>

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv) {
    return std::make_unique<QGuiApplication>(argc, argv);
}
