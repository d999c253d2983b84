// The floor of start-up: a bare Qt window of the main window's size and flags, or that
// window with one line of Chinese text, the share any window with text pays for its fonts.
// A program of its own that links Qt Widgets alone, as any Qt program's window does.
//
//   bench_floor --bare | --label      run by bench_startup, which times it
//   bench_floor --label --stay        shows the window until ended, for bench_launchers

#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::FirstPaint watch;
    QWidget window(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window.setFixedSize(224, 513);
    if (argc > 1 && QByteArray(argv[1]) == "--label") new QLabel(QStringLiteral("欢迎使用凡特睿!"), &window);
    if (argc < 3 || QByteArray(argv[2]) != "--stay") window.installEventFilter(&watch);
    window.show();
    return app.exec();
}
