/*
 * Builds the global-key dialog and reports the user's choice without storing it. A checkbox turns
 * the key on or off, a key editor records the combination, and labels show how this desktop
 * registers the key and how it currently stands. When the way is Command, a read-only line and a
 * copy button are added. "应用" emits applied() with the first recorded chord, or with nothing when
 * the key is off. "关闭" rejects the dialog. key_ is a reference, so the SummonKey must outlive the
 * dialog.
 */
#include "window/hotkey_dialog.h"

#include "store/hotkey_setting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

HotKeyDialog::HotKeyDialog(const SummonKey& key, std::optional<QKeyCombination> current, QWidget* parent)
    : QDialog(parent), key_(key) {
    setObjectName(u"HotKeyDialog"_s);
    setWindowTitle(u"全局快捷键"_s);
    auto* layout = new QVBoxLayout(this);

    on_ = new QCheckBox(u"用快捷键显示或隐藏凡特睿"_s, this);
    on_->setObjectName(u"keyOn"_s);
    // The box starts ticked only when a key is in force; without one, the editor still offers
    // kFallbackHotKey, so ticking the box has a combination ready.
    on_->setChecked(current.has_value());
    layout->addWidget(on_);
    layout->addWidget(new QLabel(u"按下要用的组合键（须含 Ctrl、Alt 或 Win）："_s, this));
    edit_ = new QKeySequenceEdit(QKeySequence(current.value_or(kFallbackHotKey)), this);
    edit_->setObjectName(u"keyEdit"_s);
    layout->addWidget(edit_);

    auto* way = new QLabel(u"登记方式：%1"_s.arg(hotKeyWayText(key.way())), this);
    way->setObjectName(u"wayLabel"_s);
    way->setWordWrap(true);
    layout->addWidget(way);
    if (key.way() == HotKeyWay::Command) {
        auto* row = new QHBoxLayout;
        auto* command = new QLineEdit(kToggleCommand, this);
        command->setObjectName(u"commandLine"_s);
        command->setReadOnly(true);
        auto* copy = new QPushButton(u"复制"_s, this);
        copy->setObjectName(u"copyButton"_s);
        // The lambda captures nothing and copies the same constant the line shows, so it does not
        // depend on the line widget.
        connect(copy, &QPushButton::clicked, this, [] { QApplication::clipboard()->setText(kToggleCommand); });
        row->addWidget(command);
        row->addWidget(copy);
        layout->addLayout(row);
    }
    state_ = new QLabel(this);
    state_->setObjectName(u"stateLabel"_s);
    state_->setWordWrap(true);
    layout->addWidget(state_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close, this);
    QPushButton* apply = buttons->button(QDialogButtonBox::Apply);
    apply->setText(u"应用"_s);
    connect(apply, &QPushButton::clicked, this, &HotKeyDialog::applyChoice);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The editor is enabled before the connection is made, because toggled fires only on a change
    // and would otherwise leave the first state unset.
    edit_->setEnabled(on_->isChecked());
    connect(on_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
    refresh();
}

void HotKeyDialog::refresh() { state_->setText(u"现状：%1"_s.arg(key_.statusTip())); }

// A key the desktop can lend holds Ctrl, Alt or Meta; of several chords recorded, the
// first counts.
void HotKeyDialog::applyChoice() {
    // When the key is off, nothing in the editor is checked, so even an invalid recording turns
    // the key off.
    if (!on_->isChecked()) {
        Q_EMIT applied(std::nullopt);
        return;
    }
    const QKeySequence sequence = edit_->keySequence();
    // A refused key only replaces the state text and emits nothing; a later refresh() overwrites
    // that message with the status.
    if (sequence.isEmpty() || !isChord(sequence[0])) {
        state_->setText(u"组合键须含 Ctrl、Alt 或 Win"_s);
        return;
    }
    Q_EMIT applied(sequence[0]);
}
