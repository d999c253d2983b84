/*
 * A frame laid over the open tab page: a line edit, with a result list or a "nothing found" label
 * below it, built on first opening. Text typed in the edit runs search, which asks SlotFinder for
 * matches, fills the list and resizes the frame through fitToResults. An event filter on the edit
 * turns Up, Down, Enter and Escape into moving, choosing and closing; choosing closes the line,
 * then emits slotChosen. Each focus change also lets an input method compose on the focused
 * control if it takes no text; its composition opens the line and goes into the edit.
 */
#include "launch/find_line.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEditHeight = 22;
constexpr int kRowHeight = 36;
// At most seven rows show; more matches scroll within the list.
constexpr int kShownRows = 7;

} // namespace

FindLine::FindLine(const LaunchModel& model, Spelling& spelling, QString iconFolder, QTabWidget* pages)
    : QFrame(pages), model_(model), finder_(model, spelling), iconFolder_(std::move(iconFolder)), pages_(pages) {
    setObjectName(u"FindLine"_s);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    hide();

    // Watches focus across the whole application; composeOn keeps only controls of this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { composeOn(now); });
}

// The edit, the list and the "没有找到" line are made the first time the line opens.
void FindLine::build() {
    // Later calls do nothing, so placeOverPage and takeComposed can call it freely.
    if (edit_) return;
    edit_ = new QLineEdit(this);
    edit_->setObjectName(u"FindEdit"_s);
    edit_->setPlaceholderText(u"输入名称或拼音"_s);
    edit_->setAccessibleName(u"查找"_s);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &FindLine::search);

    // The edit keeps the keyboard; the list only shows and takes clicks.
    results_ = new QListWidget(this);
    results_->setObjectName(u"FindResults"_s);
    results_->setAccessibleName(u"找到的位置"_s);
    // With no focus the list never takes the keyboard from the edit, so clicking a result does not
    // close the line through the edit's FocusOut.
    results_->setFocusPolicy(Qt::NoFocus);
    results_->setIconSize(QSize(24, 24));
    results_->setUniformItemSizes(true);
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(results_->row(item)); });
    nothing_ = new QLabel(u"没有找到"_s, this);
    nothing_->setObjectName(u"FindNothing"_s);
    nothing_->setIndent(4);
}

void FindLine::placeOverPage() {
    build();
    QWidget* page = pages_->currentWidget();
    // The open page may differ between openings, so the line moves to the current one each time.
    if (parentWidget() != page) setParent(page);
    // Recorded only when opening from hidden, so reopening while shown keeps the first widget.
    // QPointer turns null if that widget is deleted, and close then skips it.
    if (!isVisible()) returnFocus_ = QApplication::focusWidget();
    // Sized for the edit alone here; fitToResults adds the list or label height below it.
    setGeometry(0, 0, page->width(), kEditHeight + 2 * frameWidth());
    edit_->setGeometry(frameWidth(), frameWidth(), page->width() - 2 * frameWidth(), kEditHeight);
    fitToResults();
    raise();
    show();
}

void FindLine::open(const QString& typed) {
    placeOverPage();
    edit_->setText(typed);
    search(typed);
    // Not a shortcut's focus, which would select the typed letter for the next to replace.
    edit_->setFocus(Qt::OtherFocusReason);
}

void FindLine::close() {
    if (isHidden()) return;
    hide();
    if (returnFocus_) returnFocus_->setFocus(Qt::OtherFocusReason);
}

void FindLine::search(const QString& text) {
    // Empty text clears the matches, and the line closes at the end of this call.
    matches_ = text.isEmpty() ? QList<SlotMatch>() : finder_.find(text);
    results_->clear();
    const QIcon webIcon = QIcon::fromTheme(u"text-html"_s);
    for (const SlotMatch& match : matches_) {
        const LaunchGroup& group = model_.group(match.kind, match.group);
        const bool program = match.kind == GroupKind::Program;
        // Program slots show the icon file saved for them on disk; web slots all share one theme
        // icon. Slots are numbered from 1, hence the -1.
        const QIcon icon = program ? QIcon(QPixmap(IconPath(iconFolder_, match.group, match.slot))) : webIcon;
        auto* item = new QListWidgetItem(icon, group.display[match.slot - 1].caption + u'\n' +
                                                   (program ? u"软件 · "_s : u"网页 · "_s) + group.tabCaption());
        item->setSizeHint(QSize(0, kRowHeight));
        results_->addItem(item);
    }
    // The first row becomes current so Enter opens the best match; -1 leaves none current when
    // nothing matched.
    results_->setCurrentRow(matches_.isEmpty() ? -1 : 0);
    fitToResults();
    if (text.isEmpty()) close();
}

