#include "window/window_header.h"

#include "core/chinese_font.h"
#include "ui/clickable_label.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"
#include "window/skins.h"
#include "window/status_tick.h"

#include <QScrollBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

WindowHeader::WindowHeader(AppSettings& settings, QWidget* window) : QWidget(window), settings_(settings) {
    setObjectName(u"FlatPanel2"_s);
    // The skin paints the panel, so that the clock shows on the chrome it is coloured for.
    setAttribute(Qt::WA_StyledBackground);
    setGeometry(5, 8, 215, 57);
    auto* logo = designedChild<QLabel>(this, u"FlatImage1"_s, {16, 8, 41, 41});
    logo->setPixmap(ownPicture(u":/vantrel.png"_s));
    logo->setScaledContents(true);

    auto* clock = designedChild<ClickableLabel>(this, u"time"_s, {74, 9, 140, 17});
    connect(clock, &ClickableLabel::clicked, this, &WindowHeader::clockClicked);
    time_ = clock;
    // Blank as designed: its typeface is loaded with the first time it shows (showTime).
    time_->setText(u"    "_s);

    auto* scrollBar1 = designedChild<QScrollBar>(this, u"ScrollBar1"_s, {72, 32, 129, 9});
    scrollBar1->setOrientation(Qt::Horizontal);
    scrollBar1->setRange(kMinOpacity, kMaxOpacity);
    scrollBar1->setSingleStep(2);
    scrollBar1->setValue(255);
    scrollBar1->setToolTip(u"透明度"_s);
    scrollBar1->setAccessibleName(u"透明度"_s);
    // Tab reaches the slider too; the arrow keys move it.
    scrollBar1->setFocusPolicy(Qt::TabFocus);
    connect(scrollBar1, &QScrollBar::valueChanged, this, &WindowHeader::ScrollBar1Change);

    for (int k = 0; k < int(skins().size()); ++k) {
        auto* square = designedChild<QToolButton>(this, skins()[k].square, {120 + 16 * k, 45, 9, 9});
        square->setCheckable(true);
        square->setToolTip(skins()[k].caption);
        square->setAccessibleName(skins()[k].caption);
        // A pressed square keeps its colour inside a red frame.
        const QColor colour = ColorText::displayColor(skins()[k].colour, palette());
        square->setStyleSheet(u"QToolButton, QToolButton:hover, QToolButton:pressed"
                              u" { background: %1; border: 1px solid gray; border-radius: 0; }"
                              u"QToolButton:checked { background: %1; border: 2px solid red; }"_s
                                  .arg(colour.name()));
        squares_ << square;
    }

    scrollBar1->setValue(clampOpacity(settings.toumingdu));
}

void WindowHeader::showTime(const QDateTime& now) {
    if (!time_->testAttribute(Qt::WA_SetFont)) time_->setFont(songtiFont());
    time_->setText(clockText(now, QLocale::system()));
}

void WindowHeader::ScrollBar1Change(int position) {
    window()->setWindowOpacity(position / 255.0);
    settings_.toumingdu = position;
}
