/*
 * Builds and shows the about window: a painted strip down the left with the English name laid over
 * its foot, version lines, a read-only description, a contact box and two buttons. The constructor
 * only names and sizes the window; present builds every control on its first call and keeps them,
 * so each later call only brings the same dialog forward. The contact box's last two lines open
 * their address through the platform's shell, "版本更新" only emits updateRequested, and SidePicture
 * redraws its whole strip from code on each paint.
 */
#include "about/about_dialog.h"

#include "about/product_addresses.h"
#include "core/chinese_font.h"
#include "core/version.h"
#include "ui/bring_forward.h"
#include "ui/clickable_label.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shown in the read-only memo; the line breaks in the text are the memo's line breaks.
const QString kDescription = u"欢迎使用凡特睿(Vantrel)。\n"
                             u"凡特睿是一款文件管理/快捷启动的工具。\n"
                             u"此软件完全免费，绿色无插件。\n"
                             u"\n"
                             u"功能/特性：\n"
                             u"①添加需要快速启动的文件/程序，自定义分类。\n"
                             u"②添加需要快捷打开的网站，自定义分类。\n"
                             u"③丰富的搜索功能和一些实用查询功能。\n"
                             u"④28种系统工具，定时关机、闹钟提醒等辅助。\n"
                             u"⑤查看本机基本配置，系统信息。\n"
                             u"⑥可设置自动隐藏，可调整透明度。\n"
                             u"⑦可备份/还原数据文件，以防丢失。\n"
                             u"⑧六大皮肤任你选择。\n"
                             u"\n"
                             u"感谢一切使用过本软件的朋友们！\n"
                             u"有意见或建议，请到发布站留言，谢谢！\n"
                             u"\n"
                             u"感谢支持：每位试用者，每位提建议的朋友"_s;

// The strip down the left edge: a sky that pales towards the bottom, where the product's
// name stands, with the logo and the Chinese name above. Painted when shown, never kept.
class SidePicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Every shape is placed at fixed pixel positions chosen for the strip's size in build; only
    // the horizontal centring and the right-hand ends follow the widget's width.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = rect();
        QLinearGradient sky(area.topLeft(), area.bottomLeft());
        sky.setColorAt(0.0, QColor(0x1d, 0x4f, 0x91));
        sky.setColorAt(0.45, QColor(0x6f, 0xa8, 0xdc));
        sky.setColorAt(0.72, QColor(0xe8, 0xf2, 0xfb));
        sky.setColorAt(1.0, Qt::white);
        p.fillRect(area, sky);

        // Soft rings rising through the sky.
        p.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
        p.setBrush(QColor(255, 255, 255, 22));
        const struct { qreal x, y, r; } rings[] = {
            {22, 160, 14}, {98, 196, 22}, {40, 236, 9}, {108, 262, 6}, {64, 290, 11}, {16, 208, 4},
        };
        // Each ring takes the faint white pen and brush set just above.
        for (const auto& ring : rings) p.drawEllipse(QPointF(ring.x, ring.y), ring.r, ring.r);

        // A wave where the sky meets the light ground of the name.
        QPainterPath wave(QPointF(0, 300));
        // The curve starts at the left edge and ends at the right edge a little higher up; the two
        // lines and closeSubpath then close it along the bottom corners. Filling it with
        // half-transparent white lightens the foot where the staggered name labels stand.
        wave.cubicTo(40, 280, 86, 326, area.width(), 296);
        wave.lineTo(area.width(), area.height());
        wave.lineTo(0, area.height());
        wave.closeSubpath();
        // No pen from here on, so the wave and the plate are drawn without an outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawPath(wave);

        // The logo on a light plate, the Chinese name below it.
        const QRectF plate(area.width() / 2 - 36, 26, 72, 72);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRoundedRect(plate, 14, 14);
        // Inset by 8 on each side, so the logo fills a 56 by 56 square inside the 72-pixel plate.
        p.drawPixmap(plate.adjusted(8, 8, -8, -8).toRect(), ownPicture(u":/vantrel.png"_s));
        QFont name = font();
        name.setPixelSize(20);
        name.setBold(true);
        p.setFont(name);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 108, area.width(), 28), Qt::AlignCenter, u"凡 特 睿"_s);

        // A thin edge towards the text.
        p.setPen(QPen(QColor(0x1d, 0x4f, 0x91, 120), 1));
        p.drawLine(QPointF(area.right(), 0), QPointF(area.right(), area.bottom()));
    }
};

} // namespace

// Nothing is built here; present builds the controls when the dialog is first asked for.
AboutDialog::AboutDialog(Platform& platform)
    : QDialog(nullptr, kDialogFlags),
      platform_(platform) {
    setObjectName(u"TForm2"_s);
    setWindowTitle(u"关于凡特睿(Vantrel)"_s);
    setFixedSize(407, 420);
}

