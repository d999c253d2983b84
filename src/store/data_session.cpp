#include "store/data_session.h"

#include "core/app_error.h"
#include "store/backup.h"
#include "store/data_file.h"
#include "store/hotkey_setting.h"

#include <QCoreApplication>
#include <QEvent>

using namespace Qt::Literals::StringLiterals;

DataSession::DataSession(const QString& dataFile) : file_(dataFile), saveSoon_(this) {
    saveSoon_.setObjectName(u"saveSoon"_s);
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(2000);
    connect(&saveSoon_, &QTimer::timeout, this, &DataSession::saveAsYouGo);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QString DataSession::load() {
    loadData(file_, settings_, model_);
    applyLoadedState(model_, settings_);
    summonKey_ = readHotKey(file_);
    // The file as read: the next save as you go writes only what differs from it. A file
    // not yet in the program's own form (missing, or lacking keys) is written at the first
    // save as you go, as the close would write it; nothing else is.
    saved_ = file_.content();
    return file_.loadProblem();
}

QByteArray DataSession::pending() {
    // The summoning key's own section goes into the same single replacement.
    writeData(file_, settings_, model_);
    writeHotKey(file_, summonKey_);
    return file_.content();
}

void DataSession::save() {
    if (restored_) return;
    const QByteArray content = pending();
    file_.commit();
    saved_ = content;
}

QString DataSession::saveOrRescue(const QString& stateDir) {
    try {
        save();
        return {};
    } catch (const AppError& refused) {
        try {
            return u"%1; the data were written to %2"_s.arg(refused.message(), file_.rescue(stateDir));
        } catch (const AppError& alsoRefused) {
            return u"%1; no rescue copy either: %2"_s.arg(refused.message(), alsoRefused.message());
        }
    }
}

void DataSession::restore(Dialogs& dialogs, QWidget* owner, const Paths& paths) {
    restoreData(dialogs, owner, paths, restored_);
}

void DataSession::changed() {
    // The first change of a burst sets the time, so that none waits longer than two seconds.
    if (!restored_ && !saveSoon_.isActive()) saveSoon_.start();
}

bool DataSession::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop: changed(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// Saves run on the user-interface thread, one at a time: this one cannot start while
// another runs.
void DataSession::saveAsYouGo() {
    if (restored_ || pending() == saved_) return;
    try {
        save();
        refusalSaid_ = false;
    } catch (const AppError& refused) {
        if (!std::exchange(refusalSaid_, true)) Q_EMIT saveRefused(refused.message());
    }
}
