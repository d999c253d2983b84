#pragma once
// The real main window on the fakes, started from a crafted data.ini in a temporary
// folder, with helpers that find its controls by their designed names.

#include "app/windows.h"
#include "launch/launch_page.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() { QDir(fake.paths.cacheDir()).mkdir(u"icons"_s); }

    QString dataPath() const { return fake.paths.dataFile(); }
    QString iconPath(const QString& name) const { return fake.paths.cacheDir() + u"icons/"_s + name; }

    // The window as the program makes it at start, before its first frame.
    MainWindow& launch(const QByteArray& ini = {}) {
        windows.reset();
        if (!ini.isNull()) writeFile(dataPath(), ini);
        platform = std::make_unique<Platform>(fake.bundle());
        windows = std::make_unique<Windows>(*platform);
        window = &windows->main;
        return *window;
    }
    // The window once started: the icons captured right after the first frame, and every
    // page and group tab opened once, as a user would, so the tests find their controls.
    MainWindow& start(const QByteArray& ini = {}) {
        launch(ini);
        find<LaunchPage>(u"TabSheet6"_s)->captureIcons();
        openEveryTab(u"PageControl2"_s);
        for (const QString& groups : {u"PageControl1"_s, u"PageControl4"_s}) openEveryTab(groups);
        return *window;
    }
    void openEveryTab(const QString& tabs) const {
        auto* control = find<QTabWidget>(tabs);
        const int open = control->currentIndex();
        for (int i = 0; i < control->count(); ++i) control->setCurrentIndex(i);
        control->setCurrentIndex(open);
    }
    template <typename T = QWidget>
    T* find(const QString& name) const { return control<T>(*window, name); }
    void click(const QString& name) const { find<QAbstractButton>(name)->click(); }
    // Whether the control shows once its page is open: no widget between it and the
    // window is hidden, leaving aside the pages a tab control hides while another is open.
    bool shown(const QString& name) const {
        for (QWidget* w = find(name); w && w != window; w = w->parentWidget()) {
            const bool explicitlyHidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                          w->testAttribute(Qt::WA_WState_Hidden);
            if (explicitlyHidden && !qobject_cast<QStackedWidget*>(w->parentWidget())) return false;
        }
        return true;
    }
    bool checked(const QString& item) const { return find<QAction>(item)->isChecked(); }
    // A label's text or a button's caption; for a launch button its whole caption, which
    // its accessible name holds where its face shows it cut.
    QString text(const QString& name) const {
        if (auto* button = window->findChild<QPushButton*>(name)) {
            const QString face = button->text();
            return face.endsWith(u'…') ? button->accessibleName() : QString(face).replace(u"&&"_s, u"&"_s);
        }
        return find<QLabel>(name)->text();
    }
    QColor captionColour(const QString& button) const {
        return find<QPushButton>(button)->palette().color(QPalette::ButtonText);
    }
    void tick(const QString& timer, int times = 1) {
        for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(find<QTimer>(timer), "timeout");
    }
    int opacity() const { return qRound(window->windowOpacity() * 255); }

    FakePlatform fake;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Windows> windows;
    MainWindow* window = nullptr;
};

