#pragma once
// The application a test binary runs in, defined by the one of the two files its layer
// links: a QApplication for tests of widgets (widgets_application.cpp), a QGuiApplication
// for the others (gui_application.cpp), which so need no Qt Widgets.

#include <QCoreApplication>

#include <memory>

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv);
