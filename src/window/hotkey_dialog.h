#pragma once
// "全局快捷键": the user presses the combination to record it, sees which way this desktop
// registers it and whether the desktop accepted it, or turns the key off. Where no way
// works, it shows the command to bind in the desktop's own settings, with a copy button.

#include "window/summon_key.h"

#include <QDialog>

class QCheckBox;
class QKeySequenceEdit;
class QLabel;

class HotKeyDialog : public QDialog {
    Q_OBJECT
public:
    HotKeyDialog(const SummonKey& key, std::optional<QKeyCombination> current, QWidget* parent);

    // Shows what the desktop made of the key now.
    void refresh();

Q_SIGNALS:
    // "应用": the key recorded, none when turned off.
    void applied(std::optional<QKeyCombination> key);

private:
    // "应用": the key recorded, or off; a key without Ctrl, Alt or Meta is refused.
    void applyChoice();

    const SummonKey& key_;
    QKeySequenceEdit* edit_ = nullptr;
    QCheckBox* on_ = nullptr;
    QLabel* state_ = nullptr;
};
