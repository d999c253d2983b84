#include "app/setup.h"

#include "app/translation.h"
#include "core/version.h"
#include "ui/own_picture.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void setUpApplication(QTranslator& translator) {
    // The program's regular expressions, those of the desktop's file types among them, are
    // each made for a few matches: compiled to machine code they would cost more than they
    // save, and keep the compiler resident. The user's own choice stands.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QGuiApplication::setDesktopFileName(kApplicationId);
    // Every window, the dialogs too, shows the program's icon.
    QApplication::setWindowIcon(QIcon(ownPicture(QStringLiteral(":/vantrel.png"))));
    QApplication::setQuitOnLastWindowClosed(false);
    // The interface is Chinese whatever the system's language, the standard buttons too.
    installChineseTranslation(translator);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);
}
