#include "app/setup.h"

#include "app/translation.h"
#include "core/version.h"
#include "ui/own_picture.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void setUpApplication(QTranslator& translator) {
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
