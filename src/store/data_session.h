#pragma once
// What the program holds of data.ini for the whole run: the window's settings, the launch
// groups and the summoning key, the file they were read from, and whether a restore has
// replaced that file in this run. Read once at start, written back whole by the saves:
// the one at close, and one within two seconds of whatever the user did that changed
// the data (save as you go).

#include "core/app_settings.h"
#include "core/ports.h"
#include "launch/launch_model.h"
#include "store/settings_file.h"

#include <QKeyCombination>
#include <QObject>
#include <QTimer>
#include <optional>

class DataSession : public QObject {
    Q_OBJECT
public:
    // Opening reads nothing yet.
    explicit DataSession(const QString& dataFile);

    AppSettings& settings() { return settings_; }
    const AppSettings& settings() const { return settings_; }
    LaunchModel& model() { return model_; }
    // The key asked for to summon the window, kept for the save; none when turned off.
    std::optional<QKeyCombination> summonKey() const { return summonKey_; }
    void setSummonKey(std::optional<QKeyCombination> key) { summonKey_ = key; }

    // Reads every key of data.ini, a missing key taking its default, and sets what each slot
    // shows by it and the settings. Returns what the user is to be told when the file is
    // there but could not be read; empty otherwise.
    QString load();
    // Writes every key in one replacement of data.ini, unless a restore replaced the file
    // in this run. Raises AppError when data.ini refuses; it is then unchanged.
    void save();
    // The save nobody asked for, with nobody to answer a box: where data.ini refuses it,
    // the same content goes to a rescue file beside it or, where that folder refuses too,
    // in `stateDir`. Returns what happened and where the data went; empty when data.ini
    // took the save.
    QString saveOrRescue(const QString& stateDir);
    // "还原数据": asks, then copies the backup over data.ini; from then on no save writes it.
    void restore(Dialogs& dialogs, QWidget* owner, const Paths& paths);

    // The user did something that may have changed the data: two seconds on, data.ini is
    // saved if what it would hold differs from what was last read or saved. A burst of
    // changes makes one save. Every mouse release, key release, wheel turn and drop in the
    // application counts as such.
    void changed();

Q_SIGNALS:
    // A save as you go was refused; said once until a save succeeds again. The next
    // change, and the close, try again.
    void saveRefused(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts every key into the file's pending content and returns that content.
    QByteArray pending();
    void saveAsYouGo();

    AppSettings settings_;
    LaunchModel model_;
    SettingsFile file_;
    std::optional<QKeyCombination> summonKey_;
    bool restored_ = false;
    QTimer saveSoon_;
    QByteArray saved_;          // what data.ini holds as far as this run knows
    bool refusalSaid_ = false;
};
