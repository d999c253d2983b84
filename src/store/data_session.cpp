#include "store/data_session.h"

#include "core/app_error.h"
#include "store/backup.h"
#include "store/data_file.h"
#include "store/hotkey_setting.h"

using namespace Qt::Literals::StringLiterals;

DataSession::DataSession(const QString& dataFile) : file_(dataFile) {}

QString DataSession::load() {
    loadData(file_, settings_, model_);
    applyLoadedState(model_, settings_);
    summonKey_ = readHotKey(file_);
    return file_.loadProblem();
}

void DataSession::save() {
    if (restored_) return;
    // The summoning key's own section goes into the same single replacement.
    writeData(file_, settings_, model_);
    writeHotKey(file_, summonKey_);
    file_.commit();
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