void FindLine::fitToResults() {
    const int rows = std::min(int(matches_.size()), kShownRows);
    results_->setVisible(rows > 0);
    // Example: 3 matches give 3 × 36 plus the list's two frame widths; 10 matches give the same as
    // 7.
    const int listHeight = rows > 0 ? rows * kRowHeight + 2 * results_->frameWidth() : 0;
    results_->setGeometry(frameWidth(), frameWidth() + kEditHeight, edit_->width(), listHeight);
    // The label shows only for non-empty text with no rows, and it also becomes the edit's
    // accessible description.
    const bool nothing = rows == 0 && !edit_->text().isEmpty();
    nothing_->setVisible(nothing);
    nothing_->setGeometry(frameWidth(), frameWidth() + kEditHeight, edit_->width(), nothing ? kEditHeight : 0);
    edit_->setAccessibleDescription(nothing ? nothing_->text() : QString());
    // The label's height is 0 unless it shows, so the frame covers the edit plus whichever of list
    // or label is visible.
    resize(width(), kEditHeight + std::max(listHeight, nothing_->height()) + 2 * frameWidth());
}

void FindLine::choose(int row) {
    // Enter with no current row passes -1, which is ignored here.
    if (row < 0 || row >= matches_.size()) return;
    const SlotMatch match = matches_[row];
    // Closing first hands the keyboard back before anything connected to the signal opens the
    // slot.
    close();
    Q_EMIT slotChosen(match.kind, match.group, match.slot);
}

void FindLine::composeOn(QWidget* control) {
    // Skips nothing focused, other windows, the line's own children, controls that already take
    // input, and combo boxes. Because the attribute is set below, a control that was set up once
    // is skipped later, so the filter is installed only once.
    if (!control || control->window() != window() || isAncestorOf(control) ||
        control->testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<QComboBox*>(control))
        return;
    control->setAttribute(Qt::WA_InputMethodEnabled);
    control->installEventFilter(this);
}

bool FindLine::takeComposed(QInputMethodEvent* event) {
    if (isHidden()) {
        // While hidden, an event that neither composes nor commits is left to the control;
        // anything else opens the line empty.
        if (event->preeditString().isEmpty() && event->commitString().isEmpty()) return false;
        build();
        edit_->clear();
        placeOverPage();
    }
    QCoreApplication::sendEvent(edit_, event);
    // With no pre-edit text the composition is over: any committed text has reached the edit,
    // which then takes focus; an empty edit, as after a cancelled composition, closes the line.
    if (event->preeditString().isEmpty()) {
        if (edit_->text().isEmpty()) close();
        else edit_->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void FindLine::answerForEdit(const QWidget* control, QInputMethodQueryEvent* query) {
    // A fresh query for the same properties, answered by the edit.
    QInputMethodQueryEvent asked(query->queries());
    QCoreApplication::sendEvent(edit_, &asked);
    // Walks each bit of the 32-bit mask; shifting past the top bit leaves 0, which ends the loop.
    // Only properties that were asked for are copied.
    for (quint32 bit = 1; bit != 0; bit <<= 1) {
        const auto property = Qt::InputMethodQuery(bit);
        if (!(query->queries() & property)) continue;
        QVariant value = asked.value(property);
        if (property == Qt::ImCursorRectangle || property == Qt::ImAnchorRectangle) {
            const QRect inEdit = value.toRect();
            // The edit answers in its own coordinates, but the input method asked `control`, so
            // the rectangle is mapped through global coordinates into the control's. Example: a
            // cursor at (10, 3) in an edit whose origin is 50 pixels right of the control's
            // becomes (60, 3).
            value = QRect(control->mapFromGlobal(edit_->mapToGlobal(inEdit.topLeft())), inEdit.size());
        }
        query->setValue(property, value);
    }
    query->accept();
}

bool FindLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) {
        if (event->type() == QEvent::InputMethod) return takeComposed(static_cast<QInputMethodEvent*>(event));
        // While a composition goes into the edit, which has no focus yet, the input method
        // asks the control about it.
        if (event->type() == QEvent::InputMethodQuery && isVisible()) {
            answerForEdit(static_cast<QWidget*>(watched), static_cast<QInputMethodQueryEvent*>(event));
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // Clicking elsewhere or leaving the window ends the search; a context menu does not.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) close();
        // Not consumed, so the edit still handles losing focus.
        return false;
    }
    return event->type() == QEvent::KeyPress && editKeyPressed(*static_cast<QKeyEvent*>(event));
}

bool FindLine::editKeyPressed(const QKeyEvent& event) {
    const int row = results_->currentRow();
    switch (event.key()) {
    case Qt::Key_Up:
        results_->setCurrentRow(std::max(row - 1, 0));
        return true;
    case Qt::Key_Down:
        // Down stops on the last row.
        results_->setCurrentRow(std::min(row + 1, int(matches_.size()) - 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(row);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

bool opensFindLine(const QKeyEvent& event) {
    const QString text = event.text();
    // Exactly one character from the key press; Shift is allowed, so capital letters open the line
    // too.
    return text.size() == 1 && text.front().isLetterOrNumber() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