void AboutDialog::present() {
    // built_ keeps build to one run, so a second present neither duplicates the children nor
    // resets what they show.
    if (!built_) {
        build();
        built_ = true;
    }
    bringForward(*this);
}

void AboutDialog::build() {
    auto* picture = new SidePicture(this);
    picture->setObjectName(u"FlatImage1"_s);
    picture->setGeometry(0, 0, 129, 425);

    // The English name, split and staggered over the light foot of the picture.
    QFont georgia(u"Georgia"_s);
    georgia.setPixelSize(19);
    georgia.setBold(true);
    georgia.setItalic(true);
    const struct {
        QString name, text;
        QPoint at;
    } nameParts[] = {{u"Label1"_s, u"Van"_s, {18, 326}}, {u"Label2"_s, u"trel"_s, {54, 348}}};
    // The transparent background lets the painted strip show through behind each part of the name.
    for (const auto& part : nameParts) {
        auto* label = designedChild<QLabel>(this, part.name, {part.at, QSize(64, 24)});
        label->setText(part.text);
        label->setFont(georgia);
        label->setStyleSheet(u"color: #0066cc; background: transparent;"_s);
    }

    const struct {
        QString name, text;
        QRect geometry;
    } lines[] = {
        {u"Label3"_s, u"版本:"_s + kVersion + u"     "_s, {20, 386, 104, 16}},
        {u"Label4"_s, u"版本号: "_s + kVersion + u" Build 2011.1.25     "_s, {140, 12, 260, 16}},
        {u"Label5"_s, u"开发工具: C++20 与 Qt 6"_s, {140, 32, 260, 16}},
        {u"Label6"_s, u"软件说明:     "_s, {140, 52, 260, 16}},
    };
    for (const auto& line : lines) {
        auto* label = designedChild<QLabel>(this, line.name, line.geometry);
        label->setText(line.text);
        label->setFont(songtiFont(true));
    }

    auto* memo = designedChild<QPlainTextEdit>(this, u"FlatMemo1"_s, {136, 72, 265, 241});
    memo->setPlainText(kDescription);
    memo->setReadOnly(true);
    QFont memoFont = memo->font();
    memoFont.setPixelSize(11);
    memo->setFont(memoFont);

    auto* contact = designedChild<QGroupBox>(this, u"FlatGroupBox1"_s, {136, 322, 177, 89});
    contact->setTitle(u"联系作者"_s);
    contact->setFont(memoFont);
    // The last two lines are links that open their address.
    const struct {
        QString name, text, link;
    } contacts[] = {
        {u"Label7"_s, u"作者: 凡特睿开发组"_s, {}},
        {u"Label8"_s, u"交流群: 见发布站"_s, {}},
        {u"Label9"_s, u"E-mail:"_s + kContactMail, u"mailto:"_s + kContactMail},
        {u"Label10"_s, QUrl(kProductSite).host(), kProductSite},
    };
    // Each line is 17 pixels below the last, starting at 18: y is 18, 35, 52 and 69, all inside
    // the 89-pixel box.
    for (int i = 0; i < 4; ++i) {
        auto* label = designedText<ClickableLabel>(contact, contacts[i].name, contacts[i].text,
                                                   {4, 18 + 17 * i, 169, 16});
        label->setAlignment(Qt::AlignCenter);
        // A line wider than the box takes a smaller font rather than losing its ends.
        QFont fitting = label->font();
        // The loop starts from the size the font really resolves to and steps down one pixel while
        // the text is wider than the label (169). For example, a 12-pixel line measuring 180 is
        // measured again at 11. It stops at 8 even if the text still overflows.
        for (int size = QFontInfo(fitting).pixelSize();
             size > 8 && QFontMetrics(fitting).horizontalAdvance(label->text()) > label->width();)
            fitting.setPixelSize(--size);
        label->setFont(fitting);
        // Only entries with a link get link styling and a click handler; the first two stay plain
        // text.
        if (contacts[i].link.isEmpty()) continue;
        label->showAsLink(u"blue"_s);
        connect(label, &ClickableLabel::clicked, this,
                [this, target = contacts[i].link] { ShellLaunch(platform_.shell, target); });
    }

    auto* update = designedChild<QPushButton>(this, u"Button2"_s, {324, 330, 73, 33});
    update->setText(u"版本更新"_s);
    // This dialog does not check for updates itself; whoever listens to updateRequested opens the
    // update window.
    connect(update, &QPushButton::clicked, this, &AboutDialog::updateRequested);
    auto* close = designedChild<QPushButton>(this, u"Button1"_s, {324, 374, 73, 33});
    close->setText(u"关闭"_s);
    close->setDefault(true);
    // Closing leaves built_ set, so the next present shows the same controls without building them
    // again.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}
